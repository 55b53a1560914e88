// Circuits over the ratio search: a voltage divider, a regulator's
// feedback pair and an amplifier's gain. Each turns what a person knows
// (voltages, a gain) into the ratio R1 / R2 the core searches for, and
// reads each row the core prints back as two parts to order and what they
// give. Nothing here touches the page: it is numbers and text only.
"use strict";

var valfitcircuits = (function () {
  // R1 is the upper or feedback resistor, R2 the lower or ground one;
  // each row gives R1 / R2 = num / den. `ratio` is the value handed to
  // the core, `gives` what two parts achieve; `formula` says both in
  // words. An input must lie above `above`; `wrong` is what two inputs
  // may still have wrong together; `outside` says what makes the ratio
  // too small or too large for the core.
  const volts = " V (of a negative supply, its size).";
  const kinds = {
    divider: {
      name: "Voltage divider",
      order: "The rows keep the core\u2019s order, by the ratio\u2019s error. Vout\u2019s error has the other sign, and not the same size for a ratio as much above as below, so it need not grow down the table.",
      outside: ["Vout lies too close to Vin", "Vout is too small beside Vin"],
      formula: ["R1 / R2 = Vin / Vout \u2212 1", "Vout = Vin \u00b7 R2 / (R1 + R2)"],
      inputs: [{ key: "vin", label: "Vin", name: "input", unit: "V", above: 0, why: volts },
        { key: "vout", label: "Vout", name: "output", unit: "V", above: 0, why: volts }],
      parts: ["R1", "R2"],
      wrong: (c) => c.vout >= c.vin ? { key: "vout",
        text: "Vout must be below Vin: a divider gives a part of its input." } : null,
      ratio: (c) => c.vin / c.vout - 1,
      gives: (c, r1, r2) => c.vin * r2 / (r1 + r2),
      target: "vout",
    },
    regulator: {
      name: "Regulator feedback",
      order: "The rows keep the core\u2019s order, by the ratio\u2019s error; Vout\u2019s error is the ratio\u2019s times R1 / (R1 + R2), so it grows down the table with it.",
      outside: ["Vout lies too close to Vref", "Vout is too large beside Vref"],
      formula: ["R1 / R2 = Vout / Vref \u2212 1", "Vout = Vref \u00b7 (1 + R1 / R2)"],
      inputs: [{ key: "vref", label: "Vref", name: "reference", unit: "V", above: 0, why: volts },
        { key: "vout", label: "Vout", name: "output", unit: "V", above: 0, why: volts }],
      parts: ["R1", "R2"],
      wrong: (c) => c.vout <= c.vref ? { key: "vout",
        text: "Vout must be above Vref: the feedback pair sets Vout to Vref · (1 + R1 / R2)." } : null,
      ratio: (c) => c.vout / c.vref - 1,
      gives: (c, r1, r2) => c.vref * (1 + r1 / r2),
      target: "vout",
    },
    noninverting: {
      name: "Non-inverting gain",
      order: "The rows keep the core\u2019s order, by the ratio\u2019s error; G\u2019s error is the ratio\u2019s times Rf / (Rf + Rg), so it grows down the table with it.",
      outside: ["G lies too close to 1", "G is too large"],
      formula: ["Rf / Rg = G \u2212 1", "G = 1 + Rf / Rg"],
      inputs: [{ key: "gain", label: "G", name: "gain", unit: "", above: 1,
        why: ": a non-inverting amplifier's gain is 1 + Rf / Rg." }],
      parts: ["Rf", "Rg"],
      wrong: () => null,
      ratio: (c) => c.gain - 1,
      gives: (c, rf, rg) => 1 + rf / rg,
      target: "gain",
    },
    inverting: {
      name: "Inverting gain",
      order: "The rows keep the core\u2019s order, by the ratio\u2019s error, which is |G|\u2019s error too.",
      outside: ["|G| is too small", "|G| is too large"],
      formula: ["Rf / Rin = |G|", "|G| = Rf / Rin"],
      inputs: [{ key: "gain", label: "|G|", name: "size of the gain", unit: "", above: 0,
        why: ": enter the gain's size, without its sign." }],
      parts: ["Rf", "Rin"],
      wrong: () => null,
      ratio: (c) => c.gain,
      gives: (c, rf, rin) => rf / rin,
      target: "gain",
    },
  };

  // The decades a person may choose for R2 (the lower or ground part),
  // as powers of ten of ohms.
  const decades = [3, 4, 5];
  const decade = 4;

  // The shortest digits that read back as x, with a "." always present:
  // the core reads a word without one as a whole number, "5e-7" as 5.
  function word(x) {
    const s = String(x);
    if (s.includes(".")) return s;
    const e = s.indexOf("e");
    return e < 0 ? s + ".0" : s.slice(0, e) + ".0" + s.slice(e);
  }

  // The word to hand the core for a circuit's inputs (numbers, as the
  // fields were read), or what is wrong with them: { word } or
  // { key, text }, key naming the input at fault. Whether the ratio lies
  // in the core's range is left to the core, which says so itself.
  function value(kind, c) {
    const k = kinds[kind];
    for (const i of k.inputs) {
      const x = c[i.key];
      if (!(Number.isFinite(x) && x > i.above))
        return { key: i.key, text: i.label + " must be above " + i.above + i.why };
    }
    const bad = k.wrong(c);
    if (bad) return bad;
    const r = k.ratio(c);
    if (!Number.isFinite(r))
      return { key: "vout", text: "The voltages differ too much: their ratio is beyond what a double holds." };
    return { word: word(r) };
  }

  // The circuit a form holds ({ kind, texts }), its fields read as the
  // command line reads a value (`reading` takes a text to a number):
  // { inputs, word }, or { inputs, problem } where a field is wrong, or
  // { inputs, missing } naming the fields still empty.
  function ask(s, reading) {
    const k = kinds[s.kind];
    const inputs = {};
    const missing = [];
    for (const i of k.inputs) {
      const text = s.texts[i.key] ?? "";
      if (text.trim() === "") missing.push(i.label);
      inputs[i.key] = reading(text);
    }
    if (missing.length) return { inputs, missing };
    const v = value(s.kind, inputs);
    return v.word ? { inputs, word: v.word } : { inputs, problem: v };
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

  // One row of the core's report (its num and den as printed) read in the
  // circuit's terms, with R2 in the decade 10^d ohms: the two parts, what
  // they give, its error against the target; for a divider also the
  // current drawn at Vin and the output resistance.
  function row(kind, c, num, den, d) {
    const k = kinds[kind];
    const n = decimal(num);
    const m = decimal(den);
    if (!n || !m) return null;
    const up = (d === undefined ? decade : d) - lead(m); // k = 10^up
    const r1 = part({ ...n, exp: n.exp + up });
    const r2 = part({ ...m, exp: m.exp + up });
    const got = k.gives(c, r1.ohms, r2.ohms);
    const error = got / c[k.target] - 1;
    const r = {
      parts: [r1, r2], value: got, text: figure(got, k.inputs.find((i) => i.key === k.target).unit),
      error, errortext: percent(error),
    };
    if (kind === "divider") {
      const amps = c.vin / (r1.ohms + r2.ohms);
      const rout = r1.ohms * r2.ohms / (r1.ohms + r2.ohms);
      r.current = { value: amps, text: figure(amps, "A") };
      r.rout = { value: rout, text: figure(rout, "Ω") };
    }
    return r;
  }

  return { kinds, decades, decade, word, value, ask, outside, part, figure, percent, row };
})();
