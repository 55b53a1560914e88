// Drawing the report: the table of pairs from the CSV form's lines, and
// each pair's signed error as a bar against the error window. Parts are
// kept and changed in place, not made anew, as a person types.
"use strict";

var valfitdraw = (function () {
  const $ = (id) => document.getElementById(id);
  const SVG = "http://www.w3.org/2000/svg";

  function svg(name, attrs, text) {
    const e = document.createElementNS(SVG, name);
    for (const k in attrs) e.setAttribute(k, String(attrs[k]));
    if (text !== undefined) e.textContent = text;
    return e;
  }

  // Sets an attribute only where its value changes.
  function set(e, name, value) {
    const v = String(value);
    const was = e.was || (e.was = {});
    if (was[name] === v) return;
    was[name] = v;
    if (v === "") e.removeAttribute(name);
    else e.setAttribute(name, v);
  }

  const chartparts = {};
  const bars = [];
  function chart(rows, window) {
    const box = $("chart");
    const bar = 14;
    const top = 18;
    const width = 480;
    const mid = width / 2;
    const span = (width / 2 - 40) / (window > 0 ? window : 1);
    const height = top + rows.length * bar + 6;
    const lo = mid - window * span;
    const hi = mid + window * span;
    if (!chartparts.lo) {
      for (const k of ["lo", "hi", "axis"])
        chartparts[k] = box.appendChild(svg("line", { class: k === "axis" ? "axis" : "bound", y1: 12 }));
      for (const k of ["lotext", "hitext", "zero"])
        chartparts[k] = box.appendChild(svg("text", { y: 10, "text-anchor": "middle" }));
      chartparts.zero.textContent = "0";
    }
    set(box, "viewBox", "0 0 " + width + " " + height);
    const line = (e, x) => {
      set(e, "x1", x);
      set(e, "x2", x);
      set(e, "y2", height);
    };
    line(chartparts.lo, lo);
    line(chartparts.hi, hi);
    line(chartparts.axis, mid);
    set(chartparts.lotext, "x", lo);
    chartparts.lotext.textContent = "\u2212" + window + " %";
    set(chartparts.hitext, "x", hi);
    chartparts.hitext.textContent = "+" + window + " %";
    set(chartparts.zero, "x", mid);
    while (bars.length < rows.length)
      bars.push(box.appendChild(svg("rect", { height: bar - 4 })));
    bars.forEach((rect, i) => {
      if (i >= rows.length) {
        set(rect, "display", "none");
        return;
      }
      const e = parseFloat(rows[i][4]);
      const w = Math.max(Math.abs(e) * span, 1);
      set(rect, "display", "");
      set(rect, "class", e < 0 ? "below" : "above");
      set(rect, "x", e < 0 ? mid - w : mid);
      set(rect, "y", top + i * bar + 2);
      set(rect, "width", w);
    });
    $("chart-title").textContent = "Relative error of each of the " +
      rows.length + " pairs, within \u00b1" + window + " %";
  }

  // Sets the cells of the rows of a table section, reusing those there;
  // shown[i][j] is what cell j of row i shows, so unchanged cells are left.
  function fill(section, rows, tag) {
    const shown = section.shown || (section.shown = []);
    while (section.rows.length > rows.length) {
      section.deleteRow(-1);
      shown.pop();
    }
    rows.forEach((cells, i) => {
      let tr = section.rows[i];
      if (!tr) {
        tr = section.appendChild(document.createElement("tr"));
        shown[i] = [];
      }
      const was = shown[i];
      while (tr.cells.length > cells.length) {
        tr.deleteCell(-1);
        was.pop();
      }
      cells.forEach((text, j) => {
        if (was[j] === text) return;
        let cell = tr.cells[j];
        if (!cell) {
          cell = tr.appendChild(document.createElement(tag));
          if (tag === "th") cell.scope = "col";
        }
        cell.textContent = text;
        was[j] = text;
      });
    });
  }

  // The report as a table: the CSV form's lines, split into its fields,
  // which it returns.
  function table(csv) {
    const lines = csv.split("\n").filter((l) => l !== "");
    const head = lines.filter((l) => l.startsWith("#"));
    const body = lines.filter((l) => !l.startsWith("#"));
    const columns = (body.shift() || "").split(",");
    const rows = body.map((l) => l.split(","));
    $("caption").textContent = head.join("\n");
    fill($("columns"), [columns], "th");
    fill($("rows"), rows, "td");
    const m = /within (\S+) %/.exec(head.join("\n"));
    chart(rows, m ? parseFloat(m[1]) : 0);
    return rows;
  }

  // A value field's note: what the command line reads, where that is not
  // what the field looks like, and a button that puts in the value meant
  // as a word read that way. box holds a <p> and a <button>; offered() is
  // called once the field holds the word. Returns the note's updater.
  function fieldnote(field, box, offered) {
    const says = box.querySelector("p");
    const button = box.querySelector("button");
    let word = null;
    button.addEventListener("click", () => {
      field.value = word;
      field.focus();
      offered(word);
    });
    return () => {
      /* global valfitmeant */
      const n = valfitmeant.note(field.value);
      if (says.textContent !== (n ? n.says : "")) says.textContent = n ? n.says : "";
      word = n && n.offer;
      button.hidden = !word;
      if (word) button.textContent = "Use " + word;
    };
  }

  return { table, fill, fieldnote };
})();
