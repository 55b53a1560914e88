// What a value field holds, read twice: as the command line reads it (the
// core's own reading, handed in), and as a person reads it (the whole
// text one number, written as schematics and parts lists write values).
// Where the two differ the page says so and offers a word that the
// command line reads as the person meant. Pure functions of the text.
"use strict";

var valfitmeant = (function () {
  /* global valfitdecimal, valfitfacts */
  const { decimal, value: valueof, place: word } = valfitdecimal;

  // The letter code's multipliers, and the point's letter.
  // A voltage's V stands in place of the point as R does for ohms: 3V3.
  const powers = { p: -12, n: -9, u: -6, "\u03bc": -6, m: -3, R: 0, V: 0, k: 3, K: 3, M: 6, G: 9 };
  // Units a value may end with; "R" and the ohm sign name ohms too.
  const units = "(?:\u03a9|R|V|A|F|H|W|Hz|s)";
  // Digit groups split by a space: 1 to 3 digits, then groups of 3.
  const grouped = /^[0-9]{1,3}(?: [0-9]{3})+(?![0-9])/;
  const number = /^([0-9]*)(?:[.,]([0-9]*))?/;

  // The person's reading: the value as a decimal, or null where the text
  // has no one clear meaning.
  function meant(text) {
    // Full-width digits, the micro sign and the ohm sign fold to their
    // plain forms; every kind of space is one space.
    let t = text.normalize("NFKC").replace(/[\s\u00a0\u2007\u202f]+/gu, " ").trim();
    let neg = false;
    if (t[0] === "+" || t[0] === "-") {
      neg = t[0] === "-";
      t = t.slice(1);
    }
    if (t.includes(".") && t.includes(",")) return null; // which is the point?
    const g = grouped.exec(t);
    if (g) t = g[0].replace(/ /g, "") + t.slice(g[0].length);
    // A comma before exactly three digits may be a thousands' separator.
    if (/^[0-9]+,[0-9]{3}$/.test(t)) return null;
    // The letter code: the letter stands in place of the point.
    const code = new RegExp("^([0-9]*)([pnu\u03bcmRVkKMG])([0-9]*)\\.?(?: ?" + units + ")?$").exec(t);
    if (code && (code[1] || code[3]))
      return decimal(neg, code[1] + code[3], powers[code[2]] - code[3].length);
    const n = number.exec(t);
    const whole = n[1];
    const frac = n[2] ?? "";
    if (whole + frac === "") return null;
    const rest = t.slice(n[0].length);
    const e = /^[eE]([+-]?[0-9]+)$/.exec(rest);
    if (e) return decimal(neg, whole + frac, Number(e[1]) - frac.length);
    const s = new RegExp("^ ?([pnu\u03bcmkKMG])?" + units + "?$").exec(rest);
    if (!s) return null;
    return decimal(neg, whole + frac, (s[1] ? powers[s[1]] : 0) - frac.length);
  }

  // The decimal as plain digits (word, valfitdecimal's place) has "."
  // only where it has a fraction: a word the command line reads as
  // exactly this number.

  // The decimal for a sentence: plain where short, else with a point and
  // an exponent, the form the command line reads the same way.
  function shown(d) {
    const e = d.exp + d.digits.length - 1;
    // A plain word longer than 12 is never shown, and one of a huge
    // exponent would not fit in memory: only a short one is written out.
    if (e > -12 && e < 12) {
      const w = word(d);
      if (w.length <= 12) return w;
    }
    const m = d.digits.length > 1 ? d.digits[0] + "." + d.digits.slice(1) : d.digits + ".0";
    return (d.neg ? "-" : "") + m + "e" + e;
  }

  // What the page says at the field: null where the command line reads
  // the text as a person does (or the text is an option word or empty),
  // else the sentence, and the word to offer in its place, if any. read
  // is the core's reading of a value word (valfitcore.read).
  function note(text, read) {
    if (text === "" || text[0] === "-") return null;
    const r = read(text);
    const m = meant(text);
    const v = m && valueof(m);
    if (m && v === r.number) return null;
    // Read to its end: the difference is in the number itself, which the
    // command line's own message tells, but for a sign it dropped.
    const signless = r.stop >= text.length && m && v < 0;
    if (r.stop >= text.length && !signless) return null;
    const says = "Read as " + r.text + ": " + (signless
      ? "a value without \u201c.\u201d is read as a whole number, without its sign."
      : !r.whole
        ? "a value with \u201c.\u201d is read as a decimal number, up to the first character that does not belong to it."
        : "a value without \u201c.\u201d is read as a whole number, up to the first character that is not a digit.");
    if (!m) return { says, offer: null };
    if (v < 0)
      return { says: says + " As written it is " + shown(m) + ", and only a positive value has pairs.", offer: null };
    if (!(v >= Number(valfitfacts.lowest) && v < Number(valfitfacts.above)))
      return { says: says + " As written it is " + shown(m) + ", outside the range: from " +
        valfitfacts.lowest + " up to, not including, " + valfitfacts.above + ".", offer: null };
    return { says, offer: word(m) };
  }

  return { meant, note, word };
})();
