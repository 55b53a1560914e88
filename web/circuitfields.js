// Reading a circuit's fields: each as a person means it, then all of
// them as the ratio the core is asked for, or what is wrong or still
// missing, in words. Nothing here touches the page.
"use strict";

var valfitcircuitfields = (function () {
  /* global valfitcircuittable, valfitcircuitfigures, valfitcircuitrows, valfitdecimal, valfitmeant, valfitrational, valfitfacts */
  const T = valfitcircuittable;
  const F = valfitcircuitfigures;
  const R = valfitcircuitrows;
  const D = valfitdecimal;
  const Q = valfitrational;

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

  // The input `key` of circuit `kind` read from its text, as a person
  // means it (valfitmeant's quantity in the input's unit). Gives
  // { empty: true }, or { problem } (what is wrong, in words), or { value
  // (the exact decimal), number (its double), says (what was read, or
  // null where the text was a plain number) }.
  function field(kind, key, text) {
    const i = T.kinds[kind].inputs.find((x) => x.key === key);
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
      : text.trim() + ": read as " + F.quantity(q.value, i.unit);
    return { value: q.value, number, says };
  }

  // A limit of the table's (l) read from its text: { empty }, { problem }
  // or { value } (the exact decimal).
  function limit(l, text) {
    if (text.trim() === "") return { empty: true };
    const q = valfitmeant.quantity(text, l.unit);
    if (!q || q.value.neg || Math.abs(D.lead(q.value)) > 300 || !(D.value(q.value) > 0))
      return { problem: text.trim() + ": give the " + l.label + " in " + l.unit + ", above 0." };
    return { value: q.value };
  }

  // The sizing's target of circuit `kind` read as a field ({ by, text }):
  // { number, says } or { problem } or { empty }.
  function target(kind, size) {
    const t = R.target(kind, size.by);
    const unit = T.kinds[kind].measures[t.measure].unit;
    const text = size.text ?? "";
    if (text.trim() === "") return { empty: true };
    const q = valfitmeant.quantity(text, unit);
    if (!q || q.value.neg || Math.abs(D.lead(q.value)) > 300 || !(D.value(q.value) > 0))
      return { problem: text.trim() + ": give the " + t.name + " in " + unit + ", above 0." };
    return { number: D.value(q.value), value: q.value, says: q.plain ? null : text.trim() + ": read as " + F.quantity(q.value, unit) };
  }

  // The circuit a form holds ({ kind, texts, size }), its fields read as
  // a person means them: { inputs (numbers), notes (by key), and decimals
  // (the inputs as exact decimals), word,
  // ratio (the line's text of it) and size, or problem ({ key, text }), or
  // missing (the labels of the fields still empty) }. A field without
  // text of its own reads its default.
  function ask(s) {
    const k = T.kinds[s.kind];
    const inputs = {};
    const exact = {};
    const decimals = {}; // as typed, exactly, for the design search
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
        exact[i.key] = Q.rational(f.value);
        decimals[i.key] = f.value;
        if (f.says && text !== i.text) notes[i.key] = f.says; // the page's own default goes unsaid
      }
    }
    let size = s.size && R.sizes(s.kind).some(([x]) => x === s.size.by) ? s.size : R.sizing(s.kind);
    const by = R.target(s.kind, size.by);
    if (by) {
      const t = target(s.kind, size);
      if (t.problem) problem = problem ?? { key: "target", text: t.problem };
      else if (t.empty) missing.push(by.name);
      else {
        size = { by: size.by, number: t.number, value: t.value };
        if (t.says) notes.target = t.says;
      }
    }
    // The design's limits, each off while its field is empty.
    const limits = {};
    for (const l of k.limits) {
      const f = limit(l, (s.limits ?? {})[l.key] ?? "");
      if (f.problem) problem = problem ?? { key: l.key, text: f.problem };
      else if (!f.empty) limits[l.key] = f.value;
    }
    const power = k.power && s.power ? s.power : "";
    if (problem) return { inputs, notes, problem };
    if (missing.length) return { inputs, notes, missing };
    const bad = k.wrong(exact);
    if (bad) return { inputs, notes, problem: bad };
    const q = k.ratio(exact);
    const x = Q.nearest(q);
    if (!(x > 0 && Number.isFinite(x)))
      return { inputs, notes, problem: { key: k.target, text: "The inputs differ too much: their ratio is beyond what a double holds." } };
    return { inputs, decimals, limits, power, notes, size, word: word(x), ratio: Q.short(q) ? word(x) : x.toPrecision(6) };
  }

  // The page's line under the core's message where the circuit's ratio
  // lies outside the core's range (below it, or at its top or above), in
  // the circuit's terms; "" for any other status.
  function outside(kind, status) {
    const k = T.kinds[kind];
    const f = valfitfacts;
    if (status === f.status.toosmall)
      return "The ratio " + k.formula[0] + " comes out below " + f.lowest + ": " + k.outside[0] + ".";
    if (status === f.status.toolarge)
      return "The ratio " + k.formula[0] + " comes out at " + f.above + " or above: " + k.outside[1] + ".";
    return "";
  }

  // What the design search refuses ({ code, limit, field, word } as
  // core.js's design gives them), in words, at the field at fault:
  // { key, text }. limits holds the texts of the limits set.
  function refused(kind, d, limits) {
    const k = T.kinds[kind];
    const set = (name) => [name + "lo", name + "hi"].find((x) => limits[x]) ?? name + "lo";
    const key = d.limit === "power" ? "power" : d.limit ? (d.limit.startsWith("part") ? d.limit : set(d.limit))
      : d.field ?? d.word ?? k.target;
    const l = k.limits.find((x) => x.key === key);
    const said = l ? l.label + " " + l.name.replace(/ \(.*/, "") + " " + limits[key].trim() : "";
    const what = key === "power" ? "The power rating" : said.charAt(0).toUpperCase() + said.slice(1);
    const text = {
      empty: what + " leaves no pair of the series within the other limits.",
      badfixed: what + ": a fixed part must lie within 1 \u03a9 to 10 M\u03a9.",
      badpower: "The power rating must be above 0 W.",
      badcurrent: what + ": no part allowed carries that much.",
      badlimit: what + ": no two parts allowed can meet it.",
    }[d.code];
    if (text) return { key, text };
    if (key === "power") return { key, text: "The power rating must be above 0 W." };
    return { key, text: l ? what + ": a fixed part must lie within 1 \u03a9 to 10 M\u03a9." : "The design search takes up to 12 digits here." };
  }

  // What to enter while fields are empty.
  const hint = (missing) => "Enter " + missing.join(" and ") + ": the rows come as soon as the fields are filled. " + signs;

  return { signs, word, field, limit, target, ask, outside, hint, refused };
})();
