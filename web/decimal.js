// Exact decimals: a number as its digits and a power of ten, value =
// digits * 10^exp, so that no binary fraction ever shows. The value note
// writes what a person meant with them, the circuits scale the parts the
// core printed. Pure functions of their arguments.
"use strict";

var valfitdecimal = (function () {
  // The decimal of a sign, digits and a power of ten, without the zeros
  // that change nothing: 9.1 is { neg: false, digits: "91", exp: -1 }.
  function decimal(neg, digits, exp) {
    const d = digits.replace(/^0+/, "");
    const t = d.replace(/0+$/, "");
    return { neg, digits: t || "0", exp: t ? exp + (d.length - t.length) : 0 };
  }

  // A positive number as the core prints it ("24", "9.1", "2.4e+06"), or
  // null.
  function parse(text) {
    const m = /^(\d*)(?:\.(\d*))?(?:e([+-]?\d+))?$/.exec(text.trim());
    if (!m) return null;
    const frac = m[2] ?? "";
    const x = decimal(false, m[1] + frac, Number(m[3] ?? 0) - frac.length);
    return x.digits === "0" ? null : x;
  }

  // The power of ten of the first digit.
  const lead = (x) => x.digits.length - 1 + x.exp;

  // The number of x's value (the double nearest it).
  const value = (x) => (x.neg ? -1 : 1) * Number(x.digits + "e" + x.exp);

  // The digits point-shifted so that `at` powers of ten stand before the
  // point's place; the point written as `point` ("." by default), or left
  // off where the number is whole there.
  function place(x, at = 0, point = ".") {
    const shift = x.exp - at;
    const sign = x.neg ? "-" : "";
    if (shift >= 0) return sign + x.digits + "0".repeat(shift);
    const n = x.digits.length + shift;
    if (n > 0) return sign + x.digits.slice(0, n) + point + x.digits.slice(n);
    return sign + "0" + point + "0".repeat(-n) + x.digits;
  }

  return { decimal, parse, lead, value, place };
})();
