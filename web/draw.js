// Drawing the report: the table of pairs from the core's rows, each
// pair's signed error as a bar in its row against the error window, and
// a value field's note. Parts are kept and changed in place, not made
// anew, as a person types.
"use strict";

var valfitdraw = (function () {
  /* global valfitdom */
  const { $, svg } = valfitdom;

  // Sets an attribute only where its value changes.
  function set(e, name, value) {
    const v = String(value);
    const was = e.was || (e.was = {});
    if (was[name] === v) return;
    was[name] = v;
    if (v === "") e.removeAttribute(name);
    else e.setAttribute(name, v);
  }

  // A row's signed error as a bar under its figure, against the error
  // window: the bar's two ends stand for the window's bounds.
  function errorbar(cell, error, window) {
    let box = cell.querySelector("svg");
    if (!box) {
      box = cell.appendChild(svg("svg", { viewBox: "0 0 100 6", preserveAspectRatio: "none",
        "aria-hidden": "true", focusable: "false" }));
      for (const x of [0.5, 50, 99.5])
        box.appendChild(svg("line", { class: x === 50 ? "axis" : "bound", x1: x, x2: x, y1: 0, y2: 6 }));
      box.appendChild(svg("rect", { y: 1, height: 4 }));
    }
    const rect = box.querySelector("rect");
    const w = Math.max(Math.min(Math.abs(error) / (window > 0 ? window : 1), 1) * 50, 0.5);
    set(rect, "class", error < 0 ? "below" : "above");
    set(rect, "x", error < 0 ? 50 - w : 50);
    set(rect, "width", w);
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
          cell.appendChild(document.createTextNode(""));
        }
        cell.firstChild.data = text; // what else the cell holds stays
        was[j] = text;
      });
    });
  }

  // The column headers in a person's words, by the report's method; the
  // copies keep the command line's own.
  const words = {
    ratio: ["Pair", "Ratio", "Error %", "In parallel"],
    product: ["Pair", "Product", "Error %", "Geometric mean"],
  };

  // The report as a table, from the core's report as data (valfitcore's
  // rows). The value column repeats the value on every row, so the
  // caption says it once; each pair is one cell, and each error carries
  // its bar.
  function table(report) {
    const { product, window, rows } = report;
    $("caption").textContent = report.head.replace(/\n$/, "");
    $("for").textContent = (product ? "Products" : "Ratios") + " closest to " + report.asked.text +
      ", closest first. Each bar spans the window of \u00b1" + window + " %.";
    fill($("columns"), [words[product ? "product" : "ratio"]], "th");
    fill($("rows"), rows.map((r) => [r.text.a + (product ? " \u00d7 " : " / ") + r.text.b, r.text.value,
      r.text.error, r.text.derived]), "td");
    [...$("rows").rows].forEach((tr, i) => errorbar(tr.cells[2], rows[i].error, window));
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
      /* global valfitmeant, valfitcore */
      const n = valfitmeant.note(field.value, valfitcore.read);
      if (says.textContent !== (n ? n.says : "")) says.textContent = n ? n.says : "";
      word = n && n.offer;
      button.hidden = !word;
      if (word) button.textContent = "Use " + word;
    };
  }

  return { table, fill, fieldnote };
})();
