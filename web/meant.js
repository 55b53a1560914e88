// What a value field holds, read twice: as the command line reads it (the
// core's own reading, handed in), and as a person reads it (the whole
// text one number, written as schematics and parts lists write values).
// Where the two differ the page says so and offers a word that the
// command line reads as the person meant. Pure functions of the text.
"use strict";

var valfitmeant = (function () {
  /* global valfitdecimal, valfitfacts */
  const { decimal, value: valueof, place: word } = valfitdecimal;

  // The prefixes' powers of ten, by their case (m milli, M mega; K too
  // for kilo, as parts lists write it).
  const si = { p: -12, n: -9, u: -6, "\u03bc": -6, m: -3, k: 3, K: 3, M: 6, G: 9 };
  // The units, each in either case; "R" and the ohm sign name ohms. Any
  // of them for the value field, one for a circuit's field.
  const unitwords = { V: "[vV]", A: "[aA]", "\u03a9": "(?:\u03a9|[oO]hms?|R)",
    any: "(?:\u03a9|R|V|A|F|H|W|Hz|s)" };
  // Digit groups split by a space: 1 to 3 digits, then groups of 3.
  const grouped = /^[0-9]{1,3}(?: [0-9]{3})+(?![0-9])/;

  // A quantity as a person means it, in `unit` ("V", "A", "\u03a9", "" for
  // a gain, which may be given in dB, or "any"): the letter for the point
  // (4k7, R47, 2M2, and the unit's own letter, 3V3), SI prefixes, the unit,
  // a decimal comma (3,3). Gives { value (a decimal), db (the dB typed,
  // or null), plain (the text a plain number) }, or null where the text
  // has no one clear meaning in this unit.
  function quantity(text, unit) {
    // Full-width digits, the micro sign and the ohm sign fold to their
    // plain forms; every kind of space is one space; the minus sign is "-".
    let t = text.normalize("NFKC").replace(/[\s\u00a0\u2007\u202f]+/gu, " ").trim()
      .replace(/^\u2212/, "-");
    let neg = false;
    if (t[0] === "+" || t[0] === "-") {
      neg = t[0] === "-";
      t = t.slice(1);
    }
    const plain = /^(?:[0-9]+(?:\.[0-9]*)?|\.[0-9]+)$/.test(t);
    if (t.includes(".") && t.includes(",")) return null; // which is the point?
    const g = grouped.exec(t);
    if (g) t = g[0].replace(/ /g, "") + t.slice(g[0].length);
    // A comma before exactly three digits may be a thousands' separator.
    if (/^[0-9]+,[0-9]{3}$/.test(t)) return null;
    const u = unit === "" ? "(?!)" : unitwords[unit];
    // The letter code: a prefix or the unit's letter in place of the point.
    const points = "[pnu\u03bcmkKMG]" + (unit === "any" ? "|R|V" : unit === "" ? "" : "|" + u);
    const code = new RegExp("^([0-9]*)(" + points + ")([0-9]*)\\.?(?: ?" + u + ")?$").exec(t);
    if (code && (code[1] || code[3]))
      return { value: decimal(neg, code[1] + code[3], (si[code[2]] ?? 0) - code[3].length), db: null, plain };
    const n = /^([0-9]*)(?:[.,]([0-9]*))?/.exec(t);
    const whole = n[1];
    const frac = n[2] ?? "";
    if (whole + frac === "") return null;
    let rest = t.slice(n[0].length);
    let exp = -frac.length;
    const e = /^[eE]([+-]?[0-9]+)/.exec(rest);
    if (e) {
      exp += Number(e[1]);
      rest = rest.slice(e[0].length);
    }
    if (unit === "" && /^ ?[dD][bB]$/.test(rest)) {
      // A gain in dB, computed in doubles; whole multiples of 20 dB are
      // exact powers of ten. Its decimal is the double's shortest digits.
      const db = (neg ? -1 : 1) * valueof(decimal(false, whole + frac, exp));
      const x = db % 20 === 0 ? Number("1e" + db / 20) : 10 ** (db / 20);
      const d = /^([0-9])(?:\.([0-9]+))?e([+-][0-9]+)$/.exec(x.toExponential());
      const digits = d[1] + (d[2] ?? "");
      return { value: decimal(false, digits, Number(d[3]) - digits.length + 1), db, plain: false };
    }
    const s = new RegExp("^ ?([pnu\u03bcmkKMG])?" + u + "?$").exec(rest);
    if (!s || (e && s[0] !== "" && unit === "any")) return null;
    return { value: decimal(neg, whole + frac, exp + (s[1] ? si[s[1]] : 0)), db: null, plain };
  }

  // The person's reading of a value word: the value as a decimal, or null
  // where the text has no one clear meaning.
  function meant(text) {
    const q = quantity(text, "any");
    return q && q.value;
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

  return { meant, note, word, quantity };
})();
