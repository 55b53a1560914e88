// The board search's oracle, written apart from the core and from the
// page's board.js: for a small board it tries every set of values, from
// the fewest up, and in each set every design its own values make, with
// exact rationals (BigInt). It gives the fewest distinct values, the
// parts and the worst error of the first answer, the count of sets that
// tie with it, and where a circuit has no design at all, which.
//
// A circuit: { kind: "divider" | "regulator" | "adjustable" |
// "noninverting" | "inverting", vin, vout, vref, iadj, gain, rload (ohms,
// absent for none): decimals as text; limit: the largest |error| in
// percent, as text; and any of the bounds on its legs, as text: totallo,
// totalhi (R1 + R2, ohms), currentlo, currenthi (amperes: a divider's from
// Vin, a feedback pair's Vref / R2, the adjustable's Vref / R1), routlo,
// routhi (R1 ∥ R2, ohms) }. Values and pins: whole milliohms.

// An exact rational { n, d }, d > 0, of a decimal's text.
export function rat(text) {
  const m = /^(\d*)(?:\.(\d*))?$/.exec(text);
  if (!m) throw new Error("not a decimal: " + text);
  const frac = m[2] ?? "";
  return { n: BigInt(m[1] + frac || "0"), d: 10n ** BigInt(frac.length) };
}
const q = (n, d = 1n) => ({ n, d });
const add = (a, b) => q(a.n * b.d + b.n * a.d, a.d * b.d);
const mul = (a, b) => q(a.n * b.n, a.d * b.d);
const div = (a, b) => q(a.n * b.d, a.d * b.n);
const cmp = (a, b) => { const x = a.n * b.d - b.n * a.d; return x < 0n ? -1 : x > 0n ? 1 : 0; };
const abs = (a) => q(a.n < 0n ? -a.n : a.n, a.d);
const one = q(1n);
const thousand = q(1000n);
export const double = (a) => Number(a.n) / Number(a.d);

// Exact arithmetic, and the same in doubles for a first sieve.
const exact = { add, mul, div, of: rat, one };
const approx = { add: (a, b) => a + b, mul: (a, b) => a * b, div: (a, b) => a / b, of: Number, one: 1 };

// A divider's lower leg as its tap sees it, with the load across it.
function lower(c, r2, A) {
  const load = c.rload ? A.mul(A.of(c.rload), A.of("1000")) : null;
  return load ? A.div(A.mul(r2, load), A.add(r2, load)) : r2;
}

// What a circuit gives from its two legs (milliohms), in arithmetic A.
function gives(c, r1, r2, A = exact) {
  const ohms = (r) => A.div(r, A.of("1000"));
  switch (c.kind) {
  case "divider": {
    const l = lower(c, r2, A);
    return A.div(A.mul(A.of(c.vin), l), A.add(r1, l));
  }
  case "regulator":
    return A.mul(A.of(c.vref), A.add(A.one, A.div(r1, r2)));
  case "adjustable":
    return A.add(A.mul(A.of(c.vref), A.add(A.one, A.div(r2, r1))), A.mul(A.of(c.iadj ?? "0"), ohms(r2)));
  case "noninverting":
    return A.add(A.one, A.div(r1, r2));
  case "inverting":
    return A.div(r1, r2);
  }
  throw new Error("no such circuit: " + c.kind);
}
const wanted = (c) => rat(c.kind === "noninverting" || c.kind === "inverting" ? c.gain : c.vout);

// The bounds, in the order the core applies them, and what each holds
// to, exactly, from the two legs (milliohms).
export const bounds = ["totallo", "totalhi", "currentlo", "currenthi", "routlo", "routhi"];
function bounded(c, key, r1, r2) {
  if (key.startsWith("total")) return div(add(r1, r2), thousand);
  if (key.startsWith("rout")) return div(div(mul(r1, r2), add(r1, r2)), thousand);
  if (c.kind === "divider") return div(mul(rat(c.vin), thousand), add(r1, lower(c, r2, exact)));
  return div(mul(rat(c.vref), thousand), c.kind === "regulator" ? r2 : r1);
}
// The first bound the legs break, by its place in bounds, or
// bounds.length where they break none.
function broken(c, r1, r2) {
  const i = bounds.findIndex((key, i) => (c[key] ?? "").trim() !== "" &&
    cmp(bounded(c, key, r1, r2), rat(c[key].trim())) === (i % 2 === 0 ? -1 : 1));
  return i < 0 ? bounds.length : i;
}

// Every leg of the values: one part, or with two per leg two in series
// or in parallel (a part twice too); each with the values it uses as a
// bit mask and its parts.
function legs(values, perleg) {
  const v = values.map((x) => q(BigInt(x)));
  const all = v.map((x, i) => ({ r: x, mask: 2 ** i, parts: 1 }));
  if (perleg === 2)
    for (let i = 0; i < v.length; ++i)
      for (let j = i; j < v.length; ++j) {
        const mask = 2 ** i | 2 ** j;
        all.push({ r: add(v[i], v[j]), mask, parts: 2 });
        all.push({ r: div(mul(v[i], v[j]), add(v[i], v[j])), mask, parts: 2 });
      }
  for (const l of all) l.x = double(l.r);
  return all;
}

// A circuit's designs within its limit and its bounds, best first
// (fewest parts, then least |error|); reach, the furthest its designs
// within the limit get through the bounds (-1 where none is within it).
function designs(c, ls) {
  const limit = div(rat(c.limit), q(100n));
  const lim = double(limit);
  const want = wanted(c);
  const w = double(want);
  const out = [];
  let reach = -1;
  for (const a of ls)
    for (const b of ls) {
      // Doubles set aside what lies far outside the limit, by a margin
      // that no rounding of theirs comes near; the rest is exact.
      if (Math.abs(gives(c, a.x, b.x, approx) / w - 1) > lim * (1 + 1e-6) + 1e-9) continue;
      const err = add(div(gives(c, a.r, b.r), want), q(-1n));
      if (cmp(abs(err), limit) > 0) continue;
      const k = broken(c, a.r, b.r);
      reach = Math.max(reach, k);
      if (k === bounds.length) out.push({ mask: a.mask | b.mask, parts: a.parts + b.parts, err, size: abs(err) });
    }
  out.sort((x, y) => x.parts - y.parts || cmp(x.size, y.size));
  out.reach = reach;
  return out;
}

// The search: { fewest, parts, worst (the exact |error|), worsterror
// (signed, a double), ties (the sets of the fewest values that tie with
// the first on parts and worst error), sets (sets of that size meeting
// every circuit) }, or { unmet, unmets, bound } where circuits have no
// design from all the values (the first, and all; the bound that, added to
// those before it, left the first none, or null), or { fewest: null }
// where no set up to maxsize serves.
export function solve(circuits, values, perleg, pinned = [], maxsize = 4) {
  const all = [...new Set([...values, ...pinned])].sort((a, b) => a - b);
  if (all.length > 30) throw new Error("the oracle's sets are bit masks of up to 30 values");
  const ls = legs(all, perleg);
  const per = circuits.map((c) => designs(c, ls));
  const unmet = per.findIndex((d) => d.length === 0);
  if (unmet >= 0)
    return { unmet, unmets: per.flatMap((d, i) => (d.length ? [] : [i])), bound: bounds[per[unmet].reach] ?? null };
  const pins = pinned.reduce((m, p) => m | 2 ** all.indexOf(p), 0);
  const free = all.map((_, i) => i).filter((i) => !(pins & 2 ** i));
  for (let size = Math.max(1, pinned.length); size <= maxsize; ++size) {
    let best = null;
    let ties = 0;
    let sets = 0;
    const choose = (from, left, mask) => {
      if (left === 0) {
        let parts = 0;
        let worst = null;
        for (const d of per) {
          const pick = d.find((x) => (x.mask & ~mask) === 0);
          if (!pick) return;
          parts += pick.parts;
          if (!worst || cmp(pick.size, worst.size) > 0) worst = pick;
        }
        ++sets;
        const order = !best ? -1 : parts - best.parts || cmp(worst.size, best.worst.size);
        if (order < 0) {
          best = { parts, worst };
          ties = 1;
        } else if (order === 0) ++ties;
        return;
      }
      for (let i = from; i <= free.length - left; ++i) choose(i + 1, left - 1, mask | 2 ** free[i]);
    };
    choose(0, size - pinned.length, pins);
    if (best) return { fewest: size, parts: best.parts, worst: best.worst.size, worsterror: double(best.worst.err), ties, sets };
  }
  return { fewest: null };
}

// The oracle's own series, over decades from 10^low to 10^high ohms,
// both ends included, in milliohms: E24's two figures, and E12, E6 and
// E3, each every other value of the one before.
const e24 = [10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30, 33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91];
export function series(name, low, high) {
  const step = { E3: 8, E6: 4, E12: 2, E24: 1 }[name];
  if (!step) throw new Error("the oracle knows E3 to E24, not " + name);
  const out = [];
  for (let e = low; e < high; ++e)
    for (let i = 0; i < e24.length; i += step) out.push(e24[i] * 10 ** (e + 2));
  out.push(10 ** (high + 3));
  return out;
}

// What a design gives, exactly, as doubles: its legs { join: "one" |
// "series" | "parallel", a, b } (milliohms) in the circuit's order; the
// value and its error against what is wanted, and whether it keeps
// within every bound.
export function design(c, legs) {
  const r = legs.map(({ join, a, b }) => {
    const [x, y] = [q(BigInt(a)), q(BigInt(b))];
    return join === "one" ? x : join === "series" ? add(x, y) : div(mul(x, y), add(x, y));
  });
  const got = gives(c, r[0], r[1]);
  return { value: double(got), error: double(add(div(got, wanted(c)), q(-1n))), bounded: broken(c, r[0], r[1]) === bounds.length };
}
