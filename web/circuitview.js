// The circuit on the page: its form (the circuit, its drawing, its
// fields, how its parts are sized and toleranced and written) and the
// table that reads each row of the report as two parts and what they
// give. Everything shown is set as text; the numbers come from
// valfitcircuits.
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

  // ---- the drawings -------------------------------------------------------

  // Each circuit drawn with its parts named where they sit, its inputs and
  // ground: wires as one path, resistors as boxes, an amplifier or a
  // regulator as its outline; in the text's colour, so that it reads in
  // either theme and in print. Boxes: [x, y, w, h, name, where the name
  // goes (dx, dy)].
  const ground = (x, y) => `M${x} ${y}v6m-9 0h18m-13 4h8m-4 4h0`;
  const drawings = {
    divider: { box: "0 0 130 126", wires: `M40 14v12m0 28v16m0 28v12M40 70h48${ground(40, 110)}`,
      boxes: [[34, 26, 12, 28, "R1", 18, 18], [34, 82, 12, 28, "R2", 18, 18]],
      texts: [[40, 10, "Vin"], [92, 74, "Vout", "start"]] },
    regulator: { box: "0 0 180 140", wires: `M20 30h22m44 0h34v10m0 28v10h-54v-16M120 78v10m0 28v8${ground(120, 124)}M120 78h24`,
      boxes: [[114, 40, 12, 28, "R1", 18, 18], [114, 88, 12, 28, "R2", 18, 18]],
      outline: "M42 14h44v38h-44z", texts: [[64, 28, "REG"], [64, 46, "FB"], [10, 34, "in"],
        [148, 82, "Vref", "start"], [148, 28, "Vout", "start"]] },
    adjustable: { box: "0 0 180 140", wires: `M20 30h22m44 0h34v10m0 28v10h-56v-26M120 78v10m0 28v8${ground(120, 124)}`,
      boxes: [[114, 40, 12, 28, "R1", 18, 18], [114, 88, 12, 28, "R2", 18, 18]],
      outline: "M42 14h44v38h-44z", texts: [[64, 28, "REG"], [64, 46, "ADJ"], [10, 34, "in"],
        [136, 28, "Vout", "start"], [134, 58, "Vref", "start"], [70, 74, "Iadj \u2193", "end"]] },
    noninverting: { box: "0 0 160 110", wires: `M10 66h30M40 42h-14v-26h30m28 0h34v44m-6 0h6M26 42v16m0 28v10${ground(26, 96)}`,
      boxes: [[26, 10, 28, 12, "Rf", 0, -6], [20, 58, 12, 28, "Rg", 18, 18]],
      outline: "M40 30v48l48-24z", texts: [[6, 80, "in", "start"], [44, 46, "\u2212", "start"],
        [44, 70, "+", "start"], [124, 58, "out", "start"]] },
    inverting: { box: "0 0 160 90", wires: `M6 42h14m28 0h10v-26h26m28 0h10v38h-4M58 42h2M40 66h-8v12${ground(32, 78)}`,
      boxes: [[20, 36, 28, 12, "Rin", 0, -8], [84, 10, 28, 12, "Rf", 0, -6]],
      outline: "M60 30v48l48-24z", texts: [[4, 58, "in", "start"], [64, 46, "\u2212", "start"],
        [64, 70, "+", "start"], [112, 58, "out", "start"]] },
  };
  const svgns = "http://www.w3.org/2000/svg";
  function svg(tag, attrs, text) {
    const e = document.createElementNS(svgns, tag);
    for (const k in attrs) e.setAttribute(k, attrs[k]);
    if (text !== undefined) e.textContent = text;
    return e;
  }
  function drawing(kind) {
    const d = drawings[kind];
    const k = C.kinds[kind];
    const s = svg("svg", { viewBox: d.box, class: "drawing", role: "img",
      "aria-label": k.name + ": " + k.formula[1] });
    s.append(svg("path", { d: d.wires, class: "wire" }));
    if (d.outline) s.append(svg("path", { d: d.outline, class: "wire" }));
    for (const [x, y, w, h, name, dx, dy] of d.boxes) {
      s.append(svg("rect", { x, y, width: w, height: h, class: "wire" }));
      s.append(svg("text", { x: x + w / 2 + dx, y: y + h / 2 + dy / 4 + 4,
        "text-anchor": dx ? "start" : "middle" }, name));
    }
    for (const [x, y, t, anchor] of d.texts)
      s.append(svg("text", { x, y, "text-anchor": anchor ?? "middle" }, t));
    return s;
  }

  // ---- the form -------------------------------------------------------------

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
  const input = (kind, key) => C.kinds[kind].inputs.find((i) => i.key === key);

  const percents = (list) => list.map((t) => [String(t / 100), "\u00b1" + t + " %"]);

  // The form, made once from the circuits' table, in #circuit, in few
  // lines for a phone: the circuit and how parts are written; its drawing
  // and formula; its fields; the sizing; the tolerances; what was read.
  function build() {
    const box = $("circuit");
    const select = (line, id, label, options) => {
      const div = line.appendChild(el("div", { class: "select" }));
      div.append(el("label", { for: id, id: id + "-label" }, label));
      const s = div.appendChild(el("select", { id }));
      for (const [value, text] of options) s.append(el("option", { value }, text));
      return div;
    };
    const text = (line, id, label, describedby) => {
      const f = line.appendChild(el("div", { class: "circuit-field", id: id + "-box" }));
      const l = f.appendChild(el("label", { for: id }));
      l.append(el("span", { id: id + "-label" }, label), el("span", { id: id + "-name", class: "hint name" }),
        el("span", { id: id + "-unit", class: "hint" }));
      f.append(el("input", { id, type: "text", inputmode: "text", spellcheck: "false",
        autocapitalize: "off", autocorrect: "off", "aria-describedby": describedby }));
      return f;
    };
    const line = box.appendChild(el("div", { class: "circuit-line" }));
    select(line, "circuit-kind", "Circuit", Object.entries(C.kinds).map(([key, k]) => [key, k.name]));
    select(line, "circuit-codes", "Parts as", [["", "9.1 k\u03a9"], ["code", "9k1"]]);
    const drawn = box.appendChild(el("div", { id: "circuit-drawn", class: "circuit-drawn" }));
    drawn.append(el("div", { id: "circuit-drawing" }), el("p", { id: "circuit-formula", class: "hint" }));
    const fields = box.appendChild(el("div", { class: "circuit-line" }));
    for (const key of keys) text(fields, `circuit-${key}`, "", "circuit-says");
    const sizing = box.appendChild(el("div", { class: "circuit-line", id: "circuit-sizing" }));
    select(sizing, "circuit-size", "Size by", []);
    select(sizing, "circuit-decade", "from", C.decades.map((d) =>
      [String(d), C.part(valfitdecimal.decimal(false, "1", d)).text]));
    text(sizing, "circuit-target", "", "circuit-says");
    select(sizing, "circuit-tol", "Parts", percents(C.tolerances.parts));
    select(sizing, "circuit-vreftol", "Vref", percents(C.tolerances.vref));
    // What was read from the fields, and what is wrong, in one place of
    // its own height, so that nothing moves when it changes.
    box.append(el("div", { id: "circuit-says", class: "circuit-says", "aria-live": "polite" }));
    // The rows: what was asked above them, how they are ordered below.
    const report = $("report").appendChild(el("div", { id: "circuit-report",
      class: "table", tabindex: "0", role: "region", "aria-labelledby": "circuit-caption" }));
    report.append(el("p", { id: "circuit-asked" }));
    const table = report.appendChild(el("table", { id: "circuit-table",
      "aria-describedby": "circuit-asked circuit-order" }));
    table.append(el("caption", { id: "circuit-caption" }), el("thead", { id: "circuit-columns" }),
      el("tbody", { id: "circuit-rows" }));
    const better = report.appendChild(el("p", { id: "circuit-better", hidden: "" }));
    better.append(el("span"), el("a", { href: "#" }));
    report.append(el("p", { id: "circuit-order", class: "hint" }));
    show(blank("divider"));
  }

  // A circuit's form as it first shows.
  const blank = (kind) => ({ kind, texts: {}, size: C.sizing(kind), codes: false, tol: C.tolerance });

  // What the form is set to: { kind, texts, size, codes, tol }.
  function read() {
    const texts = {};
    const kind = $("circuit-kind").value;
    for (const key of keys) texts[key] = $(`circuit-${key}`).value;
    const by = $("circuit-size").value;
    // Another circuit starts from its own sizing.
    const size = kind !== drawnkind ? C.sizing(kind) : C.targets[by] ? { by, text: $("circuit-target").value } : { by, exp: Number($("circuit-decade").value) };
    return { kind, texts, size, codes: $("circuit-codes").value === "code",
      tol: { parts: Number($("circuit-tol").value), vref: Number($("circuit-vreftol").value) } };
  }

  let drawnkind = "";

  // Sets the form, but not the text of a field the person is typing in.
  function show(s) {
    const k = C.kinds[s.kind];
    $("circuit-kind").value = s.kind;
    $("circuit-formula").textContent = k.formula.join("; each row: ");
    if (drawnkind !== s.kind) {
      $("circuit-drawing").replaceChildren(drawing(s.kind));
      const size = $("circuit-size");
      size.replaceChildren(...C.sizes(s.kind).map(([v, t]) => el("option", { value: v }, t)));
      drawnkind = s.kind;
    }
    for (const key of keys) {
      const field = $(`circuit-${key}`);
      const i = input(s.kind, key);
      $(`circuit-${key}-box`).hidden = !i;
      if (i) {
        $(`circuit-${key}-label`).textContent = i.label;
        $(`circuit-${key}-name`).textContent = " " + i.name;
        $(`circuit-${key}-unit`).textContent = i.unit ? ", " + i.unit : "";
      }
      const t = key in s.texts ? s.texts[key] : i && i.text;
      if (document.activeElement !== field && t !== undefined) field.value = t;
    }
    const by = C.targets[s.size.by];
    $("circuit-size").value = s.size.by;
    $("circuit-decade").parentNode.hidden = Boolean(by);
    $("circuit-target-box").hidden = !by;
    if (by) {
      $("circuit-target-label").textContent = by.name;
      $("circuit-target-unit").textContent = ", " + by.unit;
      if (document.activeElement !== $("circuit-target")) $("circuit-target").value = s.size.text ?? "";
    }
    else $("circuit-decade").value = String(s.size.exp);
    $("circuit-tol").value = String(s.tol.parts);
    $("circuit-vreftol").value = String(s.tol.vref);
    $("circuit-vreftol").parentNode.hidden = !(k.tolerant ?? []).includes("vref");
    $("circuit-codes").value = s.codes ? "code" : "";
  }

  // Says what was read and what is wrong ({ key, text }), or what is still
  // to enter (hint), in the form's own lines, and marks the field at
  // fault.
  function says(notes, p, hint) {
    const lines = [];
    if (p) lines.push(["problem", p.text]);
    // What was read, on one line where it fits.
    if (Object.keys(notes).length) lines.push(["read", Object.values(notes).join("; ")]);
    if (hint) lines.push(["hint", hint]);
    const box = $("circuit-says");
    const now = lines.map((l) => l.join(":")).join("\n");
    if (box.dataset.now !== now) {
      box.dataset.now = now;
      box.replaceChildren(...lines.map(([c, t]) => el("p", { class: c }, t)));
    }
    for (const key of keys.concat(["target"])) {
      const f = $(`circuit-${key}`);
      if (p && p.key === key) f.setAttribute("aria-invalid", "true");
      else f.removeAttribute("aria-invalid");
    }
  }

  // The report's rows (the core's rows as data) in the circuit's terms, in
  // the core's order, for the fields' numbers and the word they gave.
  // Returns the rows as the circuit reads them.
  function rows(s, asked, body) {
    const k = C.kinds[s.kind];
    const inputs = asked.inputs;
    $("circuit-caption").textContent = k.name + ": parts and what they give, " + k.formula[1];
    $("circuit-asked").textContent = k.inputs.map((i) => i.label + " " +
      C.figure(inputs[i.key], i.unit).replace(/\.?0+ /, " ").replace(/^(\d+)\.0+$/, "$1")).join(", ") +
      ": " + k.formula[0] + " = " + asked.ratio + ".";
    $("circuit-order").textContent = k.order + " The band is the parts\u2019" +
      ((k.tolerant ?? []).length ? " and the reference\u2019s" : "") +
      " worst case; the error beside each figure is the series\u2019, the parts exactly at their values.";
    const head = columns(s.kind).map((c) => c.join("\n"));
    const read = body.map((f) => C.row(s.kind, inputs, f.text.a, f.text.b, asked.size, s.tol));
    const cells = read.map((r, i) => cellsof(s, r, body[i]).map((c) => c.join("\n")));
    /* global valfitdraw */
    valfitdraw.fill($("circuit-columns"), [head], "th");
    valfitdraw.fill($("circuit-rows"), cells, "td");
    return read;
  }

  // A circuit's columns, each one or two figures: parts, what they give
  // and its error, the band and its error, the ratio's error, and the
  // current, Rout or Iadj's share where the circuit has them.
  function columns(kind) {
    const k = C.kinds[kind];
    const quantity = k.inputs.find((i) => i.key === k.target).label;
    const c = [k.parts, [quantity, "error"], ["band", "error"], ["ratio", "error, %"]];
    if (kind === "divider") c.push(["current", "Rout"]);
    if (kind === "regulator") c.push(["pair current"]);
    if (kind === "adjustable") c.push(["R1 current", "Iadj \u00b7 R2"]);
    return c;
  }
  function cellsof(s, r, f) {
    const c = [r.parts.map((x) => s.codes ? x.code : x.text), [r.text, r.errortext],
      [r.band.text, r.band.errortext], [C.percent(f.error / 100).slice(0, -2)]];
    if (r.rout) c.push([r.current.text, r.rout.text]);
    else if (r.iadj) c.push([r.current.text, "+" + r.iadj.text]);
    else if (r.current) c.push([r.current.text]);
    return c;
  }

  // Where another series' best row gives what is asked more closely than
  // the chosen one's: a line that says so, with the address of its rows
  // (other: { name, row, hash }), or none.
  function better(s, chosen, other) {
    const p = $("circuit-better");
    p.hidden = !other;
    if (!other) return;
    const k = C.kinds[s.kind];
    const quantity = k.inputs.find((i) => i.key === k.target).label;
    p.firstChild.textContent = other.name + "\u2019s best row is closer: " + other.row.parts.map((x) => s.codes ? x.code : x.text).join(" / ") +
      " gives " + quantity + " " + other.row.text + " (" + other.row.errortext + "), against " + chosen.errortext + " here. ";
    p.lastChild.textContent = "Show " + other.name;
    p.lastChild.href = other.hash;
  }

  // The circuit's table as a person files it in a design note or a bill
  // of materials: a line of the circuit and its inputs, a header, a row a
  // pair, and the command line that gives the rows; as aligned text
  // ({ text }) and as CSV ({ csv }).
  let filed = null;
  function partslist(s, asked, read, commandline) {
    const k = C.kinds[s.kind];
    const size = C.targets[s.size.by] ? C.targets[s.size.by].name + " " + s.size.text
      : s.size.by + " from " + C.part(valfitdecimal.decimal(false, "1", s.size.exp)).text;
    const tol = "parts ±" + s.tol.parts * 100 + " %" + ((k.tolerant ?? []).includes("vref")
      ? ", Vref ±" + s.tol.vref * 100 + " %" : "");
    const line = k.name + ": " + $("circuit-asked").textContent.replace(/:[^:]*$/, "") + "; " + size + "; " + tol;
    const head = columns(s.kind).flatMap((c, i) => i === 3 ? [] : c.map((x, j) =>
      j === 1 && x === "error" ? (i === 1 ? c[0] : "band") + " error" : x));
    const body = read.map((r) => {
      const cells = cellsof(s, r, ["", "", "", "", "0"]);
      cells.splice(3, 1);
      return cells.flat();
    });
    const widths = head.map((h, i) => Math.max(h.length, ...body.map((b) => b[i].length)));
    const pad = (cells) => cells.map((c, i) => c.padEnd(widths[i])).join("  ").trimEnd();
    const quote = (c) => /[",\n]/.test(c) ? "\"" + c.replace(/"/g, "\"\"") + "\"" : c;
    filed = {
      text: [line, pad(head), ...body.map(pad), commandline].join("\n") + "\n",
      csv: [quote(line), head.map(quote).join(","), ...body.map((b) => b.map(quote).join(",")),
        quote(commandline)].join("\n") + "\n",
    };
  }
  const parts = () => filed;

  return { build, read, show, says, rows, blank, columns, cellsof, keys, partslist, parts, better };
})();
