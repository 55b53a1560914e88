// The stock reader's way in, for the page's core and the board's module
// alike (webstock.cpp): a stock's text or file read as the core reads it.
"use strict";

// The reader of module m, one that exports webstock and webstockname: a
// stock from a text or a file's bytes (a Uint8Array or an ArrayBuffer)
// as { values: [{ mohm, ohms, line, text }], faults: [{ line, text, why }],
// code, header }, each value once and in the order read, its ohms a
// number and mohm the exact count of milliohms; code and why are the
// core's short names ("read", "empty", "novalue", "nottext"; "unread",
// "low", "high", "inexact", "comma", "twice", "nocell", "quote", "nul",
// "utf8"), and header, where a table's column was read, { line, name,
// column, separator }, else null.
function valfitstockreader(m) {
  const decoder = new TextDecoder();
  const names = [0, 1].map((kind) => {
    const all = [];
    for (let p; (p = m._webstockname(kind, all.length)); ) all.push(m.UTF8ToString(p));
    return all;
  });
  return (input) => {
    const text = typeof input === "string";
    const bytes = text ? null : new Uint8Array(input);
    const n = text ? m.lengthBytesUTF8(input) : bytes.length;
    const p = m._malloc(n + 1);
    try {
      if (text) m.stringToUTF8(input, p, n + 1);
      else m.HEAPU8.set(bytes, p);
      // The numbers as webstock lays them out (webstock.cpp).
      const at = m._webstock(p, n) >> 3;
      const x = (i) => m.HEAPF64[at + i];
      const str = (i) => decoder.decode(m.HEAPU8.subarray(x(i), x(i) + x(i + 1)));
      const values = [];
      const faults = [];
      let k = 8;
      for (let i = 0; i < x(1); ++i, k += 4)
        // The nearest double of the exact milliohms over a thousand.
        values.push({ mohm: x(k), ohms: x(k) / 1000, line: x(k + 1), text: str(k + 2) });
      for (let i = 0; i < x(2); ++i, k += 4)
        faults.push({ line: x(k), why: names[1][x(k + 1)], text: str(k + 2) });
      const header = x(3) === 0 ? null
        : { line: x(3), name: str(6), column: x(4), separator: x(5) ? String.fromCharCode(x(5)) : "" };
      return { code: names[0][x(0)], values, faults, header };
    } finally {
      m._free(p);
    }
  };
}
