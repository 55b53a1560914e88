// Exact rationals beside the exact decimals: every input typed as a
// decimal is exact, so a ratio of them is an exact rational { n, d }
// (BigInts, d > 0), rounded once, at the end. Pure functions of their
// arguments.
"use strict";

var valfitrational = (function () {
  const pow10 = (e) => 10n ** BigInt(e);

  // The rational of a decimal ({ neg, digits, exp }).
  const rational = (x) => {
    const n = BigInt(x.digits) * (x.exp > 0 ? pow10(x.exp) : 1n);
    return { n: x.neg ? -n : n, d: x.exp < 0 ? pow10(-x.exp) : 1n };
  };

  const sub = (a, b) => ({ n: a.n * b.d - b.n * a.d, d: a.d * b.d });
  const div = (a, b) => b.n < 0n ? { n: -a.n * b.d, d: a.d * -b.n } : { n: a.n * b.d, d: a.d * b.n };
  const cmp = (a, b) => { const x = a.n * b.d - b.n * a.d; return x < 0n ? -1 : x > 0n ? 1 : 0; };
  const one = { n: 1n, d: 1n };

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

  return { rational, sub, div, cmp, one, nearest, short };
})();
