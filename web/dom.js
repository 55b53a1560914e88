// The document's look-ups and the making of its elements, for the
// scripts that draw: an element by its id, an HTML element and an SVG
// element with their attributes and text.
"use strict";

var valfitdom = (function () {
  const $ = (id) => document.getElementById(id);

  function made(e, attrs, text) {
    for (const k in attrs) e.setAttribute(k, String(attrs[k]));
    if (text !== undefined) e.textContent = text;
    return e;
  }
  const el = (tag, attrs, text) => made(document.createElement(tag), attrs, text);
  const svg = (tag, attrs, text) => made(document.createElementNS("http://www.w3.org/2000/svg", tag), attrs, text);

  return { $, el, svg };
})();
