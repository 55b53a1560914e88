// A board: several circuits designed together from the fewest distinct
// values. Here, its numbers and words: the board as the person typed it,
// read into the core's board search's request (src/design/board.h), or
// the faults named at their place; the search's state in words; each
// circuit's row, the bill of materials and its text and CSV; the board in
// the address and in a file. Nothing here touches the page; what differs
// between circuits is the circuits' table's.
"use strict";

var valfitboard = (function () {
  /* global valfitcircuittable, valfitcircuitfields, valfitcircuitfigures, valfitdecimal, valfitrational, valfitmeant */
  const T = valfitcircuittable;
  const Fi = valfitcircuitfields;
  const F = valfitcircuitfigures;
  const D = valfitdecimal;
  const Q = valfitrational;

  // The core's fields, in the order board.h numbers them (BF_*); its
  // joins (BJ_*); its bounds.
  const corefields = ["kind", "vin", "vout", "vref", "iadj", "gain", "rload", "limit",
    "totallo", "totalhi", "currentlo", "currenthi", "routlo", "routhi"];
  const bound = (key) => corefields.indexOf(key) > corefields.indexOf("limit");
  const joins = ["one", "series", "parallel"];
  const most = { circuits: 64, values: 4096, alternatives: 20, inline: 64 };
  const mohmleast = 1000; // 1 Ω to 10 MΩ, in milliohms
  const mohmmost = 1e10;
  const whole = 2 ** 53; // what crosses to the core as a double exactly

  // A board's circuit's fields: its inputs, then those of its limits the
  // board search reads (a divider's load, and the bounds on its legs).
  const limitsof = (kind) => T.kinds[kind].limits.filter((l) => corefields.includes(l.key));
  const series = T.series.map(([w]) => w).concat(["stock"]);

  // A circuit's fields as its form shows them, in order: { key, label,
  // unit, text (what a new circuit holds: the table's default, or
  // none), bound (a bound on its legs, off while empty, after the rest:
  // its label says which end, "R1 + R2 at least") }; and a new circuit of
  // a kind, named.
  const fields = (kind) => T.kinds[kind].inputs.concat(limitsof(kind).sort((a, b) => bound(a.key) - bound(b.key)))
    .map((f) => ({ key: f.key, label: bound(f.key) ? f.label + " " + f.name.replace(/ \(.*/, "") : f.label,
      unit: f.unit, text: f.text ?? "", bound: bound(f.key) }));
  const labelof = (kind, key) => fields(kind).find((f) => f.key === key)?.label ?? key;
  const circuit = (kind, name) =>
    ({ name, kind, fields: Object.fromEntries(fields(kind).filter((f) => !f.bound).map((f) => [f.key, f.text])), limit: "1" });

  // A circuit's name as the board says it: the person's, or its place.
  const nameof = (board, i) => (board.circuits[i].name ?? "").trim() || "Circuit " + (i + 1);

  // The filled example of the board's first screen: a 0.6 V reference
  // to 3.3 V, 1.8 V and 1.2 V, E24, each within 1 %.
  function example() {
    const rail = (name, vout) => ({ ...circuit("regulator", name), fields: { vref: "0.6", vout } });
    return { circuits: [rail("3V3 rail", "3.3"), rail("1V8 rail", "1.8"), rail("1V2 rail", "1.2")],
      series: "E24", stock: null, from: "100", to: "1M", perleg: 1, tolerance: "1", pinned: [], alternatives: 5 };
  }

  // An exact rational as the core takes it, [num, den] in lowest terms,
  // or null where either is 2^53 or more.
  function pair(q) {
    const gcd = (a, b) => (b === 0n ? a : gcd(b, a % b));
    const g = gcd(q.n < 0n ? -q.n : q.n, q.d) || 1n;
    const [n, d] = [q.n / g, q.d / g];
    return n < BigInt(whole) && -n < BigInt(whole) && d < BigInt(whole) ? [Number(n), Number(d)] : null;
  }

  // A percent as typed ("1", "0.1 %"): its exact decimal, or null.
  function percent(text) {
    const q = valfitmeant.quantity(String(text ?? "").replace(/\s*%\s*$/, ""), "");
    return q && q.db === null && !q.value.neg ? q.value : null;
  }

  // A resistance as typed ("10k", "4k7", "100 Ω"): whole milliohms from
  // 1 Ω to 10 MΩ, or null.
  function mohmof(text) {
    const q = valfitmeant.quantity(String(text ?? ""), "\u03a9");
    if (!q || q.value.neg || D.lead(q.value) > 8 || q.value.exp < -3) return null;
    const m = Number(D.place(q.value, -3));
    return m >= mohmleast && m <= mohmmost ? m : null;
  }
  // Ohms of a stock (numbers, the core's stock reader's), as milliohms.
  const mohmofohms = (x) => {
    const m = Math.round(x * 1000);
    return typeof x === "number" && Math.abs(x * 1000 - m) < 1e-6 && m >= mohmleast && m <= mohmmost ? m : null;
  };
  // A value of whole milliohms as a part: { ohms, text, code } ("4.7 kΩ", "4k7").
  const partof = (mohm) => F.part(D.decimal(false, String(mohm), -3));
  // As the rows and the leg's line write it: "4.7 k", "470".
  const short = (mohm) => partof(mohm).text.replace(/ ?\u03a9$/, "");

  // A decade's word ("100", "1k", "1M"): its power of ten, or null.
  function decade(text) {
    const q = valfitmeant.quantity(String(text ?? ""), "\u03a9");
    return q && !q.value.neg && q.value.digits === "1" && q.value.exp >= 0 && q.value.exp <= 7 ? q.value.exp : null;
  }

  // The circuits read as the person means them: per circuit its kind,
  // the core's rationals (by the core's field names), the inputs as
  // numbers, and the faults, each at its circuit and field.
  function circuitsof(board) {
    const faults = [];
    const read = board.circuits.map((c, ci) => {
      const name = nameof(board, ci);
      const fault = (field, message) => faults.push({ circuit: ci, field, message: name + ": " + message });
      if (!Object.hasOwn(T.kinds, c.kind)) {
        fault("kind", "no circuit of the kind \u201c" + c.kind + "\u201d.");
        return null;
      }
      const k = T.kinds[c.kind];
      const texts = c.fields ?? {};
      const exact = {};
      const numbers = {};
      const core = { kind: c.kind };
      const take = (key, value) => {
        exact[key] = Q.rational(value);
        numbers[key] = D.value(value);
        if (!corefields.includes(key)) return;
        const p = pair(exact[key]);
        if (p) core[key] = p;
        else fault(key, labelof(c.kind, key) + ": too many digits for the search; give it to fewer.");
      };
      for (const i of k.inputs) {
        const f = Fi.field(c.kind, i.key, texts[i.key] ?? i.text ?? "");
        if (f.empty) fault(i.key, "enter " + i.label + (i.unit ? " in " + i.unit : "") + ".");
        else if (f.problem) fault(i.key, f.problem);
        else take(i.key, f.value);
      }
      // What the inputs ask together, once each reads.
      const wrong = k.inputs.every((i) => Object.hasOwn(exact, i.key)) && k.wrong(exact);
      if (wrong) fault(wrong.key, wrong.text);
      for (const l of limitsof(c.kind)) {
        const f = Fi.limit(l, texts[l.key] ?? "");
        if (f.problem) fault(l.key, f.problem);
        else if (!f.empty) take(l.key, f.value);
        // A range upside down, named at its upper end.
        const lo = l.key.replace(/hi$/, "lo");
        if (lo !== l.key && exact[lo] && exact[l.key] && Q.cmp(exact[lo], exact[l.key]) > 0)
          fault(l.key, labelof(c.kind, l.key) + " " + texts[l.key].trim() + " is below " + labelof(c.kind, lo) + " " +
            texts[lo].trim() + ".");
      }
      const limit = percent(c.limit);
      if (!limit || D.lead(limit) >= 2)
        fault("limit", String(c.limit ?? "").trim() === "" ? "enter the largest error allowed, in %."
          : String(c.limit).trim() + ": give the largest error allowed in %, from 0 to below 100.");
      else {
        const p = pair(Q.div(Q.rational(limit), { n: 100n, d: 1n }));
        if (p) core.limit = p;
        else fault("limit", String(c.limit).trim() + ": too many digits for the search; give it to fewer.");
      }
      return { kind: c.kind, name, exact, numbers, core };
    });
    return { read, faults };
  }

  // The board read into the core's request: { request, faults }, request
  // { circuits: [{ kind (by name), vin: [num, den], ..., limit }], values,
  // perleg, pinned (milliohms), alternatives } as boardcore's board()
  // takes it, or null where anything is at fault. stockof(name) gives a
  // named stock's ohms, or null where it is not at hand; seriesof(name,
  // low, high) the core's values of a series from 10^low to 10^high Ω,
  // both included, in milliohms.
  function request(board, stockof, seriesof) {
    const { read, faults } = circuitsof(board);
    const at = (field, message) => faults.push({ circuit: null, field, message });
    if (board.circuits.length === 0) at("circuits", "The board has no circuits: add one.");
    if (board.circuits.length > most.circuits)
      at("circuits", "The board holds up to " + most.circuits + " circuits.");
    let values = null;
    if (!series.includes(board.series)) at("series", "No series \u201c" + board.series + "\u201d.");
    else if (board.series === "stock") {
      const s = board.stock;
      const ohms = !s ? null : s.values ?? (stockof ? stockof(s.name) : null);
      if (!s) at("stock", "Choose a stock: paste it, or load it from a file.");
      else if (!ohms) at("stock", "The stock \u201c" + s.name + "\u201d is not at hand: load it from a file or paste it.");
      else {
        const m = ohms.map(mohmofohms);
        const bad = ohms.filter((x, i) => m[i] === null);
        values = [...new Set(m)].sort((a, b) => a - b);
        if (bad.length) at("stock", "The stock holds values outside 1 \u03a9 to 10 M\u03a9: " + bad.join(", ") + ".");
        else if (values.length === 0) at("stock", "The stock holds no values.");
        else if (values.length > most.values) at("stock", "The stock holds up to " + most.values + " values.");
      }
    } else {
      const low = decade(board.from);
      const high = decade(board.to);
      const say = (w) => String(w ?? "").trim() + ": give a power of ten from 1 \u03a9 to 10 M\u03a9 (100, 1k, 1M).";
      if (low === null) at("from", say(board.from));
      if (high === null) at("to", say(board.to));
      if (low !== null && high !== null && low >= high) at("to", "The decades must rise: from " + String(board.from).trim() +
        " to " + String(board.to).trim() + " spans none.");
      else if (low !== null && high !== null) values = seriesof ? seriesof(board.series, low, high) : null;
      if (low !== null && high !== null && low < high && !values)
        at("series", "The values of " + board.series + " are not at hand: the board\u2019s core has not loaded.");
    }
    const perleg = Number(board.perleg);
    if (perleg !== 1 && perleg !== 2) at("perleg", "Give one or two parts per leg.");
    const tol = percent(board.tolerance);
    if (!tol || tol.digits === "0" || D.lead(tol) >= 2)
      at("tolerance", String(board.tolerance ?? "").trim() + ": give the resistors\u2019 tolerance in %, above 0 and below 100.");
    const pinned = [];
    for (const text of board.pinned ?? []) {
      const m = mohmof(text);
      if (m === null) at("pinned", String(text).trim() + ": give a value already on the board in \u03a9, from 1 \u03a9 to 10 M\u03a9, to the milliohm.");
      else if (!pinned.includes(m)) pinned.push(m);
    }
    const alternatives = Number(board.alternatives ?? 0);
    if (!Number.isInteger(alternatives) || alternatives < 0 || alternatives > most.alternatives)
      at("alternatives", "Ask from 0 to " + most.alternatives + " alternatives.");
    if (faults.length) return { request: null, faults };
    return { request: { circuits: read.map((r) => r.core), values, perleg, pinned: pinned.sort((a, b) => a - b), alternatives },
      faults };
  }

  // What the page says of a search's state (progress as boardcore gives
  // it, its code by name), with the best answer so far if any: { text,
  // proven (the first answer is proven fewest), stopped (the search
  // cannot go on), circuit and field (where a fault is), or null }.
  function said(progress, board, best = null) {
    const p = progress;
    const n = (x, one, many) => x + " " + (x === 1 ? one : many);
    const at = (text, circuit = null, field = null) => ({ text, proven: false, stopped: true, circuit, field });
    const c = p.circuit ?? -1;
    const name = c >= 0 && c < board.circuits.length ? nameof(board, c) : "A circuit";
    const kind = c >= 0 && c < board.circuits.length ? board.circuits[c].kind : null;
    const field = typeof p.reason === "number" ? corefields[p.reason] ?? null : p.reason ?? null;
    const label = kind && Object.hasOwn(T.kinds, kind) && field && field !== "kind" && field !== "limit"
      ? labelof(kind, field) : field === "limit" ? "the largest error allowed" : "its kind";
    switch (p.code) {
    case "running":
    case "done": {
      const fewest = p.fewest && best;
      if (fewest) {
        const v = best.values.length;
        const pins = (board.pinned ?? []).length ? ", the pinned among them," : "";
        const text = "Proven fewest: " + (v === 1 ? "one value" + pins.slice(0, -1) + " meets every circuit."
          : "no set of fewer than " + v + " distinct values" + pins + " meets every circuit.") +
          (p.code === "running" ? " Ranking the alternatives." : "");
        return { text, proven: true, stopped: false, circuit: null, field: null };
      }
      if (p.code === "done")
        return at("The search finished without an answer.");
      return { text: best ? "Not yet proven fewest: the best so far has " + n(best.values.length, "distinct value", "distinct values") +
        " and " + n(best.parts, "part", "parts") + "; searching sets of " + p.size + "."
        : "Searching sets of " + n(p.size, "value", "values") + ": no set meets every circuit yet.",
      proven: false, stopped: false, circuit: null, field: null };
    }
    case "nocircuit":
      return at("The board has no circuits: add one.", null, "circuits");
    case "badcircuit":
      return at(name + ": the search cannot read " + label + ".", c, field);
    case "unreachable": {
      const r = circuitsof(board).read[c];
      const wrong = r && T.kinds[r.kind].wrong(r.exact);
      return at(name + ": " + (wrong ? wrong.text : label + " asks what no resistances give."), c, wrong ? wrong.key : field);
    }
    case "unmet": {
      const within = board.circuits[c] ? "\u00b1" + String(board.circuits[c].limit).trim().replace(/\s*%$/, "") + " %" : "its limit";
      // A bound that, added to those before it, left no design within the limit.
      if (kind && bound(field))
        return at(name + ": " + label + " " + String(board.circuits[c].fields?.[field] ?? "").trim() +
          " leaves no design from these values within " + within + " and the limits before it. Widen it, allow a larger error, " +
          "two parts per leg, or more values.", c, field);
      return at(name + ": no design from these values stays within " + within +
        ". Allow a larger error, two parts per leg, or more values.", c, "limit");
    }
    case "toobig":
      return at("The designs within the limits are more than the search holds: ask tighter limits or fewer values.");
    default:
      return at("The search cannot take this board.");
    }
  }

  // A pick's legs as plain objects, whichever way they are named.
  const legsof = (pick) => (pick.legs ?? pick.leg).map((l) =>
    ({ join: typeof l.join === "number" ? joins[l.join] : l.join, a: l.a, b: l.b }));
  const legohms = (l) => {
    const [a, b] = [l.a / 1000, l.b / 1000];
    return l.join === "one" ? a : l.join === "series" ? a + b : a * b / (a + b);
  };

  // Each circuit's row for an answer: its legs and parts, designators
  // numbered R1 .. Rn across the board in circuit order (each part of a
  // two-part leg its own), what it gives, its error, its band at the
  // board's tolerance over every part (and the reference's tolerance and
  // Iadj's range where the single circuits take them), its figures, and
  // each part's power where the circuit dissipates.
  function rows(board, answer) {
    const { read } = circuitsof(board);
    const tol = (D.value(percent(board.tolerance) ?? D.decimal(false, "1", 0))) / 100;
    let n = 0;
    return answer.picks.map((pick, ci) => {
      const r = read[ci];
      const k = T.kinds[r.kind];
      const c = r.numbers;
      const legs = legsof(pick).map((l, li) => {
        const role = k.parts[li];
        const values = l.join === "one" ? [l.a] : [l.a, l.b];
        const parts = values.map((mohm, pi) => ({ designator: "R" + ++n, role: role + (l.join === "one" ? "" : "ab"[pi]),
          ohms: mohm / 1000, mohm, text: partof(mohm).text, code: partof(mohm).code }));
        return { role, join: l.join, parts, ohms: legohms(l),
          text: role + " = " + values.map(short).join(l.join === "parallel" ? " \u2225 " : " + ") };
      });
      const ohms = Object.fromEntries(legs.map((l) => [l.role, l.ohms]));
      const unit = k.inputs.find((i) => i.key === k.target).unit;
      const want = c[k.target];
      // The band: every corner of every part within the tolerance, the
      // reference within its own, Iadj from none to its maximum; what the
      // parts give rises or falls with each part alone, so its ends are
      // at corners.
      const all = legs.flatMap((l) => l.parts);
      const axes = all.map((p) => [p.ohms * (1 - tol), p.ohms * (1 + tol)]);
      if (k.tolerant.includes("vref")) axes.push([c.vref * (1 - k.vreftol), c.vref * (1 + k.vreftol)]);
      if (k.tolerant.includes("iadj")) axes.push([0, c.iadjmax]);
      let lo = Infinity;
      let hi = -Infinity;
      for (let bits = 0; bits < 1 << axes.length; ++bits) {
        const x = axes.map((ends, i) => ends[(bits >> i) & 1]);
        let at = 0;
        const p = Object.fromEntries(legs.map((l) => {
          const v = x.slice(at, (at += l.parts.length));
          return [l.role, legohms({ join: l.join, a: v[0] * 1000, b: (v[1] ?? v[0]) * 1000 })];
        }));
        const inputs = { ...c };
        if (k.tolerant.includes("vref")) inputs.vref = x[at++];
        if (k.tolerant.includes("iadj")) inputs.iadj = x[at++];
        const v = k.gives(inputs, p, inputs.iadj);
        lo = Math.min(lo, v);
        hi = Math.max(hi, v);
      }
      const figures = Object.fromEntries(k.figures.map((key) => {
        const f = k.measures[key];
        const v = f.of(c, ohms);
        return [key, { value: v, text: (f.sign ?? "") + F.figure(v, f.unit), head: f.head }];
      }));
      // Watts in each part: in series the leg's current through it, in
      // parallel the leg's volts across it.
      let power = null;
      if (k.power) {
        const volts = k.across(c, ohms, pick.value);
        power = legs.flatMap((l, li) => l.parts.map((p) => l.join === "parallel" ? volts[li] ** 2 / p.ohms
          : (volts[li] / l.ohms) ** 2 * p.ohms));
      }
      return {
        name: r.name, kind: r.kind, legs, parts: all, value: pick.value, text: F.figure(pick.value, unit),
        error: pick.error, errortext: F.percent(pick.error), band: [lo, hi],
        bandtext: F.range(F.figure(lo, unit), F.figure(hi, unit)),
        banderrors: [lo / want - 1, hi / want - 1], banderrortext: F.band(lo / want - 1, hi / want - 1),
        figures, current: figures.current ? figures.current.value : null,
        power, powertext: power ? power.map((w) => F.figure(w, "W")) : null,
      };
    });
  }

  // The bill of materials: a line per distinct value, rising, with its
  // quantity, designators, what each is in its circuit, the tolerance and
  // whether it is already on the board (pinned).
  function bom(board, answer) {
    const all = rows(board, answer).flatMap((r) => r.parts.map((p) => ({ ...p, circuit: r.name })));
    const pins = new Set((board.pinned ?? []).map(mohmof));
    const tolerance = D.value(percent(board.tolerance) ?? D.decimal(false, "1", 0));
    return answer.values.map((mohm) => {
      const uses = all.filter((p) => p.mohm === mohm);
      return { ohms: mohm / 1000, mohm, text: partof(mohm).text, code: partof(mohm).code, quantity: uses.length,
        designators: uses.map((p) => p.designator),
        uses: uses.map((p) => ({ designator: p.designator, circuit: p.circuit, role: p.role })),
        tolerance, pinned: pins.has(mohm) };
    });
  }

  // Each circuit once, with its parts' roles: "3V3 rail (R1, R2)".
  const circuitsused = (line) => [...new Set(line.uses.map((u) => u.circuit))]
    .map((c) => c + " (" + line.uses.filter((u) => u.circuit === c).map((u) => u.role).join(", ") + ")");
  const there = "already on the board";

  // The bill of materials as text to copy: columns aligned by spaces.
  function bomtext(lines) {
    const cells = [["Value", "Qty", "Designators", "Circuits (roles)", "Tolerance", ""]].concat(lines.map((l) =>
      [l.text, String(l.quantity), l.designators.join(" "), circuitsused(l).join("; "), "\u00b1" + l.tolerance + " %",
        l.pinned ? there : ""]));
    const width = cells[0].map((_, i) => Math.max(...cells.map((r) => r[i].length)));
    return cells.map((r) => r.map((x, i) => i === 1 ? x.padStart(width[i]) : x.padEnd(width[i])).join("  ").trimEnd())
      .join("\n") + "\n";
  }

  // The bill of materials as CSV: a cell each figure, plain numbers in
  // the units the header names, words as they are; a cell quoted where
  // it holds a comma, a quote or a line break, and a word that a
  // spreadsheet would take for a formula led by an apostrophe.
  function bomcsv(lines) {
    const cell = (x) => {
      let s = String(x);
      if (/^[=+\-@\t\r]/.test(s) && typeof x === "string") s = "'" + s;
      return /[",\r\n]|^ | $/.test(s) ? '"' + s.replace(/"/g, '""') + '"' : s;
    };
    const rowsof = [["Resistance (ohm)", "Value", "Quantity", "Designators", "Circuits", "Roles", "Tolerance (%)",
      "Already on the board"]].concat(lines.map((l) => [D.place(D.decimal(false, String(l.mohm), -3)), l.code,
      l.quantity, l.designators.join(","), [...new Set(l.uses.map((u) => u.circuit))].join("; "),
      l.uses.map((u) => u.designator + ": " + u.role + " of " + u.circuit).join("; "), l.tolerance, l.pinned ? "yes" : "no"]));
    return rowsof.map((r) => r.map(cell).join(",")).join("\r\n") + "\r\n";
  }

  // The board as plain data, or what in it is not a board's: each
  // circuit a name, a kind of the table's, its fields' texts by the
  // table's keys and its limit's text; the series one of the search's or
  // "stock"; the stock its values (ohms) or its name; the decades, the
  // tolerance and the pins as texts; one or two parts per leg; 0 to 20
  // alternatives. The texts are kept as they are.
  function check(x) {
    const faults = [];
    const at = (circuit, field, message) => faults.push({ circuit, field, message });
    const text = (v) => typeof v === "string";
    if (!x || typeof x !== "object" || !Array.isArray(x.circuits))
      return { faults: [{ circuit: null, field: null, message: "It holds no board." }] };
    const circuits = x.circuits.map((c, i) => {
      const where = "Circuit " + (i + 1);
      if (!c || typeof c !== "object") return at(i, null, where + ": not a circuit.");
      if (!Object.hasOwn(T.kinds, c.kind)) return at(i, "kind", where + ": no circuit of the kind \u201c" + c.kind + "\u201d.");
      const texts = {};
      for (const [key, v] of Object.entries(c.fields ?? {})) {
        if (!fields(c.kind).some((f) => f.key === key)) at(i, key, where + ": a " + c.kind + " has no field \u201c" + key + "\u201d.");
        else if (!text(v)) at(i, key, where + ": " + labelof(c.kind, key) + " is not a text.");
        else texts[key] = v;
      }
      if (!text(c.name ?? "")) at(i, "name", where + ": its name is not a text.");
      if (!text(c.limit)) at(i, "limit", where + ": its largest error allowed is not a text.");
      return { name: c.name ?? "", kind: c.kind, fields: texts, limit: c.limit };
    });
    if (circuits.length > most.circuits) at(null, "circuits", "A board holds up to " + most.circuits + " circuits.");
    if (!series.includes(x.series)) at(null, "series", "No series \u201c" + x.series + "\u201d.");
    let stock = null;
    if (x.stock !== null && x.stock !== undefined) {
      const s = x.stock;
      const values = s.values === undefined ? undefined : Array.isArray(s.values) && s.values.every((v) => mohmofohms(v) !== null)
        ? s.values.slice() : null;
      if (values === null || s.name !== undefined && !text(s.name) || values === undefined && s.name === undefined)
        at(null, "stock", "The stock is not a list of values from 1 \u03a9 to 10 M\u03a9, nor a name.");
      else stock = { ...(s.name !== undefined ? { name: s.name } : {}), ...(values ? { values } : {}) };
    }
    for (const key of ["from", "to", "tolerance"])
      if (!text(x[key])) at(null, key, "Its " + key + " is not a text.");
    if (x.perleg !== 1 && x.perleg !== 2) at(null, "perleg", "Its parts per leg are not one or two.");
    if (!Array.isArray(x.pinned ?? []) || !(x.pinned ?? []).every(text)) at(null, "pinned", "Its pinned values are not texts.");
    const alternatives = x.alternatives ?? 0;
    if (!Number.isInteger(alternatives) || alternatives < 0 || alternatives > most.alternatives)
      at(null, "alternatives", "Its alternatives are not a count from 0 to " + most.alternatives + ".");
    if (faults.length) return { faults };
    return { board: { circuits, series: x.series, stock, from: x.from, to: x.to, perleg: x.perleg,
      tolerance: x.tolerance, pinned: (x.pinned ?? []).slice(), alternatives } };
  }

  // The board in the address, compactly: "board=1", a word "c=" per
  // circuit (its name, kind, limit and fields, each escaped, joined by
  // "," and a field's key and text by ":"), then the board's own words.
  // A stock of up to 64 values goes inline, as the parts' codes; a
  // longer one by its name.
  const esc = encodeURIComponent;
  function encode(board) {
    const w = ["board=1"];
    for (const c of board.circuits)
      w.push("c=" + [c.name ?? "", c.kind, c.limit].map(esc).concat(Object.entries(c.fields ?? {})
        .filter(([k, v]) => !bound(k) || String(v).trim() !== "") // a bound left empty is off
        .map(([k, v]) => esc(k) + ":" + esc(v))).join(","));
    w.push("series=" + esc(board.series));
    const s = board.stock;
    if (s && s.values && (s.values.length <= most.inline || s.name === undefined))
      w.push("stock=" + s.values.map((x) => partof(mohmofohms(x)).code).join(","));
    if (s && s.name !== undefined) w.push("stockname=" + esc(s.name));
    w.push("from=" + esc(board.from), "to=" + esc(board.to), "perleg=" + board.perleg, "tol=" + esc(board.tolerance));
    if ((board.pinned ?? []).length) w.push("pin=" + board.pinned.map(esc).join(","));
    w.push("alt=" + (board.alternatives ?? 0));
    return "#" + w.join("&");
  }

  // The board an address holds: { board }, or { faults } naming each
  // word it could not read; nothing of a board half read.
  function decode(fragment) {
    const faults = [];
    const bad = (message, circuit = null, field = null) => faults.push({ circuit, field, message });
    // An empty word (a "&" at the end, or two together) says nothing.
    const words = fragment.replace(/^#/, "").split("&").filter((w) => w !== "");
    const un = (s) => {
      try {
        return decodeURIComponent(s);
      } catch {
        bad("The address holds a broken escape: \u201c" + s + "\u201d.");
        return "";
      }
    };
    if (words[0] !== "board=1") return { faults: [{ circuit: null, field: null, message: "The address holds no board." }] };
    const x = { circuits: [], stock: null, pinned: [] };
    const keys = { series: "series", from: "from", to: "to", tol: "tolerance" };
    const seen = new Set();
    for (const word of words.slice(1)) {
      const eq = word.indexOf("=");
      const key = eq < 0 ? word : word.slice(0, eq);
      const value = eq < 0 ? "" : word.slice(eq + 1);
      if (key !== "c" && seen.has(key)) bad("The address gives \u201c" + key + "\u201d twice.");
      seen.add(key);
      if (key === "c") {
        const [name, kind, limit, ...given] = value.split(",");
        const i = x.circuits.length;
        const c = { name: un(name ?? ""), kind: un(kind ?? ""), limit: un(limit ?? ""), fields: {} };
        for (const f of given) {
          const colon = f.indexOf(":");
          if (colon < 0) bad("Circuit " + (i + 1) + ": the address\u2019s field \u201c" + un(f) + "\u201d has no value.", i);
          else c.fields[un(f.slice(0, colon))] = un(f.slice(colon + 1));
        }
        if (kind === undefined || limit === undefined) bad("Circuit " + (i + 1) + ": the address gives no kind or limit.", i);
        x.circuits.push(c);
      } else if (Object.hasOwn(keys, key)) x[keys[key]] = un(value);
      else if (key === "stock") {
        const values = value === "" ? [] : value.split(",").map((v) => mohmof(un(v)));
        if (values.includes(null)) bad("The address\u2019s stock holds a value it cannot read.", null, "stock");
        else x.stock = { ...x.stock, values: values.map((m) => m / 1000) };
      } else if (key === "stockname") x.stock = { name: un(value), ...x.stock };
      else if (key === "perleg") x.perleg = Number(value);
      else if (key === "alt") x.alternatives = /^[0-9]+$/.test(value) ? Number(value) : NaN;
      else if (key === "pin") x.pinned = value === "" ? [] : value.split(",").map(un);
      else bad("The address holds a word the board does not know: \u201c" + un(word) + "\u201d.");
    }
    for (const key of ["series", "from", "to", "perleg", "tol", "alt"])
      if (!seen.has(key)) bad("The address gives no \u201c" + key + "\u201d.");
    if (faults.length) return { faults };
    return check(x);
  }

  // The board as a file's text, and read back from one: { board } or {
  // faults }. The file holds the whole stock, however long.
  const save = (board) => JSON.stringify({ valfit: "board", version: 1, ...board }, null, 2) + "\n";
  function load(text) {
    let x;
    try {
      x = JSON.parse(text);
    } catch (e) {
      return { faults: [{ circuit: null, field: null, message: "Not a board\u2019s file: it is not JSON (" + e.message + ")." }] };
    }
    if (!x || x.valfit !== "board") return { faults: [{ circuit: null, field: null, message: "Not a board\u2019s file." }] };
    if (x.version !== 1) return { faults: [{ circuit: null, field: null, message: "A board\u2019s file of another version: " + x.version + "." }] };
    return check(x);
  }

  return { fields, circuit, example, request, said, rows, bom, bomtext, bomcsv, encode, decode, save, load };
})();
