// Circuits over the ratio search: a voltage divider, a regulator's
// feedback pair and an amplifier's gain. Each turns what a person knows
// (voltages, a gain) into the ratio R1 / R2 the core searches for, and
// reads each row the core prints back as two parts to order and what they
// give. Nothing here touches the page: it is numbers and text only.
"use strict";

var valfitcircuits = (function () {
  /* global valfitdecimal, valfitmeant */
  const D = valfitdecimal;

  // ---- exact rationals --------------------------------------------------

  // Every input typed as a decimal is exact, so a ratio of them is an
  // exact rational { n, d } (BigInts, d > 0), rounded once, at the end.
  const pow10 = (e) => 10n ** BigInt(e);
  const rational = (x) => {
    const n = BigInt(x.digits) * (x.exp > 0 ? pow10(x.exp) : 1n);
    return { n: x.neg ? -n : n, d: x.exp < 0 ? pow10(-x.exp) : 1n };
  };
  const Q = {
    sub: (a, b) => ({ n: a.n * b.d - b.n * a.d, d: a.d * b.d }),
    div: (a, b) => b.n < 0n ? { n: -a.n * b.d, d: a.d * -b.n } : { n: a.n * b.d, d: a.d * b.n },
    cmp: (a, b) => { const x = a.n * b.d - b.n * a.d; return x < 0n ? -1 : x > 0n ? 1 : 0; },
    one: { n: 1n, d: 1n },
  };

  // The double nearest to a positive rational: its quotient to 64 bits or
  // more, a last bit standing for whatever remains, rounded once by the
  // BigInt's conversion (to nearest, ties to even); the power of two that
  // scales it back is exact.
  function nearest(q) {
    const bits = (x) => x.toString(2).length;
    const k = 64 - bits(q.n) + bits(q.d);
    const a = k >= 0 ? q.n << BigInt(k) : q.n;
    const b = k >= 0 ? q.d : q.d << BigInt(-k);
    const sticky = ((a / b) << 1n) | (a % b === 0n ? 0n : 1n);
    return Number(sticky) * 2 ** -(k + 1);
  }

  // Whether a rational is a decimal of at most six significant digits.
  function short(q) {
    let d = q.d;
    for (const f of [2n, 5n]) while (d % f === 0n) d /= f;
    if (q.n % d !== 0n) return false;
    const x = nearest(q);
    return Number(x.toPrecision(6)) === x;
  }

  // ---- the circuits -----------------------------------------------------

  // Each row gives num / den, the core's ratio; `num` and `den` name the
  // parts they stand for. `parts` are the names in the order shown, the
  // upper part first. `ratio` takes the inputs as exact rationals, `gives`
  // what two parts achieve from the inputs as numbers; `formula` says both
  // in words. An input must lie above `above`; `wrong` is what two inputs
  // may still have wrong together; `outside` says what makes the ratio too
  // small or too large for the core. `tolerant` are the inputs with a
  // tolerance besides the parts'.
  const volts = " V.";
  const kinds = {
    divider: {
      name: "Voltage divider",
      order: "The rows keep the core\u2019s order, by the ratio\u2019s error. Vout\u2019s error has the other sign, and not the same size for a ratio as much above as below, so it need not grow down the table.",
      outside: ["Vout lies too close to Vin", "Vout is too small beside Vin"],
      formula: ["R1 / R2 = Vin / Vout \u2212 1", "Vout = Vin \u00b7 R2 / (R1 + R2)"],
      inputs: [{ key: "vin", label: "Vin", name: "input", unit: "V", above: 0, why: volts },
        { key: "vout", label: "Vout", name: "output", unit: "V", above: 0, why: volts }],
      parts: ["R1", "R2"], num: "R1", den: "R2",
      wrong: (c) => Q.cmp(c.vout, c.vin) >= 0 ? { key: "vout",
        text: "Vout must be below Vin: a divider gives a part of its input." } : null,
      ratio: (c) => Q.div(Q.sub(c.vin, c.vout), c.vout),
      gives: (c, p) => c.vin * p.R2 / (p.R1 + p.R2),
      target: "vout",
    },
    regulator: {
      name: "Regulator, feedback pin",
      order: "The rows keep the core\u2019s order, by the ratio\u2019s error; Vout\u2019s error is the ratio\u2019s times R1 / (R1 + R2), so it grows down the table with it.",
      outside: ["Vout lies too close to Vref", "Vout is too large beside Vref"],
      formula: ["R1 / R2 = Vout / Vref \u2212 1", "Vout = Vref \u00b7 (1 + R1 / R2)"],
      inputs: [{ key: "vref", label: "Vref", name: "reference", unit: "V", above: 0, why: volts },
        { key: "vout", label: "Vout", name: "output", unit: "V", above: 0, why: volts }],
      parts: ["R1", "R2"], num: "R1", den: "R2",
      wrong: (c) => Q.cmp(c.vout, c.vref) <= 0 ? { key: "vout",
        text: "Vout must be above Vref: the feedback pair sets Vout to Vref \u00b7 (1 + R1 / R2)." } : null,
      ratio: (c) => Q.sub(Q.div(c.vout, c.vref), Q.one),
      gives: (c, p) => c.vref * (1 + p.R1 / p.R2),
      target: "vout",
      tolerant: ["vref"],
    },
    adjustable: {
      name: "Regulator, adjustable (ADJ)",
      order: "The rows keep the core\u2019s order, by the ratio\u2019s error without Iadj; each row\u2019s Vout and its error include the typical Iadj through R2.",
      outside: ["Vout lies too close to Vref", "Vout is too large beside Vref"],
      formula: ["R2 / R1 = Vout / Vref \u2212 1", "Vout = Vref \u00b7 (1 + R2 / R1) + Iadj \u00b7 R2"],
      inputs: [{ key: "vref", label: "Vref", name: "reference", unit: "V", above: 0, why: volts },
        { key: "vout", label: "Vout", name: "output", unit: "V", above: 0, why: volts },
        { key: "iadj", label: "Iadj", name: "typical", unit: "A", above: -1, why: " A.", text: "50\u00b5A" },
        { key: "iadjmax", label: "Iadj max", name: "for the band", unit: "A", above: -1, why: " A.", text: "100\u00b5A" }],
      parts: ["R1", "R2"], num: "R2", den: "R1",
      wrong: (c) => Q.cmp(c.vout, c.vref) <= 0 ? { key: "vout",
        text: "Vout must be above Vref: the regulator holds Vref across R1, and R2 adds to it." }
        : Q.cmp(c.iadjmax, c.iadj) < 0 ? { key: "iadjmax", text: "Iadj\u2019s maximum must be at least its typical value." } : null,
      ratio: (c) => Q.sub(Q.div(c.vout, c.vref), Q.one),
      gives: (c, p, iadj = c.iadj) => c.vref * (1 + p.R2 / p.R1) + iadj * p.R2,
      target: "vout",
      tolerant: ["vref", "iadj"],
    },
    noninverting: {
      name: "Non-inverting gain",
      order: "The rows keep the core\u2019s order, by the ratio\u2019s error; G\u2019s error is the ratio\u2019s times Rf / (Rf + Rg), so it grows down the table with it.",
      outside: ["G lies too close to 1", "G is too large"],
      formula: ["Rf / Rg = G \u2212 1", "G = 1 + Rf / Rg"],
      inputs: [{ key: "gain", label: "G", name: "gain", unit: "", above: 1, db: 0,
        why: ": a non-inverting amplifier\u2019s gain is 1 + Rf / Rg." }],
      parts: ["Rf", "Rg"], num: "Rf", den: "Rg",
      wrong: () => null,
      ratio: (c) => Q.sub(c.gain, Q.one),
      gives: (c, p) => 1 + p.Rf / p.Rg,
      target: "gain",
    },
    inverting: {
      name: "Inverting gain",
      order: "The rows keep the core\u2019s order, by the ratio\u2019s error, which is |G|\u2019s error too.",
      outside: ["|G| is too small", "|G| is too large"],
      formula: ["Rf / Rin = |G|", "|G| = Rf / Rin"],
      inputs: [{ key: "gain", label: "|G|", name: "size of the gain", unit: "", above: 0,
        why: "." }],
      parts: ["Rf", "Rin"], num: "Rf", den: "Rin",
      wrong: () => null,
      ratio: (c) => c.gain,
      gives: (c, p) => p.Rf / p.Rin,
      target: "gain",
    },
  };

  // How the page reads a sign: every circuit takes sizes, so a negative
  // input is refused, in every form of the number, with this one message.
  const signs = "Give sizes without a sign: a divider of \u221212 V takes the parts of one of 12 V, and an inverting gain of \u221210 those of |G| = 10.";

  // The shortest digits that read back as x, with a "." always present:
  // the core reads a word without one as a whole number, "5e-7" as 5.
  function word(x) {
    const s = String(x);
    if (s.includes(".")) return s;
    const e = s.indexOf("e");
    return e < 0 ? s + ".0" : s.slice(0, e) + ".0" + s.slice(e);
  }

  // A value read, exactly: volts as they are (0.8 V), currents and
  // resistances with a prefix by thousands (50 µA, 4.7 kΩ).
  function shown(x, unit) {
    // A value of a huge or tiny exponent is said with its exponent: its
    // digits written out would not fit in memory.
    if (Math.abs(lead(x)) > 15)
      return (x.neg ? "-" : "") + x.digits[0] + "." + (x.digits.slice(1) || "0") + "e" + lead(x) +
        (unit ? " " + unit : "");
    if (unit !== "A" && unit !== "\u03a9") return D.place(x) + (unit ? " " + unit : "");
    const t = third(lead(x));
    return D.place(x, 3 * t) + " " + prefixes[t + unity] + unit;
  }

  // The circuits' reading of a field: the input `key` of circuit `kind`
  // from its text, as a person means it (valfitmeant's quantity in the
  // input's unit). Gives { empty: true }, or { problem } (what is wrong,
  // in words), or { value (the exact decimal), number (its double), says
  // (what was read, or null where the text was a plain number) }.
  function field(kind, key, text) {
    const i = kinds[kind].inputs.find((x) => x.key === key);
    if (text.trim() === "") return { empty: true };
    const q = valfitmeant.quantity(text, i.unit);
    if (!q) {
      const other = valfitmeant.quantity(text, "any") || /[0-9]/.test(text) && /d[bB]$/i.test(text.trim());
      return { problem: other ? text.trim() + ": " + (i.unit
        ? "not a " + { V: "voltage", A: "current" }[i.unit] + "; give it in " + i.unit + "."
        : "a gain has no unit; give it as a number or in dB.")
        : text.trim() + ": not a number." };
    }
    if (q.value.neg) return { problem: signs };
    if (q.db !== null && i.db !== undefined && !(q.db > i.db))
      return { problem: i.label + " in dB must be above " + i.db + " dB" + i.why };
    // Worked exactly, a value must stay within what a double holds.
    if (Math.abs(D.lead(q.value)) > 300) return { problem: text.trim() + ": too large or too small to work with." };
    const number = D.value(q.value);
    if (!(number > i.above))
      return { problem: i.label + " must be above " + i.above + i.why };
    const says = q.plain ? null : q.db !== null
      ? text.trim() + ": read as a gain of " + (Number.isInteger(Math.log10(number)) ? String(number) : number.toPrecision(6))
      : text.trim() + ": read as " + shown(q.value, i.unit);
    return { value: q.value, number, says };
  }

  // The circuit a form holds ({ kind, texts, ... }), its fields read as a
  // person means them: { inputs (numbers), notes (by key), and word and
  // ratio (the line's text of it), or problem ({ key, text }), or missing
  // (the labels of the fields still empty) }.
  function ask(s) {
    const k = kinds[s.kind];
    const inputs = {};
    const exact = {};
    const notes = {};
    const missing = [];
    let problem = null;
    for (const i of k.inputs) {
      const text = s.texts[i.key] ?? i.text ?? "";
      const f = field(s.kind, i.key, text);
      if (f.empty) missing.push(i.label + (i.text ? " " + i.name : ""));
      else if (f.problem) problem = problem ?? { key: i.key, text: f.problem };
      else {
        inputs[i.key] = f.number;
        exact[i.key] = rational(f.value);
        if (f.says && text !== i.text) notes[i.key] = f.says; // the page's own default goes unsaid
      }
    }
    let size = s.size && C_sizes(s.kind).includes(s.size.by) ? s.size : sizing(s.kind);
    if (targets[size.by]) {
      const t = target(size);
      if (t.problem) problem = problem ?? { key: "target", text: t.problem };
      else if (t.empty) missing.push(targets[size.by].name);
      else {
        size = { by: size.by, number: t.number };
        if (t.says) notes.target = t.says;
      }
    }
    if (problem) return { inputs, notes, problem };
    if (missing.length) return { inputs, notes, missing };
    const bad = k.wrong(exact);
    if (bad) return { inputs, notes, problem: bad };
    const q = k.ratio(exact);
    const x = nearest(q);
    if (!(x > 0 && Number.isFinite(x)))
      return { inputs, notes, problem: { key: k.target, text: "The inputs differ too much: their ratio is beyond what a double holds." } };
    return { inputs, notes, size, word: word(x), ratio: short(q) ? word(x) : x.toPrecision(6) };
  }

  // The page's line under the core's message where the circuit's ratio
  // lies outside the core's range (below it, or at its top or above), in
  // the circuit's terms; "" for any other status.
  /* global valfitfacts */
  function outside(kind, status) {
    const k = kinds[kind];
    const f = valfitfacts;
    if (status === f.status.toosmall)
      return "The ratio " + k.formula[0] + " comes out below " + f.lowest + ": " + k.outside[0] + ".";
    if (status === f.status.toolarge)
      return "The ratio " + k.formula[0] + " comes out at " + f.above + " or above: " + k.outside[1] + ".";
    return "";
  }

  // ---- exact decimals ---------------------------------------------------

  // Parts are scaled as exact decimals, so that no binary fraction shows.
  /* global valfitdecimal */
  const { parse: decimal, lead, place } = valfitdecimal;

  // SI prefixes by thousands; IEC 60062's letters for resistance.
  const prefixes = ["p", "n", "µ", "m", "", "k", "M", "G", "T"];
  const letters = ["p", "n", "u", "m", "R", "k", "M", "G", "T"];
  const unity = 4; // the index of no prefix
  const third = (e) => Math.max(-unity, Math.min(prefixes.length - 1 - unity,
    Math.floor(e / 3)));

  // A part as a person orders it: "9.1 kΩ" and "9k1", "470 Ω" and "470R".
  function part(x) {
    const t = third(lead(x));
    const text = place(x, 3 * t, ".") + " " + prefixes[t + unity] + "Ω";
    let code;
    if (t < 0) code = place(x, 0, "R").replace(/^0R/, "R"); // R47, R0047
    else {
      code = place(x, 3 * t, letters[t + unity]);
      if (!/\D/.test(code)) code += letters[t + unity];
    }
    return { ohms: valfitdecimal.value(x), text, code };
  }

  // Four significant digits, with a prefix by thousands where there is a
  // unit: "3.299 V", "36.25 µA", "66.51 kΩ"; a bare number ("101.0") where
  // there is none.
  function figure(x, unit) {
    if (!unit) {
      const s = x.toPrecision(4);
      const m = /e\+(\d+)$/.exec(s);
      return m ? String(Number(s)) : s;
    }
    const [mant, exp] = x.toExponential(3).split("e");
    const e = Number(exp);
    const t = third(e);
    const digits = { neg: false, digits: mant.replace(/[-.]/g, ""), exp: e - 3 };
    const s = place(digits, 3 * t, ".");
    return (x < 0 ? "\u2212" : "") + s + " " + prefixes[t + unity] + unit;
  }

  // A relative error in percent, as the rows print theirs: "+0.1292 %",
  // "−0.2347 %". Differences in the last bits of a double are the
  // arithmetic's, not the parts', and show as none.
  function percent(e) {
    const p = Math.abs(e) < 1e-12 ? 0 : e * 100;
    const s = p.toFixed(4);
    return s[0] === "-" ? "\u2212" + s.slice(1) + " %" : "+" + s + " %";
  }

  // A band's error in percent, to two places: "−1.47 %…+1.43 %".
  function band(lo, hi) {
    const p = (e) => {
      const s = (Math.abs(e) < 1e-12 ? 0 : e * 100).toFixed(2);
      return s[0] === "-" ? "\u2212" + s.slice(1) : "+" + s;
    };
    return p(lo) + "\u2026" + p(hi) + " %";
  }

  // Two figures as a range, their unit once where they share it.
  const range = (a, b) => (a.split(" ")[1] === b.split(" ")[1] ? a.split(" ")[0] : a) + "\u2013" + b;

  // ---- sizing -----------------------------------------------------------

  // How a circuit's rows are scaled: by a part's decade (its name), or so
  // that a figure comes closest to a target: the current drawn at Vin, R1
  // + R2 or the output resistance of a divider, the current through a
  // regulator's pair. Each has the unit of its target and its figure on
  // the row.
  const targets = {
    current: { name: "current at Vin", unit: "A", kinds: ["divider"], up: -1,
      of: (c, p) => c.vin / (p.R1 + p.R2) },
    total: { name: "R1 + R2", unit: "\u03a9", kinds: ["divider"], up: 1, of: (c, p) => p.R1 + p.R2 },
    rout: { name: "Rout", unit: "\u03a9", kinds: ["divider"], up: 1, of: (c, p) => p.R1 * p.R2 / (p.R1 + p.R2) },
    pair: { name: "pair current", unit: "A", kinds: ["regulator", "adjustable"], up: -1,
      of: (c, p, kind) => kind === "adjustable" ? c.vref / p.R1 : c.vref / p.R2 },
  };
  // The decades a part may be sized by, as powers of ten of ohms, and each
  // circuit's default: the lower part from 10 kΩ, the adjustable
  // regulator's R1 from 100 Ω, its data sheets' class.
  const decades = [2, 3, 4, 5, 6];
  const decade = 4;
  const sizing = (kind) => kind === "adjustable" ? { by: "R1", exp: 2 }
    : { by: kinds[kind].den, exp: decade };
  // The ways a circuit may be sized: [value, what it says].
  const sizes = (kind) => kinds[kind].parts.map((x) => [x, x])
    .concat(Object.entries(targets).filter(([, t]) => t.kinds.includes(kind)).map(([x, t]) => [x, t.name]));

  // The sizing's target read as a field is ({ by, text }): { number, says }
  // or { problem } or { empty }.
  function target(size) {
    const t = targets[size.by];
    const text = size.text ?? "";
    if (text.trim() === "") return { empty: true };
    const q = valfitmeant.quantity(text, t.unit);
    if (!q || q.value.neg || Math.abs(D.lead(q.value)) > 300 || !(D.value(q.value) > 0))
      return { problem: text.trim() + ": give the " + t.name + " in " + t.unit + ", above 0." };
    return { number: D.value(q.value), says: q.plain ? null : text.trim() + ": read as " + shown(q.value, t.unit) };
  }

  const C_sizes = (kind) => sizes(kind).map(([x]) => x);

  // ---- rows -------------------------------------------------------------

  // The parts' values at the power of ten `up` over num and den as printed.
  function scaled(k, n, m, up) {
    const x = { ...n, exp: n.exp + up };
    const y = { ...m, exp: m.exp + up };
    return { [k.num]: part(x), [k.den]: part(y) };
  }

  // The worst case of what the parts give over every corner of the
  // toleranced inputs: each part within ±tol (a fraction) of its value,
  // the reference within ±vreftol, Iadj from 0 to its maximum.
  function corners(kind, c, ohms, tol) {
    const k = kinds[kind];
    const axes = k.parts.map((x) => [x, [ohms[x] * (1 - tol.parts), ohms[x] * (1 + tol.parts)]]);
    if ((k.tolerant ?? []).includes("vref")) axes.push(["vref", [c.vref * (1 - tol.vref), c.vref * (1 + tol.vref)]]);
    if ((k.tolerant ?? []).includes("iadj")) axes.push(["iadj", [0, c.iadjmax]]);
    let lo = Infinity;
    let hi = -Infinity;
    for (let bits = 0; bits < 1 << axes.length; ++bits) {
      const at = { ...c };
      const p = {};
      axes.forEach(([x, ends], i) => {
        const v = ends[(bits >> i) & 1];
        if (k.parts.includes(x)) p[x] = v;
        else at[x] = v;
      });
      const v = k.gives(at, p, at.iadj);
      lo = Math.min(lo, v);
      hi = Math.max(hi, v);
    }
    return [lo, hi];
  }

  // The tolerances unless told otherwise: 1 % for the parts, none for the
  // reference.
  const tolerances = { parts: [0.1, 0.25, 0.5, 1, 2, 5], vref: [0, 0.5, 1, 1.5, 2, 3, 4] };
  const tolerance = { parts: 0.01, vref: 0 };

  // One row of the core's report (its num and den as printed) read in the
  // circuit's terms, sized as `size` says ({ by, exp } for a part's decade,
  // { by, number } for a target): the parts (in the order shown), what
  // they give, its error against the target, the band the tolerances
  // `tol` give and its error; for a divider also the current drawn at Vin
  // and the output resistance, for a regulator the pair's current, and
  // for the adjustable one Iadj's share of Vout.
  function row(kind, c, num, den, size = sizing(kind), tol = tolerance) {
    const k = kinds[kind];
    const n = decimal(num);
    const m = decimal(den);
    if (!n || !m) return null;
    let up;
    if (targets[size.by]) {
      const t = targets[size.by];
      const f0 = t.of(c, { [k.num]: D.value(n), [k.den]: D.value(m) }, kind);
      up = Math.round(t.up * Math.log10(size.number / f0));
    }
    else up = size.exp - lead(size.by === k.num ? n : m);
    const p = scaled(k, n, m, up);
    const ohms = Object.fromEntries(k.parts.map((x) => [x, p[x].ohms]));
    const got = k.gives(c, ohms);
    const want = c[k.target];
    const error = got / want - 1;
    const unit = k.inputs.find((i) => i.key === k.target).unit;
    const [lo, hi] = corners(kind, c, ohms, tol);
    const r = {
      parts: k.parts.map((x) => p[x]), value: got, text: figure(got, unit), error, errortext: percent(error),
      band: { lo, hi, text: range(figure(lo, unit), figure(hi, unit)),
        errors: [lo / want - 1, hi / want - 1], errortext: band(lo / want - 1, hi / want - 1) },
    };
    if (kind === "divider") {
      r.current = { value: targets.current.of(c, ohms), text: figure(targets.current.of(c, ohms), "A") };
      r.rout = { value: targets.rout.of(c, ohms), text: figure(targets.rout.of(c, ohms), "\u03a9") };
    }
    if (kind === "regulator" || kind === "adjustable")
      r.current = { value: targets.pair.of(c, ohms, kind), text: figure(targets.pair.of(c, ohms, kind), "A") };
    if (kind === "adjustable")
      r.iadj = { value: c.iadj * ohms.R2, text: figure(c.iadj * ohms.R2, "V") };
    return r;
  }

  return { kinds, decades, decade, sizing, sizes, targets, target, tolerances, tolerance, signs,
    word, nearest, field, ask, outside, part, figure, percent, row, corners };
})();
