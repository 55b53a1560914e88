// A circuit's rows and their sizing: each row of the core's report (its
// num and den, as it prints them) read as the parts to order and what
// they give, in the circuit's terms, sized by a part's decade or a
// target figure, with the band the tolerances give. Nothing here touches
// the page.
"use strict";

var valfitcircuitrows = (function () {
  /* global valfitcircuittable, valfitcircuitfigures, valfitdecimal */
  const T = valfitcircuittable;
  const F = valfitcircuitfigures;
  const D = valfitdecimal;

  // The ways a circuit may be sized: [value, what it says], its parts'
  // decades first, then its targets.
  const sizes = (kind) => {
    const k = T.kinds[kind];
    return k.parts.map((x) => [x, x]).concat(Object.entries(k.targets).map(([x, t]) => [x, t.name]));
  };
  // The sizing unless chosen, and a target by its key (or undefined).
  const sizing = (kind) => ({ ...T.kinds[kind].size });
  const target = (kind, by) => Object.hasOwn(T.kinds[kind].targets, by) ? T.kinds[kind].targets[by] : undefined;
  // The tolerances unless chosen: the parts' and the reference's.
  const tolerance = (kind) => ({ parts: T.parttolerance, vref: T.kinds[kind].vreftol });

  // The worst case of what the parts give over every corner of the
  // toleranced inputs: each part within ±tol (a fraction) of its value,
  // the reference within ±vreftol, Iadj from 0 to its maximum.
  function corners(kind, c, ohms, tol) {
    const k = T.kinds[kind];
    const axes = k.parts.map((x) => [x, [ohms[x] * (1 - tol.parts), ohms[x] * (1 + tol.parts)]]);
    if (k.tolerant.includes("vref")) axes.push(["vref", [c.vref * (1 - tol.vref), c.vref * (1 + tol.vref)]]);
    if (k.tolerant.includes("iadj")) axes.push(["iadj", [0, c.iadjmax]]);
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

  // One row of the core's report (its num and den as printed) read in the
  // circuit's terms, sized as `size` says ({ by, exp } for a part's decade,
  // { by, number } for a target): the parts (in the order shown), what
  // they give (value, text), its error against the target (error,
  // errortext), the band the tolerances `tol` give (lo, hi, text, errors,
  // errortext), and each figure the circuit's rows show, by its key
  // ({ value, text }); null where num or den is no number.
  function row(kind, c, num, den, size = sizing(kind), tol = tolerance(kind)) {
    const k = T.kinds[kind];
    const n = D.parse(num);
    const m = D.parse(den);
    if (!n || !m) return null;
    let up;
    const t = target(kind, size.by);
    if (t) {
      const f0 = k.measures[t.measure].of(c, { [k.num]: D.value(n), [k.den]: D.value(m) });
      up = Math.round(t.up * Math.log10(size.number / f0));
    }
    else up = size.exp - D.lead(size.by === k.num ? n : m);
    const p = { [k.num]: F.part({ ...n, exp: n.exp + up }), [k.den]: F.part({ ...m, exp: m.exp + up }) };
    const ohms = Object.fromEntries(k.parts.map((x) => [x, p[x].ohms]));
    const got = k.gives(c, ohms);
    const want = c[k.target];
    const error = got / want - 1;
    const unit = k.inputs.find((i) => i.key === k.target).unit;
    const [lo, hi] = corners(kind, c, ohms, tol);
    const r = {
      parts: k.parts.map((x) => p[x]), value: got, text: F.figure(got, unit), error, errortext: F.percent(error),
      band: { lo, hi, text: F.range(F.figure(lo, unit), F.figure(hi, unit)),
        errors: [lo / want - 1, hi / want - 1], errortext: F.band(lo / want - 1, hi / want - 1) },
    };
    for (const key of k.figures) {
      const f = k.measures[key];
      const v = f.of(c, ohms);
      r[key] = { value: v, text: (f.sign ?? "") + F.figure(v, f.unit) };
    }
    return r;
  }

  // The design search's request (src/design/request.h) for a circuit
  // asked (its inputs as exact decimals, its sizing and tolerances), over
  // a series by the core's word ("E24", "E96", "mix"), for its first
  // `rows` rows. Its circuits, inputs and parts are the table's own, in
  // the table's order; a target sizes by its measure; limits (exact
  // decimals by the search's words), a power rating (W, as a word) and a
  // third part (one leg of two values) are the design's. The decades are
  // the search's own, 100 Ω to 1 MΩ, and up to the one a part is sized in.
  function request(kind, decimals, size, tol, series, rows = 1, limits = {}, power = "", third) {
    const k = T.kinds[kind];
    const word = (x) => x.digits + "e" + x.exp;
    const r = { circuit: kind, series, rows: String(rows), tolparts: String(tol.parts) };
    for (const i of k.inputs) r[i.key] = word(decimals[i.key]);
    if (k.tolerant.includes("vref")) r.tolvref = String(tol.vref);
    for (const [key, x] of Object.entries(limits ?? {})) r[key] = word(x);
    if (power) r.power = power;
    if (third) r.third = 1;
    const t = target(kind, size.by);
    if (t) Object.assign(r, { size: t.measure, target: word(size.value) });
    else Object.assign(r, { size: "decade", sizepart: String(k.parts.indexOf(size.by)), sizeexp: String(size.exp),
      high: String(Math.min(7, Math.max(6, size.exp + 1))) });
    return r;
  }

  // A row of the design search (core.js's design) for the inputs c, as
  // row reads one of the core's report: its parts, what they give, its
  // error, band and figures, and the error of its ratio against the
  // ratio asked (in percent, as the command line's rows give it).
  // A doubled leg is a part of its own: its resistance, written as the
  // row names it ("R1 = 12 k + 33 k", "R2 = 2.2k ∥ 10k" as codes), and
  // leg: { name, how, parts: its two values as parts, names ("R1a",
  // "R1b"), power (W, each) }.
  function designed(kind, c, d, ratio) {
    const k = T.kinds[kind];
    const unit = k.inputs.find((i) => i.key === k.target).unit;
    const [lo, hi] = d.band;
    const want = c[k.target];
    const partof = (m) => F.part(D.decimal(false, String(m), -3));
    const watts = (w) => F.figure(w, "W");
    const parts = d.parts.map((m, i) => {
      if (d.leg?.part !== i) return partof(m);
      const name = k.parts[i];
      const two = d.leg.values.map(partof);
      const says = (f) => name + " = " + two.map(f).join(d.leg.how === "series" ? " + " : " ∥ ");
      return { ohms: d.ohms[i], text: says((x) => x.text.replace(/ ?Ω$/, "")), code: says((x) => x.code),
        leg: { name, how: d.leg.how, parts: two, names: [name + "a", name + "b"], power: d.leg.power } };
    });
    const ohms = Object.fromEntries(k.parts.map((x, i) => [x, parts[i].ohms]));
    const r = {
      parts, value: d.value, text: F.figure(d.value, unit), error: d.error, errortext: F.percent(d.error),
      band: { lo, hi, text: F.range(F.figure(lo, unit), F.figure(hi, unit)),
        errors: [lo / want - 1, hi / want - 1], errortext: F.band(lo / want - 1, hi / want - 1) },
      ratioerror: (ohms[k.num] / ohms[k.den] / ratio - 1) * 100,
      // A doubled leg's dissipation, its two parts' added.
      power: { value: d.power, text: parts.map((x, i) => x.leg ? x.leg.power.map(watts).join(" + ") : watts(d.power[i]))
        .join(" · ") },
      leakage: { value: d.leakage, text: F.figure(d.leakage, "V") },
    };
    for (const key of k.figures) {
      const f = k.measures[key];
      const v = f.of(c, ohms);
      r[key] = { value: v, text: (f.sign ?? "") + F.figure(v, f.unit) };
    }
    return r;
  }

  return { sizes, sizing, target, tolerance, corners, row, request, designed };
})();
