// The words of a command line: the page's address holds them, the
// controls stand for them, and the shown command line quotes them. Pure
// functions of their arguments, nothing of the document.
"use strict";

var valfitwords = (function () {
  // The fragment holds the words, each encodeURIComponent'd, joined by "&".
  function wordsfromhash(hash) {
    const h = hash.replace(/^#/, "");
    if (h === "") return [];
    return h.split("&").map((w) => {
      try {
        return decodeURIComponent(w);
      } catch {
        return w; // not a valid escape: the word as it stands
      }
    });
  }

  // "&" and "#" inside a word must not end it, so every word is escaped
  // whole.
  const hashof = (words) => "#" + words.map(encodeURIComponent).join("&");

  // Characters a reader of the shown line would not see as themselves:
  // controls, bidirectional and other invisible format characters, line
  // and paragraph separators, halves of a surrogate pair.
  const unseen = /[\p{Cc}\p{Cf}\p{Cs}\p{Zl}\p{Zp}]/u;

  // One character of a $'...' word: unseen ones as \uXXXX escapes.
  function escaped(ch) {
    if (ch === "\\" || ch === "'") return "\\" + ch;
    if (!unseen.test(ch)) return ch;
    const code = ch.codePointAt(0);
    return code > 0xffff ? "\\U" + code.toString(16).padStart(8, "0")
      : "\\u" + code.toString(16).padStart(4, "0");
  }

  // The word as bash needs it to arrive unchanged, and as a person can
  // read it: plain where nothing in it is special to the shell, in single
  // quotes where something is, and in $'...' with escapes where a
  // character would not show as itself.
  function quote(w) {
    if (/^[A-Za-z0-9_.,+\-\/=:%@]+$/.test(w)) return w;
    if (unseen.test(w)) return "$'" + Array.from(w, escaped).join("") + "'";
    return "'" + w.replace(/'/g, "'\\''") + "'";
  }

  const commandline = (words) => ["valfit"].concat(words.map(quote)).join(" ");

  // A word the command line cannot be handed: its arguments end at NUL.
  const runnable = (words) => words.every((w) => !w.includes("\0"));

  // What the controls say of a command line, read as the command line
  // reads its option words: a keyword, and whatever follows it ignored.
  // The last value word is the value, as for the command line.
  function controlsof(words) {
    const c = { prod: false, e96: false, mix: false, form: "", all: false,
      debug: false, version: false, value: "" };
    for (const w of words) {
      if (w[0] !== "-") {
        c.value = w;
        continue;
      }
      const o = w.slice(1);
      const is = (k) => o.startsWith(k);
      if (is("all")) c.all = true;
      else if (is("csv")) c.form = "-csv";
      else if (is("debug")) c.debug = true;
      else if (is("e96")) c.e96 = true;
      else if (is("e24")) c.e96 = false;
      else if (is("mix")) c.mix = true;
      else if (is("prod")) c.prod = true;
      else if (is("tab")) c.form = "-tab";
      else if (is("version")) c.version = true;
    }
    return c;
  }

  // The words the controls stand for, options first, in this order.
  function wordsofcontrols(c) {
    const words = [];
    if (c.prod) words.push("-prod");
    if (c.mix) words.push("-mix");
    else if (c.e96) words.push("-e96");
    if (c.all) words.push("-all");
    if (c.form) words.push(c.form);
    if (c.debug) words.push("-debug");
    if (c.version) words.push("-version");
    if (c.value !== "") words.push(c.value);
    return words;
  }

  // The same words with the row form replaced: any word the command line
  // reads as -csv or -tab (-tabs too) goes, and without a form the rows
  // are plain text.
  function inform(words, form) {
    const kept = words.filter((w) => !/^-(csv|tab)/.test(w));
    return form ? kept.concat([form]) : kept;
  }

  return { wordsfromhash, hashof, quote, commandline, runnable, controlsof,
    wordsofcontrols, inform };
})();
