// The circuit on the page: its form (the circuit, its fields, R2's decade
// and how parts are written) and the table that reads each row of the
// report as two parts and what they give. Everything shown is set as
// text; the numbers come from valfitcircuits.
"use strict";

var valfitcircuitview = (function () {
  const $ = (id) => document.getElementById(id);
  /* global valfitcircuits, valfitdecimal */
  const C = valfitcircuits;

  function el(tag, attrs, text) {
    const e = document.createElement(tag);
    for (const k in attrs) e.setAttribute(k, attrs[k]);
    if (text !== undefined) e.textContent = text;
    return e;
  }

  // Every input of any circuit, in an order that keeps each circuit's
  // own; a circuit shows its fields. Each keeps its text while another
  // circuit is chosen.
  const keys = [];
  for (const k of Object.values(C.kinds)) {
    let at = 0;
    for (const i of k.inputs) {
      const n = keys.indexOf(i.key);
      if (n < 0) keys.splice(at++, 0, i.key);
      else at = n + 1;
    }
  }

  // The form, made once from the circuits' table, in #circuit, in few
  // lines for a phone: the circuit and how parts are written; its
  // formula; its fields and R2's decade.
  function build() {
    const box = $("circuit");
    const select = (line, id, label, options) => {
      const div = line.appendChild(el("div", { class: "select" }));
      div.append(el("label", { for: id, id: id + "-label" }, label));
      const s = div.appendChild(el("select", { id }));
      for (const [value, text] of options) s.append(el("option", { value }, text));
    };
    const line = box.appendChild(el("div", { class: "circuit-line" }));
    select(line, "circuit-kind", "Circuit", Object.entries(C.kinds).map(([key, k]) => [key, k.name]));
    select(line, "circuit-codes", "Parts as", [["", "9.1 k\u03a9"], ["code", "9k1"]]);
    box.append(el("p", { id: "circuit-formula", class: "hint" }));
    const fields = box.appendChild(el("div", { class: "circuit-line" }));
    for (const key of keys) {
      const f = fields.appendChild(el("div", { class: "circuit-field", id: `circuit-${key}-box` }));
      const label = f.appendChild(el("label", { for: `circuit-${key}` }));
      label.append(el("span", { id: `circuit-${key}-label` }),
        el("span", { id: `circuit-${key}-name`, class: "hint name" }),
        el("span", { id: `circuit-${key}-unit`, class: "hint" }));
      f.append(el("input", { id: `circuit-${key}`, type: "text", inputmode: "text",
        spellcheck: "false", autocapitalize: "off", autocorrect: "off",
        "aria-describedby": `circuit-${key}-problem circuit-${key}-says` }));
      f.append(el("p", { id: `circuit-${key}-problem`, class: "problem", "aria-live": "polite" }));
      const note = f.appendChild(el("div", { id: `circuit-${key}-note`, class: "note" }));
      note.append(el("p", { id: `circuit-${key}-says`, "aria-live": "polite" }),
        el("button", { type: "button", hidden: "" }));
    }
    select(fields, "circuit-decade", "", C.decades.map((d) => [String(d), C.part(valfitdecimal.decimal(false, "1", d)).text]));
    // The rows: what was asked above them, how they are ordered below.
    const report = $("report").appendChild(el("div", { id: "circuit-report",
      class: "table", tabindex: "0", role: "region", "aria-labelledby": "circuit-caption" }));
    report.append(el("p", { id: "circuit-asked" }));
    const table = report.appendChild(el("table", { id: "circuit-table",
      "aria-describedby": "circuit-asked circuit-order" }));
    table.append(el("caption", { id: "circuit-caption" }), el("thead", { id: "circuit-columns" }),
      el("tbody", { id: "circuit-rows" }));
    report.append(el("p", { id: "circuit-order", class: "hint" }));
    show({ kind: "divider", texts: {}, decade: C.decade, codes: false });
  }

  // What the form is set to: { kind, texts, decade, codes }.
  function read() {
    const texts = {};
    for (const key of keys) texts[key] = $(`circuit-${key}`).value;
    return { kind: $("circuit-kind").value, texts, decade: Number($("circuit-decade").value),
      codes: $("circuit-codes").value === "code" };
  }

  // Sets the form, but not the text of a field the person is typing in.
  function show(s) {
    const k = C.kinds[s.kind];
    $("circuit-kind").value = s.kind;
    $("circuit-formula").textContent = k.formula.join("; each row: ");
    for (const key of keys) {
      const field = $(`circuit-${key}`);
      const input = k.inputs.find((i) => i.key === key);
      $(`circuit-${key}-box`).hidden = !input;
      if (input) {
        $(`circuit-${key}-label`).textContent = input.label;
        $(`circuit-${key}-name`).textContent = " " + input.name;
        $(`circuit-${key}-unit`).textContent = input.unit ? ", " + input.unit : "";
      }
      if (document.activeElement !== field && key in s.texts) field.value = s.texts[key];
    }
    $("circuit-decade-label").textContent = k.parts[1] + " from";
    $("circuit-decade").value = String(s.decade);
    $("circuit-codes").value = s.codes ? "code" : "";
  }

  // Says what is wrong at the field at fault ({ key, text }), or clears
  // every field's word where nothing is.
  function problem(p) {
    for (const key of keys) {
      const at = p && p.key === key;
      const says = $(`circuit-${key}-problem`);
      if (says.textContent !== (at ? p.text : "")) says.textContent = at ? p.text : "";
      if (at) $(`circuit-${key}`).setAttribute("aria-invalid", "true");
      else $(`circuit-${key}`).removeAttribute("aria-invalid");
    }
  }

  // The report's rows (the CSV form's fields) in the circuit's terms, in
  // the core's order, for the fields' numbers and the word they gave.
  function rows(s, inputs, word, body) {
    const k = C.kinds[s.kind];
    $("circuit-caption").textContent = k.name + ": parts and what they give";
    $("circuit-asked").textContent = k.inputs.map((i) => i.label + " " + inputs[i.key] +
      (i.unit ? " " + i.unit : "")).join(", ") + ": " + k.formula[0] + " = " + word + ".";
    $("circuit-order").textContent = k.order;
    const quantity = k.inputs.find((i) => i.key === k.target).label;
    const divider = s.kind === "divider";
    const head = [k.parts[0] + "\n" + k.parts[1], quantity + "\nerror", "ratio\nerror, %"];
    if (divider) head.push("current\nRout");
    // Two lines to a cell where two figures belong together, so that a
    // row fits a phone's width.
    const cells = body.map((f) => {
      const r = C.row(s.kind, inputs, f[1], f[2], s.decade);
      const line = [r.parts.map((x) => s.codes ? x.code : x.text).join("\n"),
        r.text + "\n" + r.errortext, C.percent(Number(f[4]) / 100).slice(0, -2)];
      if (divider) line.push(r.current.text + "\n" + r.rout.text);
      return line;
    });
    /* global valfitdraw */
    valfitdraw.fill($("circuit-columns"), [head], "th");
    valfitdraw.fill($("circuit-rows"), cells, "td");
  }

  return { build, read, show, problem, rows };
})();
