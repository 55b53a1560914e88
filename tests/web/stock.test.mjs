// The page's way to the core's stock reader (valfitcore.stock), from the
// built page's scripts: what it hands back for a text and for a file's
// bytes, the shape the page reads, and the same reading for both.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { core } from "./scripts.mjs";

const utf8 = (s) => new TextEncoder().encode(s);

describe("the stock as the core reads it", () => {
  it("gives each value exactly, with its ohms, line and text, and names the rest", () => {
    assert.deepEqual(core.stock("4k7, 1.5 M\u03a9\nR47 foo 4700\n0.001k 1.0005"), {
      code: "read",
      values: [
        { mohm: 4700000, ohms: 4700, line: 1, text: "4k7" },
        { mohm: 1500000000, ohms: 1500000, line: 1, text: "1.5 M\u03a9" },
        { mohm: 1000, ohms: 1, line: 3, text: "0.001k" },
      ],
      faults: [
        { line: 2, why: "low", text: "R47" },
        { line: 2, why: "unread", text: "foo" },
        { line: 2, why: "twice", text: "4700" },
        { line: 3, why: "inexact", text: "1.0005" },
      ],
      header: null,
    });
  });

  it("reads a distributor's table from its column, and says which", () => {
    const file = '\ufeff"Part";"Resistance (Ohms)"\r\nR1;"4,7 k\u03a9"\r\nR2;1,5\r\nR3;\r\nR4;"a ""b"""\r\n';
    assert.deepEqual(core.stock(file), {
      code: "read",
      values: [
        { mohm: 4700000, ohms: 4700, line: 2, text: "4,7 k\u03a9" },
        { mohm: 1500, ohms: 1.5, line: 3, text: "1,5" },
      ],
      faults: [
        { line: 4, why: "nocell", text: "R3;" },
        { line: 5, why: "unread", text: 'a "b"' },
      ],
      header: { line: 1, name: "Resistance (Ohms)", column: 1, separator: ";" },
    });
  });

  it("reads a file's bytes as the same text, an ArrayBuffer too", () => {
    for (const text of ["4k7\n2M2", "Value,Qty\n1k,2\n", "", "x\ty", "1,5 \u03a9\r\n10 k"]) {
      assert.deepEqual(core.stock(utf8(text)), core.stock(text), text);
      assert.deepEqual(core.stock(utf8(text).buffer), core.stock(text), text);
    }
  });

  it("names a file that is not text, an empty stock and one with no value", () => {
    assert.deepEqual(core.stock(new Uint8Array([0x31, 0x6b, 0x0a, 0x00, 0x32])),
      { code: "nottext", values: [], faults: [{ line: 2, why: "nul", text: "" }], header: null });
    assert.deepEqual(core.stock(new Uint8Array([0x31, 0x6b, 0xff])),
      { code: "nottext", values: [], faults: [{ line: 1, why: "utf8", text: "" }], header: null });
    assert.equal(core.stock("1k\u0000").code, "nottext");
    assert.equal(core.stock(" \n\t").code, "empty");
    assert.equal(core.stock("foo\n0").code, "novalue");
  });

  it("carries texts the JSON between must escape", () => {
    const odd = 'x"\\\u0001\u00e9\u{1F600}';
    assert.deepEqual(core.stock(odd).faults, [{ line: 1, why: "unread", text: odd }]);
  });

  it("gives the ohms as the nearest double of the exact milliohms", () => {
    const r = core.stock("1.001 9999.999 4.7k 10M 1234.567");
    assert.deepEqual(r.values.map((v) => [v.mohm, v.ohms]),
      [[1001, 1.001], [9999999, 9999.999], [4700000, 4700], [10000000000, 10000000], [1234567, 1234.567]]);
  });
});
