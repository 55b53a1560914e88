// The circuits' arithmetic worked out here, apart from the page, for the
// page's tests to check its figures against: what a mistake in the page
// gets wrong, this gets right on its own. Pure functions over numbers and
// strings; nothing here reads the page.
//
// Kinds and their parts, the core's num first, its den second:
//   "divider"       r1 (upper, Vin to the tap), r2 (lower, tap to ground)
//   "regulator"     feedback pin: r1 (upper, OUT to FB), r2 (lower, FB to ground)
//   "adjustable"    three-terminal: r2 (lower, ADJ to ground), r1 (upper, OUT to ADJ)
//   "noninverting"  rf, rg
//   "inverting"     rf, rin
// Inputs by kind: divider { vin, vout }; regulator and adjustable
// { vref, vout } (adjustable also iadj, amperes, default 50e-6);
// noninverting and inverting { gain } (an inverting gain by its size or
// with its sign: the ratio takes |G|).
//
// decimal(text) -> { n, d }
//   The exact rational of a decimal string ("12", "3.3", "-0.8", "1.25",
//   "5e-7"), as BigInts, reduced, d > 0; null if the text is no decimal.
// nearest(n, d) -> number
//   The double nearest n / d (BigInts), ties to the even significand.
// exactOf(x) -> { n, d }
//   The exact rational a finite double stands for.
// word(x) -> string
//   A double's shortest round-trip digits with a "." always present:
//   3 -> "3.0", 3.125 -> "3.125", 5e-7 -> "5.0e-7", 1e21 -> "1.0e21"
//   (JavaScript's exponent forms, the mantissa given a ".0" where it has
//   no point and the exponent's "+" dropped, as the core writes 1.0e8).
// ratio(kind, inputs) -> { n, d, value, word }
//   The search ratio, exact from the decimal strings typed:
//   divider (Vin - Vout) / Vout; regulator (Vout - Vref) / Vref;
//   adjustable R2 / R1 = Vout / Vref - 1; noninverting G - 1;
//   inverting |G|. value = nearest(n, d), word = word(value).
//   null where a denominator is zero or an input is no decimal.
// PARTS[kind] -> [numName, denName]
//   Which named part is the core's num and which its den.
// achieved(kind, parts, inputs) -> { value, target, error }
//   parts: ohms by name ({ r1, r2 }, { rf, rg }, { rf, rin }); inputs as
//   numbers or decimal strings. Divider Vout = Vin R2 / (R1 + R2);
//   regulator Vout = Vref (1 + R1 / R2); adjustable
//   Vout = Vref (1 + R2 / R1) + Iadj R2 (Iadj typical, default 50 µA);
//   noninverting 1 + Rf / Rg; inverting -Rf / Rin against a target of
//   -|G|. error = (value - target) / target in percent, so an inverting
//   gain's error is that of its size.
// band(kind, parts, inputs, tol) -> { low, high, errLow, errHigh, corners }
//   Every corner of the toleranced inputs: each part times 1 -/+ tol.r %,
//   for regulators Vref times 1 -/+ tol.vref %, for the adjustable form
//   Iadj at 0 and at tol.iadjMax; Vin and a gain's target exact.
//   tol defaults { r: 1, vref: 0, iadjMax: 100e-6 }. low and high: the
//   least and greatest achieved value (for an inverting gain, negative:
//   low is the largest size); errLow and errHigh: the least and greatest
//   error in percent against the target, which is errLow = error(low)
//   except for the inverting gain, where the two swap. corners: 2^n tried.
// current(kind, parts, inputs) -> amperes (null for the gains)
//   divider: drawn at Vin, Vin / (R1 + R2); regulator: through the pair,
//   the achieved Vout / (R1 + R2), which is Vref / R2; adjustable: through
//   R1, Vref / R1 (R2 carries that plus Iadj).
// rout(parts) -> ohms
//   A divider's output resistance R1 R2 / (R1 + R2).
// iadjShare(parts, inputs) -> percent
//   The adjustable form's Iadj R2 as a share of its achieved Vout.
// size(kind, pair, by, inputs) -> { parts, k }
//   pair: { num, den } as the core prints the row (strings or numbers,
//   such as "24" and "9.1"); both are scaled by 10^k, exactly, and given as
//   the nearest doubles, named as PARTS says. by is one of
//     { decade: ohms, part: name }  the named part lies in [decade, 10 decade)
//     { current: amperes }          current(kind, ...) as above
//     { total: ohms }               R1 + R2
//     { rout: ohms }                R1 R2 / (R1 + R2)
//   and for a target the integer k is the one minimising
//   |log(figure(k) / target)|, compared exactly (ties, which rationals
//   cannot reach, would take the lower k). inputs: the kind's inputs
//   (vin or vref) where the figure is a current.
// sig(x, n) -> number
//   x to n significant digits, as toPrecision rounds it, for comparing
//   with a printed figure.

const PARTS = {
  divider: ["r1", "r2"],
  regulator: ["r1", "r2"],
  adjustable: ["r2", "r1"],
  noninverting: ["rf", "rg"],
  inverting: ["rf", "rin"],
};
export { PARTS };

// Rationals as { n, d }, BigInts, d > 0, reduced.
function gcd(a, b) {
  a = a < 0n ? -a : a;
  b = b < 0n ? -b : b;
  while (b !== 0n) [a, b] = [b, a % b];
  return a;
}
function q(n, d = 1n) {
  if (d < 0n) [n, d] = [-n, -d];
  const g = gcd(n, d) || 1n;
  return { n: n / g, d: d / g };
}
const add = (a, b) => q(a.n * b.d + b.n * a.d, a.d * b.d);
const sub = (a, b) => q(a.n * b.d - b.n * a.d, a.d * b.d);
const mul = (a, b) => q(a.n * b.n, a.d * b.d);
const div = (a, b) => q(a.n * b.d, a.d * b.n);
const less = (a, b) => a.n * b.d < b.n * a.d;
const pow10 = (k) => (k >= 0 ? q(10n ** BigInt(k)) : q(1n, 10n ** BigInt(-k)));
const ONE = q(1n);

export function decimal(text) {
  const m = /^([+-]?)(\d*)(?:\.(\d*))?(?:[eE]([+-]?\d+))?$/.exec(String(text));
  if (!m || (m[2] + (m[3] ?? "")) === "") return null;
  const frac = m[3] ?? "";
  const r = q(BigInt(m[2] + frac) * (m[1] === "-" ? -1n : 1n), 10n ** BigInt(frac.length));
  return mul(r, pow10(Number(m[4] ?? 0)));
}

// A number or decimal string as an exact rational: a number by its
// shortest digits, which is the decimal a person meant by it.
const exact = (v) => (typeof v === "bigint" ? q(v) : decimal(String(v)));

const bitlen = (x) => (x === 0n ? 0 : x.toString(2).length);

export function nearest(n, d) {
  ({ n, d } = q(n, d));
  if (n === 0n) return 0;
  const negative = n < 0n;
  if (negative) n = -n;
  // e is the weight of the significand's last bit: the significand
  // a / b lies in [2^52, 2^53), or lower only below the normal range.
  const at = (e) => (e >= 0 ? [n, d << BigInt(e)] : [n << BigInt(-e), d]);
  let e = bitlen(n) - bitlen(d) - 53;
  let [a, b] = at(e);
  while (a / b >= 1n << 53n) [a, b] = at(++e);
  while (a / b < 1n << 52n) [a, b] = at(--e);
  if (e < -1074) [a, b] = at((e = -1074));
  let s = a / b;
  const twice = 2n * (a % b);
  if (twice > b || (twice === b && (s & 1n) === 1n)) s += 1n;
  if (s === 1n << 53n) [s, e] = [1n << 52n, e + 1];
  // Normal: biased exponent e + 1075, the leading bit implied; below 2^52
  // (only at e = -1074) a subnormal, biased exponent 0.
  let bits;
  if (s >= 1n << 52n) {
    if (e + 1075 >= 2047) return negative ? -Infinity : Infinity;
    bits = (BigInt(e + 1075) << 52n) | (s - (1n << 52n));
  } else bits = s;
  const view = new DataView(new ArrayBuffer(8));
  view.setBigUint64(0, bits | (negative ? 1n << 63n : 0n));
  return view.getFloat64(0);
}

export function exactOf(x) {
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, x);
  const bits = view.getBigUint64(0);
  const negative = bits >> 63n === 1n;
  const biased = Number((bits >> 52n) & 0x7ffn);
  const frac = bits & ((1n << 52n) - 1n);
  if (biased === 0x7ff) return null;
  const s = biased === 0 ? frac : frac | (1n << 52n);
  const e = (biased === 0 ? 1 : biased) - 1075;
  const r = e >= 0 ? q(s << BigInt(e)) : q(s, 1n << BigInt(-e));
  return negative ? q(-r.n, r.d) : r;
}

export function word(x) {
  if (!Number.isFinite(x)) return String(x);
  const m = /^(-?\d+)(\.\d+)?(?:e([+-]\d+))?$/.exec(String(x));
  return m[1] + (m[2] ?? ".0") + (m[3] ? "e" + Number(m[3]) : "");
}

export function ratio(kind, inputs) {
  const x = {};
  for (const [k, v] of Object.entries(inputs)) {
    if (k === "iadj") continue;
    x[k] = decimal(v);
    if (!x[k]) return null;
  }
  const zero = (r) => r.n === 0n;
  let r;
  if (kind === "divider") r = zero(x.vout) ? null : div(sub(x.vin, x.vout), x.vout);
  else if (kind === "regulator") r = zero(x.vref) ? null : div(sub(x.vout, x.vref), x.vref);
  else if (kind === "adjustable") r = zero(x.vref) ? null : sub(div(x.vout, x.vref), ONE);
  else if (kind === "noninverting") r = sub(x.gain, ONE);
  else if (kind === "inverting") r = q(x.gain.n < 0n ? -x.gain.n : x.gain.n, x.gain.d);
  else throw new Error(`no circuit kind ${kind}`);
  if (!r) return null;
  const value = nearest(r.n, r.d);
  return { n: r.n, d: r.d, value, word: word(value) };
}

const TYPICAL_IADJ = 50e-6;

// The achieved quantity from parts p and inputs x, all numbers.
function formula(kind, p, x) {
  switch (kind) {
    case "divider": return (x.vin * p.r2) / (p.r1 + p.r2);
    case "regulator": return x.vref * (1 + p.r1 / p.r2);
    case "adjustable": return x.vref * (1 + p.r2 / p.r1) + x.iadj * p.r2;
    case "noninverting": return 1 + p.rf / p.rg;
    case "inverting": return -p.rf / p.rin;
    default: throw new Error(`no circuit kind ${kind}`);
  }
}

function numbers(kind, inputs) {
  const x = {};
  for (const [k, v] of Object.entries(inputs)) x[k] = Number(v);
  if (kind === "adjustable" && !("iadj" in x)) x.iadj = TYPICAL_IADJ;
  return x;
}

function target(kind, x) {
  if (kind === "noninverting") return x.gain;
  if (kind === "inverting") return -Math.abs(x.gain);
  return x.vout;
}

const percent = (value, t) => ((value - t) / t) * 100;

export function achieved(kind, parts, inputs) {
  const x = numbers(kind, inputs);
  const value = formula(kind, parts, x);
  const t = target(kind, x);
  return { value, target: t, error: percent(value, t) };
}

export function band(kind, parts, inputs, tol = {}) {
  const r = tol.r ?? 1;
  const vref = tol.vref ?? 0;
  const iadjMax = tol.iadjMax ?? 100e-6;
  const x = numbers(kind, inputs);
  const t = target(kind, x);
  // Each toleranced input's two ends, as [set(end) for end 0 and 1].
  const ends = PARTS[kind].map((name) => (end, p) => {
    p[name] = parts[name] * (end ? 1 + r / 100 : 1 - r / 100);
  });
  if (kind === "regulator" || kind === "adjustable")
    ends.push((end, p, y) => { y.vref = x.vref * (end ? 1 + vref / 100 : 1 - vref / 100); });
  if (kind === "adjustable") ends.push((end, p, y) => { y.iadj = end ? iadjMax : 0; });
  let low = Infinity;
  let high = -Infinity;
  const corners = 2 ** ends.length;
  for (let mask = 0; mask < corners; mask++) {
    const p = { ...parts };
    const y = { ...x };
    ends.forEach((set, i) => set((mask >> i) & 1, p, y));
    const v = formula(kind, p, y);
    low = Math.min(low, v);
    high = Math.max(high, v);
  }
  const [errLow, errHigh] = [percent(low, t), percent(high, t)].sort((a, b) => a - b);
  return { low, high, errLow, errHigh, corners };
}

export function current(kind, parts, inputs) {
  const x = numbers(kind, inputs);
  if (kind === "divider") return x.vin / (parts.r1 + parts.r2);
  if (kind === "regulator") return formula(kind, parts, x) / (parts.r1 + parts.r2);
  if (kind === "adjustable") return x.vref / parts.r1;
  return null;
}

export function rout(parts) {
  return (parts.r1 * parts.r2) / (parts.r1 + parts.r2);
}

export function iadjShare(parts, inputs) {
  const x = numbers("adjustable", inputs);
  return ((x.iadj * parts.r2) / formula("adjustable", parts, x)) * 100;
}

export function size(kind, pair, by, inputs = {}) {
  const [numName, denName] = PARTS[kind];
  const m = { [numName]: exact(pair.num), [denName]: exact(pair.den) };
  let k;
  if ("decade" in by) {
    // The k that puts the part in [decade, 10 decade).
    const part = m[by.part];
    if (!part) throw new Error(`${kind} has no part ${by.part}`);
    const low = exact(by.decade);
    k = Math.floor(Math.log10(Number(by.decade) / nearest(part.n, part.d)));
    while (less(mul(part, pow10(k)), low)) k++;
    while (!less(mul(part, pow10(k)), mul(low, pow10(1)))) k--;
  } else {
    // The figure at k = 0, and whether it grows (+1) or falls (-1) with k.
    const r = (name) => m[name] ?? null;
    let f0;
    let s;
    let t;
    if ("total" in by) [f0, s, t] = [add(m[numName], m[denName]), 1, by.total];
    else if ("rout" in by) {
      if (kind !== "divider") throw new Error("only a divider has an output resistance");
      [f0, s, t] = [div(mul(r("r1"), r("r2")), add(r("r1"), r("r2"))), 1, by.rout];
    } else if ("current" in by) {
      t = by.current;
      s = -1;
      if (kind === "divider") f0 = div(exact(inputs.vin), add(r("r1"), r("r2")));
      else if (kind === "regulator") f0 = div(exact(inputs.vref), r("r2"));
      else if (kind === "adjustable") f0 = div(exact(inputs.vref), r("r1"));
      else throw new Error(`a ${kind} is not sized by a current`);
    } else throw new Error(`no sizing ${JSON.stringify(by)}`);
    const tq = exact(t);
    // How far figure(k) is from the target, as max(F/T, T/F).
    const away = (k) => {
      const ratio = div(mul(f0, pow10(s * k)), tq);
      return less(ratio, ONE) ? div(ONE, ratio) : ratio;
    };
    const guess = -s * Math.round(Math.log10(nearest(f0.n, f0.d) / Number(t)));
    k = guess - 2;
    for (let c = guess - 1; c <= guess + 2; c++) if (less(away(c), away(k))) k = c;
  }
  const parts = {};
  for (const name of [numName, denName]) {
    const v = mul(m[name], pow10(k));
    parts[name] = nearest(v.n, v.d);
  }
  return { parts, k };
}

export function sig(x, n) {
  return Number(x.toPrecision(n));
}

// ---- designs: every pair of a series, exactly --------------------------
//
// SERIES[name] -> one decade of IEC 60063's series, in hundredths (100 =
//   1.00), rising; "mix" is E24, E96 and 5.00 together.
// values(name, low, high) -> BigInt milliohms, every value from 10^low to
//   10^high ohms, both ends included.
// designs(kind, inputs, opts) -> [{ parts: [mΩ, mΩ], value, error, ratio,
//   current, total, rout, power: [W, W], leakage }], every pair within
//   the limits, by the size of the error (exact rationals), the figures
//   the doubles nearest them. inputs as decimal strings: divider vin,
//   vout, rload, leakage; regulators vref, vout, iadj; gains gain. opts:
//   series, low, high (default E24, 2, 6), or set: the values themselves
//   (BigInt milliohms, a stock, in place of a series); part: [[lo, hi], [lo, hi]]
//   (ohms, decimal strings, either end null; lo = hi fixes a part) in the
//   circuit's order (divider R1 R2, regulators R1 R2, gains Rf and Rg or
//   Rin); total, current, rout: [lo, hi] likewise; power (W). The parts
//   for each kind: divider Vout = Vin R2' / (R1 + R2'), R2' = R2 || RL;
//   feedback pin Vref (1 + R1 / R2); adjustable Vref (1 + R2 / R1) +
//   Iadj R2; gains 1 + Rf / Rg and Rf / Rin. Currents as current() has
//   them (the divider's at Vin with the load). Power: a divider's R1
//   (Vin - Vout)^2 / R1 and R2 Vout^2 / R2; the feedback pair's the same
//   with Vout - Vref and Vref; the adjustable's R1 Vref^2 / R1 and R2
//   (Vout - Vref)^2 / R2. Leakage: its current times R1 || R2.
const e24 = [10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30, 33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91]
  .map((v) => v * 10);
// E192 by its rounding rule, but for the standard's 9.20 where the rule
// gives 9.19; E96 and E48 are every second and fourth of it.
const e192 = Array.from({ length: 192 }, (_, i) => (i === 185 ? 920 : Math.round(100 * 10 ** (i / 192))));
export const SERIES = {
  E3: [100, 220, 470], E6: [100, 150, 220, 330, 470, 680],
  E12: [100, 120, 150, 180, 220, 270, 330, 390, 470, 560, 680, 820], E24: e24,
  E48: e192.filter((_, i) => i % 4 === 0), E96: e192.filter((_, i) => i % 2 === 0), E192: e192,
  mix: [...new Set([...e24, ...e192.filter((_, i) => i % 2 === 0), 500])].sort((a, b) => a - b),
};

export function values(name, low = 2, high = 6) {
  const out = [];
  for (let e = low; e < high; e++) for (const v of SERIES[name]) out.push(BigInt(v) * 10n ** BigInt(e + 1));
  out.push(10n ** BigInt(high + 3));
  return out;
}

const abs = (a) => (a.n < 0n ? q(-a.n, a.d) : a);
const cmpq = (a, b) => (less(a, b) ? -1 : less(b, a) ? 1 : 0);
const within = (x, range) => {
  const [lo, hi] = range ?? [null, null];
  return (lo === null || !less(x, decimal(lo))) && (hi === null || !less(decimal(hi), x));
};

// One design of parts a and b (rationals, ohms, in the circuit's order)
// as designs gives it, without its parts, for the inputs x (exact);
// null outside the limits.
const exactinputs = (inputs) => Object.fromEntries(Object.entries(inputs).map(([k, v]) => [k, decimal(v)]));
function one(kind, x, a, b, opts) {
  const zero = q(0n);
  let value;
  let want;
  let current = zero;
  let power = [zero, zero];
  let ratio;
  if (kind === "divider") {
    const rl = x.rload ?? zero;
    const b2 = rl.n === 0n ? b : div(mul(b, rl), add(b, rl));
    value = div(mul(x.vin, b2), add(a, b2));
    want = x.vout;
    current = div(x.vin, add(a, b2));
    const v1 = sub(x.vin, value);
    power = [div(mul(v1, v1), a), div(mul(value, value), b)];
    ratio = rl.n === 0n ? div(a, b) : null;
  } else if (kind === "regulator") {
    value = mul(x.vref, add(ONE, div(a, b)));
    want = x.vout;
    current = div(x.vref, b);
    const v1 = sub(value, x.vref);
    power = [div(mul(v1, v1), a), div(mul(x.vref, x.vref), b)];
    ratio = div(a, b);
  } else if (kind === "adjustable") {
    const i1 = div(x.vref, a);
    const i2 = add(i1, x.iadj ?? zero);
    value = add(x.vref, mul(i2, b));
    want = x.vout;
    current = i1;
    power = [mul(i1, x.vref), mul(mul(i2, i2), b)];
    ratio = null; // each pair its own design
  } else {
    value = kind === "noninverting" ? add(ONE, div(a, b)) : div(a, b);
    want = x.gain;
    ratio = div(a, b);
  }
  const total = add(a, b);
  const rout = div(mul(a, b), total);
  if (!within(total, opts.total) || !within(current, opts.current) || !within(rout, opts.rout)) return null;
  if (opts.power && power.some((p) => less(decimal(opts.power), p))) return null;
  const error = sub(div(value, want), ONE);
  const leakage = mul(x.leakage ?? zero, rout);
  const n = (r) => nearest(r.n, r.d);
  return { exact: error, ratio, value: n(value), error: n(error), current: n(current),
    total: n(total), rout: n(rout), power: power.map(n), leakage: n(leakage) };
}

export function designs(kind, inputs, opts = {}) {
  const set = opts.set ?? values(opts.series ?? "E24", opts.low ?? 2, opts.high ?? 6);
  const x = exactinputs(inputs);
  const out = [];
  for (const m0 of set) for (const m1 of set) {
    const a = q(m0, 1000n);
    const b = q(m1, 1000n);
    if (!within(a, opts.part?.[0]) || !within(b, opts.part?.[1])) continue;
    const d = one(kind, x, a, b, opts);
    if (d) out.push({ parts: [m0, m1], ...d });
  }
  out.sort((p, r) => cmpq(abs(p.exact), abs(r.exact)));
  return out;
}

// The designs of one ratio as one, where the figure depends on the ratio
// alone: the first of each ratio in designs' order.
export function distinct(list) {
  const seen = new Set();
  return list.filter((d) => {
    if (!d.ratio) return true;
    const key = d.ratio.n + "/" + d.ratio.d;
    if (seen.has(key)) return false;
    seen.add(key);
    return true;
  });
}

// ---- designs of three parts: one leg of two values --------------------
//
// thirds(kind, inputs, opts) -> { pair, rows }
//   pair: the best pair's exact error (designs' first), or null where no
//   pair meets the limits. rows: every design with one leg (part 0 or 1
//   of the circuit's order) made of two values x <= y of the set, in
//   series (x + y) or in parallel (x y / (x + y)), the other part any
//   value, whose error is smaller in size than the best pair's, as
//   { leg, how ("series" or "parallel"), values: [x, y] (mΩ), other (mΩ),
//   ohms: [leg's, other's] (rationals, Ω, in the circuit's order), exact
//   (the error), ratio (R_num / R_den exactly, where the ratio alone sets
//   the figure), value, error, current }, by the size of the error, the
//   figures the doubles nearest them. The same inputs and opts as designs
//   (series, low, high or set, total, current, rout), the leg's resistance
//   standing for its part; no load, no power rating and no part's range
//   here. Every design is tried: a double of each error first, and the
//   exact error of each whose double is within a margin of the best
//   pair's (a millionth of it, far beyond a double's rounding), so that
//   what is left out is surely worse than the pair.
export function thirds(kind, inputs, opts = {}) {
  if (inputs.rload || opts.power || opts.part) throw new Error("thirds takes no load, power rating or part range");
  const pairs = designs(kind, inputs, opts);
  if (!pairs.length) return { pair: null, rows: [] };
  const pair = abs(pairs[0].exact);
  const cap = Math.abs(nearest(pair.n, pair.d)) * (1 + 1e-6) + 1e-300;
  const set = opts.set ?? values(opts.series ?? "E24", opts.low ?? 2, opts.high ?? 6);
  const x = numbers(kind, inputs);
  const t = target(kind, x);
  const [num, den] = PARTS[kind];
  const rows = [];
  const legs = [];
  for (let i = 0; i < set.length; i++) for (let j = i; j < set.length; j++) {
    const [u, v] = [Number(set[i]), Number(set[j])];
    legs.push([set[i], set[j], "series", (u + v) / 1000], [set[i], set[j], "parallel", (u * v) / (u + v) / 1000]);
  }
  for (const leg of [0, 1]) for (const [lx, ly, how, lohms] of legs) for (const other of set) {
    const ohms = leg === 0 ? [lohms, Number(other) / 1000] : [Number(other) / 1000, lohms];
    const v = formula(kind, { [num]: ohms[0], [den]: ohms[1] }, x);
    if (Math.abs(v / t - 1) > cap) continue;
    const a = q(lx, 1000n);
    const b = q(ly, 1000n);
    const exactleg = how === "series" ? add(a, b) : div(mul(a, b), add(a, b));
    const exact = leg === 0 ? [exactleg, q(other, 1000n)] : [q(other, 1000n), exactleg];
    const d = one(kind, exactinputs(inputs), exact[0], exact[1], opts);
    if (!d || !less(abs(d.exact), pair)) continue;
    rows.push({ leg, how, values: [lx, ly], other, ohms: exact, ...d });
  }
  rows.sort((p, r) => cmpq(abs(p.exact), abs(r.exact)));
  return { pair, rows };
}

// thirdband(kind, d, inputs, tol) -> { low, high }
//   The band of a design of three parts (as thirds gives it) over every
//   corner of its three parts, each within its tolerance, and of the
//   reference, as band takes them.
export function thirdband(kind, d, inputs, tol = {}) {
  const r = (tol.r ?? 1) / 100;
  const vref = (tol.vref ?? 0) / 100;
  const x = numbers(kind, inputs);
  const [num, den] = PARTS[kind];
  let low = Infinity;
  let high = -Infinity;
  const refs = kind === "regulator" || kind === "adjustable" ? [-1, 1] : [0];
  for (const [s0, s1, s2, sv] of [-1, 1].flatMap((a) => [-1, 1].flatMap((b) => [-1, 1].flatMap((c) =>
    refs.map((e) => [a, b, c, e]))))) {
    const [u, v] = d.values.map((m, i) => (Number(m) / 1000) * (1 + [s0, s1][i] * r));
    const leg = d.how === "series" ? u + v : (u * v) / (u + v);
    const other = (Number(d.other) / 1000) * (1 + s2 * r);
    const ohms = d.leg === 0 ? [leg, other] : [other, leg];
    const value = formula(kind, { [num]: ohms[0], [den]: ohms[1] }, { ...x, vref: x.vref * (1 + sv * vref) });
    low = Math.min(low, value);
    high = Math.max(high, value);
  }
  return { low, high };
}
