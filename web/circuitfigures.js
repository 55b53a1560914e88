// The circuits' figures: a part as a person orders it, a figure to four
// digits, an error in percent, a band and its errors, and the same as
// plain numbers for a spreadsheet. Pure functions of their arguments.
"use strict";

var valfitcircuitfigures = (function () {
  /* global valfitdecimal */
  const { lead, place } = valfitdecimal;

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

  // An exact decimal with its unit, a prefix by thousands for currents and
  // resistances (50 µA, 4.7 kΩ), volts as they are (0.8 V); one of a huge
  // or tiny exponent with its exponent: its digits written out would not
  // fit in memory.
  function quantity(x, unit) {
    const e = lead(x);
    if (Math.abs(e) > 15)
      return (x.neg ? "-" : "") + x.digits[0] + "." + (x.digits.slice(1) || "0") + "e" + e +
        (unit ? " " + unit : "");
    if (unit !== "A" && unit !== "\u03a9") return place(x) + (unit ? " " + unit : "");
    const t = third(e);
    return place(x, 3 * t) + " " + prefixes[t + unity] + unit;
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

  // Differences in the last bits of a double are the arithmetic's, not
  // the parts', and show as none.
  const dust = (e) => Math.abs(e) < 1e-12 ? 0 : e;

  // A relative error in percent, as the rows print theirs: "+0.1292 %",
  // "−0.2347 %".
  function percent(e) {
    const s = (dust(e) * 100).toFixed(4);
    return s[0] === "-" ? "\u2212" + s.slice(1) + " %" : "+" + s + " %";
  }

  // A band's error in percent, to two places: "−1.47 %…+1.43 %".
  function band(lo, hi) {
    const p = (e) => {
      const s = (dust(e) * 100).toFixed(2);
      return s[0] === "-" ? "\u2212" + s.slice(1) : "+" + s;
    };
    return p(lo) + "\u2026" + p(hi) + " %";
  }

  // Two figures as a range, their unit once where they share it.
  const range = (a, b) => (a.split(" ")[1] === b.split(" ")[1] ? a.split(" ")[0] : a) + "\u2013" + b;

  // The same figures as plain numbers, for a spreadsheet: in the unit
  // itself, with the digits shown ("3.299", "0.00003625"), a percent to
  // the places shown ("-0.0275"), with an ASCII minus.
  const plain = (x) => String(Number(x.toPrecision(4)));
  const plainpercent = (e, places) => {
    const s = (dust(e) * 100).toFixed(places);
    return Number(s) === 0 ? s.replace("-", "") : s;
  };

  return { part, quantity, figure, percent, band, range, plain, plainpercent };
})();
