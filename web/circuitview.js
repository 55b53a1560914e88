// The circuit on the page: its form (the circuit, its drawing, its
// fields, how its parts are sized and toleranced and written), the table
// that reads each row of the report as two parts and what they give, the
// parts list and the closer series' line; the one object through which
// page.js uses the circuits. Everything shown is set as text; the numbers
// come from valfitcircuits, the drawing from valfitschematic.
"use strict";

var valfitcircuitview = (function () {
  /* global valfitdom, valfitcore, valfitcircuits, valfitschematic, valfitdecimal, valfitdraw, valfitstockview */
  /* global valfitworker, createValfit, valfitcoremake */
  const { $, el } = valfitdom;
  const C = valfitcircuits;
  const S = valfitstockview;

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
  // Every limit of any circuit, likewise.
  const limitkeys = [...new Set(Object.values(C.kinds).flatMap((k) => k.limits.map((l) => l.key)))];
  const limit = (kind, key) => C.kinds[kind].limits.find((l) => l.key === key);

  const percents = (list) => list.map((t) => [String(t / 100), "±" + t + " %"]);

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
    select(line, "circuit-codes", "Parts as", [["", "9.1 kΩ"], ["code", "9k1"]]);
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
    // The design's limits, off while empty, and the power rating per part.
    // Folded away until one is set, or the person opens them.
    const folded = sizing.appendChild(el("details", { id: "circuit-limits-box", class: "circuit-limits" }));
    folded.append(el("summary", {}, "Limits…"));
    const limits = folded.appendChild(el("div", { class: "circuit-line", id: "circuit-limits" }));
    // A third part: one leg of two values, in series or in parallel; in
    // the fold, where a phone's first screen has room for it.
    limits.appendChild(el("label")).append(el("input", { type: "checkbox", id: "circuit-third" }), " Third part");
    for (const key of limitkeys) text(limits, `circuit-${key}`, "", "circuit-says");
    select(limits, "circuit-power", "Power per part", [["", "any"], ...C.powers]);
    // The series the command line has not, beside its own in the Series
    // control, shown for circuits alone (page.css).
    let next = null;
    for (const [word, value] of [...C.series].reverse()) {
      if (value !== undefined) next = $("series").querySelector(`option[value="${value}"]`);
      else next.before(el("option", { value: word, class: "circuit-only" }, word));
    }
    // What was read from the fields, and what is wrong, in one place of
    // its own height, so that nothing moves when it changes.
    box.append(el("div", { id: "circuit-says", class: "circuit-says", "aria-live": "polite" }));
    S.build();
    // The rows: what was asked above them, how they are ordered below.
    const report = $("report").appendChild(el("div", { id: "circuit-report",
      class: "table", tabindex: "0", role: "region", "aria-labelledby": "circuit-caption" }));
    report.append(el("p", { id: "circuit-asked" }));
    // What the worker does, and its button.
    const work = report.appendChild(el("p", { id: "circuit-work", role: "status", hidden: "" }));
    // Outside the form, a button submits nothing.
    work.append(el("span"), el("button"));
    work.lastChild.onclick = () => runner.busy() ? (runner.stop(), said("Stopped: pairs only. ", "Search again")) : post(job);
    const table = report.appendChild(el("table", { id: "circuit-table",
      "aria-describedby": "circuit-asked circuit-order" }));
    table.append(el("caption", { id: "circuit-caption" }), el("thead", { id: "circuit-columns" }),
      el("tbody", { id: "circuit-rows" }));
    const better = report.appendChild(el("p", { id: "circuit-better", hidden: "" }));
    better.append(el("span"), el("a", { href: "#" }));
    report.append(el("p", { id: "circuit-order", class: "hint" }));
    show(blank(Object.keys(C.kinds)[0])); // the table's first circuit
  }

  // A circuit's form as it first shows.
  const blank = (kind) => ({ kind, texts: {}, size: C.sizing(kind), codes: false, tol: C.tolerance(kind) });

  let drawnkind = "";

  // What the form is set to: { kind, texts, size, codes, tol }. A field
  // left empty that the circuit shown does not have is no text of the
  // circuit chosen: it reads its default, if any.
  function read() {
    const texts = {};
    const kind = $("circuit-kind").value;
    for (const key of keys) {
      const v = $(`circuit-${key}`).value;
      if (v !== "" || (drawnkind && input(drawnkind, key))) texts[key] = v;
    }
    const by = $("circuit-size").value;
    // Another circuit starts from its own sizing and its own reference's
    // tolerance.
    const other = kind !== drawnkind;
    const size = other ? C.sizing(kind) : C.target(kind, by) ? { by, text: $("circuit-target").value }
      : { by, exp: Number($("circuit-decade").value) };
    const series = C.series.find(([w, v]) => w === $("series").value && v === undefined);
    const limits = {};
    for (const key of limitkeys) if ($(`circuit-${key}`).value !== "") limits[key] = $(`circuit-${key}`).value;
    return { kind, texts, size, codes: $("circuit-codes").value === "code", series: series && series[0],
      limits, power: $("circuit-power").value, third: $("circuit-third").checked, ...S.read(),
      tol: { parts: Number($("circuit-tol").value),
        vref: other ? C.tolerance(kind).vref : Number($("circuit-vreftol").value) } };
  }

  // Sets the form, but not the text of a field the person is typing in.
  function show(s) {
    const k = C.kinds[s.kind];
    $("circuit-kind").value = s.kind;
    $("circuit-formula").textContent = k.formula.join("; each row: ");
    if (drawnkind !== s.kind) {
      drawleg(s.kind);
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
    const by = C.target(s.kind, s.size.by);
    $("circuit-size").value = s.size.by;
    $("circuit-decade").parentNode.hidden = Boolean(by);
    $("circuit-target-box").hidden = !by;
    if (by) {
      $("circuit-target-label").textContent = by.name;
      $("circuit-target-unit").textContent = ", " + k.measures[by.measure].unit;
      if (document.activeElement !== $("circuit-target")) $("circuit-target").value = s.size.text ?? "";
    }
    else $("circuit-decade").value = String(s.size.exp);
    $("circuit-tol").value = String(s.tol.parts);
    $("circuit-vreftol").value = String(s.tol.vref);
    $("circuit-vreftol").parentNode.hidden = !k.tolerant.includes("vref");
    // The limits' fold ends the sizing's line, or, where the reference's
    // tolerance fills that line on a phone, the fields' line beside the
    // drawing.
    // Moved only where it is elsewhere: a move takes the focus from a field.
    const line = k.tolerant.includes("vref") ? $("circuit-vin-box").parentNode : $("circuit-sizing");
    if ($("circuit-limits-box").parentNode !== line) line.append($("circuit-limits-box"));
    $("circuit-codes").value = s.codes ? "code" : "";
    $("circuit-third").checked = !!s.third;
    if (s.series) $("series").value = s.series;
    for (const key of limitkeys) {
      const l = limit(s.kind, key);
      const field = $(`circuit-${key}`);
      $(`circuit-${key}-box`).hidden = !l;
      if (l) {
        // Which bound it is, said at every width; what follows, a hint a
        // phone leaves out.
        const [at, more] = l.name.split(/(?=, | \()/);
        $(`circuit-${key}-label`).textContent = l.label + " " + at;
        $(`circuit-${key}-name`).textContent = more ?? "";
        $(`circuit-${key}-unit`).textContent = ", " + l.unit;
      }
      if (document.activeElement !== field) field.value = (s.limits ?? {})[key] ?? "";
    }
    $("circuit-power").parentNode.hidden = !k.power;
    if (Object.values(s.limits ?? {}).some((t) => t !== "") || s.power || s.third) $("circuit-limits-box").open = true;
    $("circuit-power").value = C.powers.some(([w]) => w === s.power) ? s.power : "";
    S.show(s);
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
    for (const key of keys.concat(["target", "power"], limitkeys)) {
      const f = $(`circuit-${key}`);
      if (p && p.key === key) f.setAttribute("aria-invalid", "true");
      else f.removeAttribute("aria-invalid");
    }
  }

  // The circuit's inputs as the line above its rows says them: "Vin 12 V,
  // Vout 3.3 V".
  const inputsline = (k, inputs) => k.inputs.map((i) => i.label + " " +
    C.figure(inputs[i.key], i.unit).replace(/\.?0+ /, " ").replace(/^(\d+)\.0+$/, "$1")).join(", ");
  const quantity = (k) => k.inputs.find((i) => i.key === k.target);

  // The report's rows as the core hands them (each { a, b, error (the
  // ratio's, in percent), text: { a, b } as the command line prints
  // them }), in the circuit's terms, in the core's order, for the circuit
  // asked (as ask gives it). Returns the rows as the circuit reads them.
  function rows(asked, body, cli) {
    const s = asked.s;
    const k = C.kinds[s.kind];
    const read = body.map((d) => C.designed(s.kind, asked.inputs, d, Number(asked.word)));
    $("circuit-caption").textContent = k.name + ": parts and what they give, " + k.formula[1];
    $("circuit-asked").textContent = inputsline(k, asked.inputs) + ": " + k.formula[0] + " = " + asked.ratio + ".";
    $("circuit-order").textContent = S.named(s, k.order + " The band is the parts’" +
      (k.tolerant.length ? " and the reference’s" : "") +
      " worst case; the error beside each figure is the series’, the parts exactly at their values." +
      commandline(asked, read[0], cli && row(asked, cli)));
    valfitdraw.fill($("circuit-columns"), [columns(s.kind, s).map((c) => c.join("\n"))], "th");
    valfitdraw.fill($("circuit-rows"), read.map((r) => cellsof(s, r).map((c) => c.join("\n"))), "td");
    shown = { asked, read };
    drawleg(s.kind, read[0]?.parts.find((x) => x.leg)?.leg);
    return read;
  }

  // The drawing of the circuit with the first row's doubled leg, if any.
  let drawnleg = "";
  function drawleg(kind, leg) {
    const key = kind + leg?.name + leg?.how;
    if (key !== drawnleg) $("circuit-drawing").replaceChildren(valfitschematic.drawing(kind, leg && { legs: {
      [leg.name]: leg.how } }));
    drawnleg = key;
  }

  // What the command line shown gives beside the design search's first
  // row: the same first pair, or its own first pair for the ratio alone,
  // which the design search betters or equals.
  function commandline(asked, first, cli) {
    if (!first || !cli) return "";
    const s = asked.s;
    const pair = (r) => r.parts.map((x) => s.codes ? x.code : x.text).join(" / ");
    const of = s.series ? " The command line has no " + s.series + ": the one shown searches E24." : "";
    if (pair(first) === pair(cli)) return of + " The command line shown gives the same first pair, " + pair(cli) + ".";
    const [a, b] = [Math.abs(first.error), Math.abs(cli.error)];
    return of + " The command line shown searches the ratio alone: its first pair, " + pair(cli) + ", gives " +
      quantity(C.kinds[s.kind]).label + " " + cli.text + " (" + cli.errortext + "); " +
      (a < b - 1e-12 ? "the design search found a closer one." : a <= b + 1e-12 ? "the design search put one as close first."
        : "the limits set leave it out.");
  }

  // A row of the core's (as rows takes them) read for the circuit asked;
  // the parts are scaled from num and den as the command line prints
  // them, exact decimals.
  const row = (asked, f) => C.row(asked.s.kind, asked.inputs, f.text.a, f.text.b, asked.size, asked.s.tol);

  // A circuit's columns, each one or two figures: parts, what they give
  // and its error, the band and its error, the ratio's error, and the
  // figures the circuit's rows show.
  // With a power rating, each part's dissipation; with a leakage, its
  // error.
  const extra = (s) => [...(s.power ? ["power"] : []), ...((s.limits ?? {}).leakage ? ["leakage"] : [])];
  const extrahead = (k, x) => (x === "power" ? "power, " + k.parts.join(" · ") : "leakage error");
  function columns(kind, s = {}) {
    const k = C.kinds[kind];
    const c = [k.parts, [quantity(k).label, "error"], ["band", "error"], ["ratio", "error, %"]];
    const figures = k.figures.map((f) => k.measures[f].head).concat(extra(s).map((x) => extrahead(k, x)));
    if (figures.length) c.push(figures);
    return c;
  }
  function cellsof(s, r) {
    const k = C.kinds[s.kind];
    const c = [r.parts.map((x) => s.codes ? x.code : x.text), [r.text, r.errortext],
      [r.band.text, r.band.errortext], [C.percent(r.ratioerror / 100).slice(0, -2)]];
    const figures = k.figures.concat(extra(s)).map((f) => r[f].text);
    if (figures.length) c.push(figures);
    return c;
  }

  // Where another series' best row gives what is asked more closely than
  // the chosen one's: a line that says so, with the address of its rows
  // (other: { name, row, hash }), or none.
  function better(asked, chosen, other) {
    const p = $("circuit-better");
    p.hidden = !other;
    if (!other) return;
    const s = asked.s;
    const k = C.kinds[s.kind];
    p.firstChild.textContent = other.name + "’s best row is closer: " + other.row.parts.map((x) => s.codes ? x.code : x.text).join(" / ") +
      " gives " + quantity(k).label + " " + other.row.text + " (" + other.row.errortext + "), against " + chosen.errortext + " here. ";
    p.lastChild.textContent = "Show " + other.name;
    p.lastChild.href = other.hash;
  }

  // The design search's rows for the circuit asked over a series (the
  // core's word for it), its first `count`: { code, limit, field, rows }
  // as core.js's design gives them.
  // The series a circuit's rows come from, by the design search's word:
  // its own, or the command line's (controls c, as page.js reads them).
  const serieswordof = (asked, c) => asked.s.series ?? C.series.find(([, v]) =>
    v === (c.mix ? "-mix" : c.e96 ? "-e96" : ""))[0];
  // With a third part where the form asks for one, unless third says.
  const request = (asked, series, count, third = asked.s.third) => ({ ...C.request(asked.s.kind, asked.decimals,
    asked.size, asked.s.tol, series, count, asked.limits, asked.power, third), ...S.words(asked.s, series) });
  const design = (...a) => valfitcore.design(request(...a));
  // The circuit asked, with the design search's refusal of its inputs or
  // limits as its problem, where it refuses them: then nothing runs.
  function check(asked, c) {
    if (asked) S.take(asked.s);
    if (!asked || !asked.word) return asked;
    // A stock that gives no values is the problem before any design; a
    // third part changes no limit's refusal.
    const fault = S.fault(asked.s);
    const d = fault ? null : design(asked, serieswordof(asked, c), 1, false);
    // An input it cannot take is left to the command line's own message.
    const problem = fault ?? S.empty(asked.s, d) ?? C.refused(asked.s.kind, d, asked.s.limits ?? {});
    if (d && !problem.stock && (d.code === "ok" || !(problem.key === "power" || limitkeys.includes(problem.key)))) return asked;
    const { word, ...rest } = asked;
    return { ...rest, problem: { ...problem, text: S.named(asked.s, problem.text) } };
  }
  // Its best pair, as rows reads it, or null where it gives none: another
  // series' three parts are not searched.
  function best(asked, series) {
    const d = design(asked, series, 1, false);
    return d.code === "ok" && d.rows.length ? C.designed(asked.s.kind, asked.inputs, d.rows[0], Number(asked.word)) : null;
  }

  // The circuit's table as a person files it in a design note or a bill
  // of materials: a line of the circuit and its inputs, a header, a row a
  // pair, and the command line that gives the rows; as aligned text, its
  // figures as the rows show them, and as CSV, its figures plain numbers
  // in the units the header names, for a spreadsheet. Made from the rows'
  // data (those shown), when copied.
  let shown = null;
  function partslist({ asked, read }) {
    const s = asked.s;
    const k = C.kinds[s.kind];
    const q = quantity(k);
    const by = C.target(s.kind, s.size.by);
    const size = by ? by.name + " " + s.size.text
      : s.size.by + " from " + C.part(valfitdecimal.decimal(false, "1", s.size.exp)).text;
    const tol = "parts ±" + s.tol.parts * 100 + " %" + (k.tolerant.includes("vref")
      ? ", Vref ±" + s.tol.vref * 100 + " %" : "");
    const line = k.name + ": " + inputsline(k, asked.inputs) + "; " + size + "; " + tol;
    const figures = k.figures.map((f) => k.measures[f]);
    // A power rating's dissipations and a leakage's error, as the rows
    // show them; in the CSV a part's power a cell of its own.
    const extras = extra(s);
    const head = [...k.parts, q.label, q.label + " error", "band", "band error", ...figures.map((f) => f.head),
      ...extras.map((x) => extrahead(k, x))];
    // A doubled leg's two parts each on a line of its own under its row,
    // by name: in the text "R1a 12 kΩ" in the leg's column, in the CSV its
    // ohms there and its name in a last column of its own.
    const legs = read.some((r) => r.parts.some((x) => x.leg)) ? ["part"] : [];
    const under = (r, h, f) => r.parts.flatMap((x, i) => x.leg?.parts.map((v, j) => Object.assign(h.map(() => ""),
      f(x.leg.name + "ab"[j], v, i))) ?? []);
    const body = read.flatMap((r) => [[...r.parts.map((x) => s.codes ? x.code : x.text), r.text, r.errortext,
      r.band.text, r.band.errortext, ...k.figures.map((f) => r[f].text), ...extras.map((x) => r[x].text)],
    ...under(r, head, (n, v, i) => ({ [i]: n + " " + (s.codes ? v.code : v.text) }))]);
    const unit = (name, u) => u ? name + " (" + u + ")" : name;
    const csvhead = [...k.parts.map((x) => unit(x, "Ω")), unit(q.label, q.unit), unit(q.label + " error", "%"),
      unit("band low", q.unit), unit("band high", q.unit), unit("band error low", "%"), unit("band error high", "%"),
      ...figures.map((f) => unit(f.head, f.unit)),
      ...extras.flatMap((x) => x === "power" ? k.parts.map((p) => unit(p + " power", "W")) : [unit("leakage error", "V")]),
      ...legs];
    const csvbody = read.flatMap((r) => [[...r.parts.map((x) => String(x.ohms)), C.plain(r.value),
      C.plainpercent(r.error, 4),
      C.plain(r.band.lo), C.plain(r.band.hi), C.plainpercent(r.band.errors[0], 2), C.plainpercent(r.band.errors[1], 2),
      ...k.figures.map((f) => C.plain(r[f].value)),
      ...extras.flatMap((x) => x === "power" ? r.power.value.map(C.plain) : [C.plain(r.leakage.value)]),
      ...legs.map(() => "")],
    ...under(r, csvhead, (n, v, i) => ({ [i]: String(v.ohms), [csvhead.length - 1]: n }))]);
    return { line, head, body, csvhead, csvbody };
  }

  // The parts list of the rows shown, for the command line shown:
  // { text, csv }.
  function parts(commandline) {
    const { line, head, body, csvhead, csvbody } = partslist(shown);
    const widths = head.map((h, i) => Math.max(h.length, ...body.map((b) => b[i].length)));
    const pad = (cells) => cells.map((c, i) => c.padEnd(widths[i])).join("  ").trimEnd();
    const quote = (c) => /[",\n\r]/.test(c) ? "\"" + c.replace(/"/g, "\"\"") + "\"" : c;
    const csvline = (cells) => cells.map(quote).join(",");
    return {
      text: [line, pad(head), ...body.map(pad), commandline].join("\n") + "\n",
      csv: [quote(line), csvline(csvhead), ...csvbody.map(csvline), quote(commandline)].join("\n") + "\n",
    };
  }

  // ---- the long search, in a worker ----------------------------------------

  // The values a request's set holds, at most: a stock's count, or its
  // series' per decade (E24 24, the mix E24's and E96's and 5.00) over
  // its decades from 100 Ω, the top one's first value too.
  const values = (r) => r.stock ? r.stock.length : (+r.series.slice(1) || 121) * ((r.high ?? 6) - 2) + 1;

  // The worker: a core of its own, a request's designs its answer.
  function main(self) {
    const core = valfitcoremake();
    core.load(createValfit);
    self.onmessage = ({ data: { id, job } }) => self.postMessage({ id, done: core.design(job) });
  }

  // The job asked last: { request, done (takes the designs), says (what
  // the worker does) }.
  let runner, job;

  // The line above the rows: what the worker is doing, or that it was
  // stopped, with its button (Stop, or Search again); hidden otherwise.
  function said(text, button) {
    const p = $("circuit-work");
    p.hidden = !text;
    p.firstChild.textContent = text;
    p.lastChild.textContent = button;
  }

  // Posts a job to the worker, one still in progress stopped first (its
  // answer is never handed on).
  function post(asked) {
    runner ??= valfitworker.runner({ createValfit, valfitcoremake }, main, {
      done: (d) => {
        said("");
        job.done(d);
      },
      fail: (m) => said(m, "Search again"),
    });
    job = asked;
    runner.ask(job.request);
    said(job.says + "… ", "Stop");
  }

  // The design search's rows for the circuit asked over a series, its
  // first `count`, handed to show. A search of three parts sorts every
  // leg of two values, n² of them for n values: up to 150 values (22,500
  // legs, E24 over five decades) it takes a few milliseconds in the
  // page's core (bench/web) and runs here; over more (E96 from 100 Ω to
  // 1 MΩ has 385 values, about 17 ms; E192 769, about 70 ms) it runs in
  // the worker, its pairs shown until it answers. A search of pairs is
  // quick over any set and always runs here. A search still in progress
  // is stopped first, its answer never shown.
  function search(asked, series, count, show) {
    if (runner?.busy()) runner.stop();
    said("");
    const r = request(asked, series, count);
    const slow = r.third && values(r) > 150;
    show(valfitcore.design(slow ? request(asked, series, count, false) : r));
    if (slow) post({ request: r, done: show, says: "Searching " + (r.stock ? "the stock" : r.series) + " (" + values(r) +
      " values) for three parts; pairs shown meanwhile" });
  }

  // The circuit a form or an address holds, asked: { s (the form), inputs,
  // notes, and word, ratio and size, or problem, or missing }; null for
  // none.
  const ask = (s) => s && { s, ...C.ask(s) };
  // The form's lines for what was asked.
  // A stock's problem is said at the stock's panel.
  const told = (asked) => says(asked.notes, asked.problem && !asked.problem.stock ? asked.problem : null,
    asked.missing && C.hint(asked.missing));
  // The field of what the circuit gives, marked where the core refuses
  // its ratio.
  const fault = (asked) => $("circuit-" + C.kinds[asked.s.kind].target);

  return { build, read, show, told, rows, row, search, serieswordof, check, best, blank, keys, parts, better, ask, fault,
    outside: (asked, status) => C.outside(asked.s.kind, status) };
})();
