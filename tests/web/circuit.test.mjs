// The page's circuits (circuit.js of the built page, loaded as the page
// loads it, by scripts.mjs) against the native binary: each circuit's value word,
// its refusals, the parts a row is read as, and every row of a table of
// circuits against the circuit's formula worked out here from the rows
// the command line prints.
//   VALFIT_BIN  the native valfit
//   VALFIT_PAGE the built page's folder (build/web/page)
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { address, circuits, core, native } from "./scripts.mjs";
import * as O from "./circuitoracle.mjs";
import { manual } from "./circuitcases.mjs";

// The rows of the command line's CSV report for these words, as fields.
function rows(words) {
  const r = native(["-csv", ...words]);
  assert.equal(r.status, 0, `valfit -csv ${words.join(" ")}: ${r.stdout}`);
  return r.stdout.split("\n").filter((l) => l !== "" && !l.startsWith("#"))
    .slice(1).map((l) => l.split(","));
}

// What a figure such as "3.299 V", "36.25 µA" or "101.0" stands for.
const scale = { p: 1e-12, n: 1e-9, "µ": 1e-6, m: 1e-3, "": 1, k: 1e3, M: 1e6, G: 1e9, T: 1e12 };
function reading(text) {
  const m = /^(\u2212?)(\d+(?:\.\d+)?(?:e[+-]?\d+)?)(?: ([pnµmkMGT]?)(?:V|A|Ω))?$/.exec(text);
  assert.ok(m, `a figure: ${text}`);
  return (m[1] ? -1 : 1) * Number(m[2]) * scale[m[3] ?? ""];
}

// An IEC 60062 code ("9k1", "470R", "R47", "1M") as ohms.
function coded(code) {
  const m = /^(\d*)([RkMGTmunp])(\d*)$/.exec(code);
  assert.ok(m, `a code: ${code}`);
  const k = { R: 1, k: 1e3, M: 1e6, G: 1e9, T: 1e12, m: 1e-3, u: 1e-6, n: 1e-9, p: 1e-12 };
  return Number((m[1] || "0") + "." + (m[3] || "0")) * k[m[2]];
}

// Within one unit in the fourth significant digit of the exact figure.
function close(shown, exact, what) {
  const unit = 10 ** (Math.floor(Math.log10(Math.abs(exact))) - 3);
  assert.ok(Math.abs(shown - exact) <= unit, `${what}: ${shown} for ${exact}`);
}

describe("the value word handed to the core", () => {
  it("is the shortest digits of the double, with a point the core reads", () => {
    for (const [x, word] of [
      [9, "9.0"], [1, "1.0"], [100, "100.0"], [5e-7, "5.0e-7"], [1e21, "1.0e+21"],
      [1.5e-7, "1.5e-7"], [4.7, "4.7"],
    ]) assert.equal(circuits.word(x), word, String(x));
  });

  it("reads back as the same double across the core's range", () => {
    for (let i = 0; i < 2000; ++i) {
      const x = 10 ** (16 * Math.random() - 8) * (i % 3 === 0 ? 1 : Math.random() + 0.5);
      const w = circuits.word(x);
      assert.ok(w.includes("."), w);
      assert.equal(Number(w), x, w);
    }
  });
});

// What a person types into a circuit's fields, and what the page must
// make of it: the word it hands the core, what it says it read, or the
// problem at the field.
const signs = "Give sizes without a sign: a divider of \u221212 V takes the parts of one of 12 V, and an inverting gain of \u221210 those of |G| = 10.";
const typed = [
  ["divider", { vin: "12", vout: "3.3" }, "2.6363636363636362", {}],
  ["divider", { vin: "3.3", vout: "2.5" }, "0.32", {}],
  ["divider", { vin: "5", vout: "1.8" }, "1.7777777777777777", {}],
  ["divider", { vin: "10", vout: "5" }, "1.0", {}],
  ["divider", { vin: "12 V", vout: "3V3" }, "2.6363636363636362", { vin: "12 V: read as 12 V", vout: "3V3: read as 3.3 V" }],
  ["divider", { vin: "12", vout: "3,3" }, "2.6363636363636362", { vout: "3,3: read as 3.3 V" }],
  ["divider", { vin: "5v", vout: "3.3v" }, "0.5151515151515151", { vin: "5v: read as 5 V", vout: "3.3v: read as 3.3 V" }],
  ["divider", { vin: "3.3", vout: "3.3" }, ["vout", "Vout must be below Vin: a divider gives a part of its input."]],
  ["divider", { vin: "3.3", vout: "5" }, ["vout", "Vout must be below Vin: a divider gives a part of its input."]],
  ["divider", { vin: "0", vout: "1" }, ["vin", "Vin must be above 0 V."]],
  ["divider", { vin: "-12", vout: "-3" }, ["vin", signs]],
  ["divider", { vin: "-12.0", vout: "-3.3" }, ["vin", signs]],
  ["divider", { vin: "\u221212", vout: "3.3" }, ["vin", signs]],
  ["divider", { vin: "12", vout: "3.3A" }, ["vout", "3.3A: not a voltage; give it in V."]],
  ["divider", { vin: "abc", vout: "1" }, ["vin", "abc: not a number."]],
  ["divider", { vin: "1e300", vout: "1e-300" }, ["vout", "The inputs differ too much: their ratio is beyond what a double holds."]],
  ["regulator", { vref: "0.8", vout: "3.3" }, "3.125", {}],
  ["regulator", { vref: "0.8", vout: "1.2" }, "0.5", {}],
  ["regulator", { vref: "800mV", vout: "3V3" }, "3.125", { vref: "800mV: read as 0.8 V", vout: "3V3: read as 3.3 V" }],
  ["regulator", { vref: "1.25V", vout: "5" }, "3.0", { vref: "1.25V: read as 1.25 V" }],
  ["regulator", { vref: "1.25", vout: "1.25" }, ["vout", "Vout must be above Vref: the feedback pair sets Vout to Vref \u00b7 (1 + R1 / R2)."]],
  ["adjustable", { vref: "1.25", vout: "5" }, "3.0", {}],
  ["adjustable", { vref: "1.25", vout: "5", iadj: "0.05mA", iadjmax: "100\u00b5A" }, "3.0", { iadj: "0.05mA: read as 50 \u00b5A" }],
  ["adjustable", { vref: "1.25", vout: "3.3", iadj: "50uA", iadjmax: "0.0001" }, "1.64", { iadj: "50uA: read as 50 \u00b5A" }],
  ["adjustable", { vref: "1.25", vout: "5", iadj: "100uA", iadjmax: "50uA" }, ["iadjmax", "Iadj\u2019s maximum must be at least its typical value."]],
  ["noninverting", { gain: "2" }, "1.0", {}],
  ["noninverting", { gain: "101" }, "100.0", {}],
  ["noninverting", { gain: "20dB" }, "9.0", { gain: "20dB: read as a gain of 10" }],
  ["noninverting", { gain: "40 dB" }, "99.0", { gain: "40 dB: read as a gain of 100" }],
  ["noninverting", { gain: "6dB" }, String(10 ** 0.3 - 1), { gain: "6dB: read as a gain of 1.99526" }],
  ["noninverting", { gain: "-6dB" }, ["gain", "G in dB must be above 0 dB: a non-inverting amplifier\u2019s gain is 1 + Rf / Rg."]],
  ["noninverting", { gain: "0dB" }, ["gain", "G in dB must be above 0 dB: a non-inverting amplifier\u2019s gain is 1 + Rf / Rg."]],
  ["noninverting", { gain: "1" }, ["gain", "G must be above 1: a non-inverting amplifier\u2019s gain is 1 + Rf / Rg."]],
  ["inverting", { gain: "4.7" }, "4.7", {}],
  ["inverting", { gain: "0.0000005" }, "5.0e-7", {}],
  ["inverting", { gain: "-6 dB" }, String(10 ** -0.3), { gain: "-6 dB: read as a gain of 0.501187" }],
  ["inverting", { gain: "-10" }, ["gain", signs]],
  ["inverting", { gain: "-4.7" }, ["gain", signs]],
  ["inverting", { gain: "20 V" }, ["gain", "20 V: a gain has no unit; give it as a number or in dB."]],
];

describe("what a circuit hands the core", () => {
  it("is the ratio of the fields as a person means them, or says which field is wrong and why", () => {
    for (const [kind, texts, want, notes] of typed) {
      const got = circuits.ask({ kind, texts });
      const what = `${kind} ${JSON.stringify(texts)}`;
      if (typeof want === "string") {
        assert.equal(got.word, want, what);
        assert.deepEqual(got.notes, notes, what);
      }
      else assert.deepEqual(got.problem, { key: want[0], text: want[1] }, what);
    }
  });

  it("shows the ratio to six significant digits, or exactly where it is a short decimal", () => {
    for (const [kind, texts, ratio] of [
      ["divider", { vin: "12", vout: "3.3" }, "2.63636"], ["regulator", { vref: "0.8", vout: "3.3" }, "3.125"],
      ["divider", { vin: "3.3", vout: "2.5" }, "0.32"], ["noninverting", { gain: "1.0000005" }, "5.0e-7"],
      ["divider", { vin: "1.0000001", vout: "1" }, "1.0e-7"], ["divider", { vin: "10", vout: "3" }, "2.33333"],
    ]) assert.equal(circuits.ask({ kind, texts }).ratio, ratio, JSON.stringify(texts));
  });

  it("names the fields still empty, with the defaults of the adjustable regulator filled", () => {
    assert.deepEqual(circuits.ask({ kind: "divider", texts: {} }).missing, ["Vin", "Vout"]);
    assert.deepEqual(circuits.ask({ kind: "adjustable", texts: { vout: "5" } }).missing, ["Vref"]);
    assert.deepEqual(circuits.ask({ kind: "adjustable", texts: { vref: "1.25", vout: "5", iadj: "" } }).missing, ["Iadj typical"]);
  });
});

describe("the line under the core's message", () => {
  it("says in the circuit's terms why the ratio lies outside the core's range", () => {
    for (const [kind, status, text] of [
      ["divider", 6, "The ratio R1 / R2 = Vin / Vout \u2212 1 comes out below 1.0e-8: Vout lies too close to Vin."],
      ["divider", 5, "The ratio R1 / R2 = Vin / Vout \u2212 1 comes out at 1.0e8 or above: Vout is too small beside Vin."],
      ["regulator", 6, "The ratio R1 / R2 = Vout / Vref \u2212 1 comes out below 1.0e-8: Vout lies too close to Vref."],
      ["noninverting", 5, "The ratio Rf / Rg = G \u2212 1 comes out at 1.0e8 or above: G is too large."],
      ["inverting", 6, "The ratio Rf / Rin = |G| comes out below 1.0e-8: |G| is too small."],
      ["inverting", 3, ""], ["divider", 0, ""],
    ]) assert.equal(circuits.outside(kind, status), text, `${kind} ${status}`);
  });
});

describe("the parts a row is read as", () => {
  // num, den as printed; R2's decade; R1 and R2 as text and as codes.
  const cases = [
    ["24", "9.1", 3, "24 kΩ", "24k", "9.1 kΩ", "9k1"],
    ["24", "9.1", 4, "240 kΩ", "240k", "91 kΩ", "91k"],
    ["24", "9.1", 5, "2.4 MΩ", "2M4", "910 kΩ", "910k"],
    ["7.5", "15", 4, "7.5 kΩ", "7k5", "15 kΩ", "15k"],
    ["100", "1", 4, "1 MΩ", "1M", "10 kΩ", "10k"],
    ["100", "1", 5, "10 MΩ", "10M", "100 kΩ", "100k"],
    ["1", "1", 3, "1 kΩ", "1k", "1 kΩ", "1k"],
    // Binary multiplication would leave dust in each of these.
    ["13.7", "5.23", 4, "137 kΩ", "137k", "52.3 kΩ", "52k3"],
    ["1.13", "1.62", 4, "11.3 kΩ", "11k3", "16.2 kΩ", "16k2"],
    ["2.26", "1.1", 5, "226 kΩ", "226k", "110 kΩ", "110k"],
    // The core prints large and small values in exponent form.
    ["2.4e+06", "1.1", 4, "24 GΩ", "24G", "11 kΩ", "11k"],
    ["4.7", "1e+07", 4, "4.7 mΩ", "R0047", "10 kΩ", "10k"],
    ["4.7", "1.2e+04", 3, "470 mΩ", "R47", "1.2 kΩ", "1k2"],
    ["0.91", "10", 4, "910 Ω", "910R", "10 kΩ", "10k"],
    ["0.91", "100", 4, "91 Ω", "91R", "10 kΩ", "10k"],
    ["4.7", "1e+03", 3, "4.7 Ω", "4R7", "1 kΩ", "1k"],
    ["5", "1", 3, "5 kΩ", "5k", "1 kΩ", "1k"],
    ["3.3e+07", "1", 5, "3.3 TΩ", "3T3", "100 kΩ", "100k"],
  ];
  it("puts R2 in the chosen decade and R1 beside it by the same factor", () => {
    for (const [num, den, d, r1, c1, r2, c2] of cases) {
      const r = circuits.row("inverting", { gain: 1 }, num, den, { by: "Rin", exp: d });
      const what = `${num} / ${den} at 1e${d}`;
      assert.deepEqual(r.parts.map((p) => [p.text, p.code]), [[r1, c1], [r2, c2]], what);
      const [p1, p2] = r.parts;
      assert.ok(p2.ohms >= 10 ** d && p2.ohms < 10 ** (d + 1), what);
      assert.equal(coded(p1.code), p1.ohms, what);
      assert.equal(coded(p2.code), p2.ohms, what);
      close(p1.ohms / p2.ohms, Number(num) / Number(den), what);
    }
  });

  it("puts R2 in 10 kΩ unless told otherwise, the adjustable regulator's R1 in 100 Ω", () => {
    assert.deepEqual({ ...circuits.sizing("divider") }, { by: "R2", exp: 4 });
    assert.deepEqual({ ...circuits.sizing("adjustable") }, { by: "R1", exp: 2 });
    assert.deepEqual([...circuits.decades], [2, 3, 4, 5, 6]);
    const r = circuits.row("divider", { vin: 12, vout: 3.3 }, "24", "9.1");
    assert.deepEqual(r.parts.map((p) => p.text), ["240 kΩ", "91 kΩ"]);
    // The core's num is R2 there, its den R1: 1.25 V to 5 V, 3 / 1.
    const a = circuits.row("adjustable", { vref: 1.25, vout: 5, iadj: 5e-5, iadjmax: 1e-4 }, "3.9", "1.3");
    assert.deepEqual(a.parts.map((p) => p.text), ["130 Ω", "390 Ω"]);
  });
});

describe("figures", () => {
  it("keep four significant digits, with a prefix by thousands where there is a unit", () => {
    for (const [x, unit, text] of [
      [3.299093655589124, "V", "3.299 V"], [3.3000000000000003, "V", "3.300 V"],
      [0.00036253776435045317, "A", "362.5 µA"], [6598.187311178248, "Ω", "6.598 kΩ"],
      [999.96, "V", "1.000 kV"], [1.5e-7, "V", "150.0 nV"], [12, "V", "12.00 V"],
      [101, "", "101.0"], [2, "", "2.000"], [12345, "", "12350"], [1.5e-7, "", "1.500e-7"],
    ]) assert.equal(circuits.figure(x, unit), text, String(x));
  });

  it("give errors as signed percents, and the double's last bits as none", () => {
    for (const [e, text] of [
      [0.001292, "+0.1292 %"], [-0.002347, "\u22120.2347 %"], [0, "+0.0000 %"],
      [2.2e-16, "+0.0000 %"], [-2.2e-16, "+0.0000 %"], [-3e-9, "\u22120.0000 %"],
      [2.636361927273531, "+263.6362 %"],
    ]) assert.equal(circuits.percent(e), text, String(e));
  });
});

// The rows of the typical circuits as the core gives them, in the
// circuit's terms (R2 in 10 kΩ): R1, R2, what they give, its error.
// Where the first rows tie (all exact), only how many they are and what
// each gives is fixed, not their order.
const typical = [
  { kind: "divider", inputs: { vin: "12", vout: "3.3" }, words: [], rows: [
    ["240k", "91k", "3.299 V", "\u22120.0275 %", "36.25 µA", "65.98 kΩ"],
    ["180k", "68k", "3.290 V", "\u22120.2933 %", "48.39 µA", "49.35 kΩ"],
    ["47k", "18k", "3.323 V", "+0.6993 %", "184.6 µA", "13.02 kΩ"]] },
  // E96's best pair gives a worse Vout than E24's.
  { kind: "divider", inputs: { vin: "12", vout: "3.3" }, words: ["-e96"], rows: [
    ["137k", "52k3", "3.315 V", "+0.4658 %", "63.39 µA", "37.85 kΩ"],
    ["30k9", "11k8", "3.316 V", "+0.4897 %", "281.0 µA", "8.539 kΩ"]] },
  // The divider's error is of the other sign than the ratio's, and not
  // the same size for both signs: it need not rise down the table.
  { kind: "divider", inputs: { vin: "5", vout: "1.8" }, words: [], rows: [
    ["110k", "62k", "1.802 V", "+0.1292 %", "29.07 µA", "39.65 kΩ"],
    ["39k", "22k", "1.803 V", "+0.1821 %", "81.97 µA", "14.07 kΩ"],
    ["91k", "51k", "1.796 V", "\u22120.2347 %", "35.21 µA", "32.68 kΩ"],
    ["100k", "56k", "1.795 V", "\u22120.2849 %", "32.05 µA", "35.90 kΩ"]] },
  { kind: "regulator", inputs: { vref: "0.8", vout: "3.3" }, words: [], rows: [
    ["75k", "24k", "3.300 V", "+0.0000 %"],
    ["47k", "15k", "3.307 V", "+0.2020 %"],
    ["160k", "51k", "3.310 V", "+0.2971 %"]] },
  { kind: "regulator", inputs: { vref: "0.8", vout: "1.2" }, words: [], exact: [6, "1.200 V"], rows: [
    ["9k1", "18k", "1.204 V", "+0.3704 %"],
    ["5k6", "11k", "1.207 V", "+0.6061 %"]] },
  { kind: "noninverting", inputs: { gain: "2" }, words: [], exact: [12, "2.000"], rows: [] },
  { kind: "noninverting", inputs: { gain: "10" }, words: [], exact: [2, "10.00"], rows: [
    ["820k", "91k", "10.01", "+0.1099 %"],
    ["560k", "62k", "10.03", "+0.3226 %"]] },
  { kind: "noninverting", inputs: { gain: "101" }, words: [], exact: [12, "101.0"], rows: [] },
  { kind: "inverting", inputs: { gain: "4.7" }, words: [], rows: [
    ["47k", "10k", "4.700", "+0.0000 %"],
    ["240k", "51k", "4.706", "+0.1252 %"],
    ["75k", "16k", "4.688", "\u22120.2660 %"]] },
];

describe("typical circuits", () => {
  for (const t of typical) {
    it(`${t.kind} ${JSON.stringify(t.inputs)} ${t.words.join(" ")}`, () => {
      const asked = circuits.ask({ kind: t.kind, texts: t.inputs });
      const got = rows([...t.words, asked.word]).map(([, num, den]) => {
        const r = circuits.row(t.kind, asked.inputs, num, den);
        const cells = [...r.parts.map((p) => p.code), r.text, r.errortext];
        return r.rout ? cells.concat([r.current.text, r.rout.text]) : cells;
      });
      const [exact, target] = t.exact ?? [0, ""];
      for (const r of got.slice(0, exact)) {
        assert.equal(r[2], target, r.join(" "));
        assert.equal(r[3], "+0.0000 %", r.join(" "));
      }
      assert.deepEqual(got.slice(exact, exact + t.rows.length), t.rows);
    });
  }
});

// Circuits over the range, in each series, with -all: every row, in the
// circuit's terms, against the same formula worked out from num and den.
const formula = {
  divider: (c, num, den) => c.vin * den / (num + den),
  regulator: (c, num, den) => c.vref * (1 + num / den),
  // num is R2, den R1; R1 in the decade below R2's there, num / den the same.
  adjustable: (c, num, den, r2) => c.vref * (1 + num / den) + c.iadj * r2,
  noninverting: (c, num, den) => 1 + num / den,
  inverting: (c, num, den) => num / den,
};
const table = [
  ["divider", { vin: 12, vout: 3.3 }], ["divider", { vin: 5, vout: 1.8 }],
  ["divider", { vin: 24, vout: 0.6 }], ["divider", { vin: 3.3, vout: 3.2 }],
  ["divider", { vin: 400, vout: 0.005 }], ["divider", { vin: 1.0001, vout: 1 }],
  ["regulator", { vref: 0.8, vout: 3.3 }], ["regulator", { vref: 1.25, vout: 15 }],
  ["adjustable", { vref: 1.25, vout: 3.3 }], ["adjustable", { vref: 1.25, vout: 12, iadj: 1e-4, iadjmax: 2e-4 }],
  ["regulator", { vref: 0.6, vout: 0.65 }], ["regulator", { vref: 2.5, vout: 1e6 }],
  ["noninverting", { gain: 2 }], ["noninverting", { gain: 11.5 }],
  ["noninverting", { gain: 1.02 }], ["noninverting", { gain: 4e5 }],
  ["inverting", { gain: 4.7 }], ["inverting", { gain: 0.033 }],
  ["inverting", { gain: 2e-6 }], ["inverting", { gain: 7.5e6 }],
];

describe("every row of a table of circuits", () => {
  it("gives what the circuit's formula gives for its num and den", () => {
    let count = 0;
    for (const [kind, inputs] of table) {
      const asked = circuits.ask({ kind, texts: Object.fromEntries(Object.entries(inputs).map(([k, v]) => [k, String(v)])) });
      const word = asked.word;
      const c = asked.inputs;
      for (const series of [[], ["-e96"], ["-mix"]]) {
        for (const [, num, den, , , parallel] of rows([...series, "-all", word])) {
          for (const d of circuits.decades) {
            const what = `${kind} ${JSON.stringify(inputs)} ${series} ${num} / ${den} at 1e${d}`;
            const k = circuits.kinds[kind];
            const r = circuits.row(kind, c, num, den, { by: k.den, exp: d });
            const ohms = Object.fromEntries(k.parts.map((x, i) => [x, coded(r.parts[i].code)]));
            const exact = formula[kind](c, Number(num), Number(den), ohms.R2);
            close(reading(r.text), exact, what);
            close(r.value, exact, what);
            const target = c[k.target];
            const error = (exact / target - 1) * 100;
            const shown = Number(r.errortext.replace("\u2212", "-").replace(" %", ""));
            assert.ok(Math.abs(shown - error) <= 0.0001, `${what}: ${r.errortext} for ${error} %`);
            if (kind === "divider") {
              const [r1, r2] = r.parts.map((p) => coded(p.code));
              close(reading(r.current.text), c.vin / (r1 + r2), what);
              // The output resistance is the report's parallel value scaled.
              close(reading(r.rout.text), Number(parallel) * r2 / Number(den), what);
            }
            ++count;
          }
        }
      }
    }
    assert.ok(count > 1500, `${count} rows`);
  });
});

// The word against the exact rational worked out apart from the page,
// over 1- to 4-digit decimals such as a person types.
describe("the ratio word, against exact arithmetic", () => {
  it("is the double nearest the ratio of the decimals typed, for the issue's cases and a sweep", () => {
    const digits = (i) => {
      const n = 1 + (i * 7919) % 9999;
      const s = String(n);
      const at = i % (s.length + 1);
      return at === s.length ? s : s.slice(0, at) + "." + s.slice(at) || s;
    };
    const cases = [["regulator", { vref: "0.8", vout: "3.3" }], ["divider", { vin: "3.3", vout: "2.5" }],
      ["regulator", { vref: "0.8", vout: "1.2" }], ["divider", { vin: "12", vout: "3.3" }],
      ["adjustable", { vref: "1.25", vout: "5" }]];
    const kinds = ["divider", "regulator", "adjustable", "noninverting", "inverting"];
    for (let i = 0; cases.length < 1005; ++i) {
      const kind = kinds[i % 5];
      const [a, b] = [digits(i), digits(i * 31 + 17)].map((t) => t.replace(/^\./, "0."));
      const [lo, hi] = Number(a) < Number(b) ? [a, b] : [b, a];
      if (Number(lo) === Number(hi) || Number(lo) === 0) continue;
      cases.push(kind === "divider" ? [kind, { vin: hi, vout: lo }] : kind === "noninverting" ? [kind, { gain: hi }]
        : kind === "inverting" ? [kind, { gain: lo }] : [kind, { vref: lo, vout: hi }]);
    }
    for (const [kind, texts] of cases) {
      const want = O.ratio(kind, texts);
      if (kind === "noninverting" && Number(texts.gain) <= 1) continue;
      assert.equal(circuits.ask({ kind, texts }).word, want.word, `${kind} ${JSON.stringify(texts)}`);
    }
  });
});

// Every figure of a row against the same worked out apart from the page,
// for every circuit, series, way of sizing and a few tolerances.
const lower = (p) => Object.fromEntries(Object.entries(p).map(([k, v]) => [k.toLowerCase(), v]));
const near = (a, b, what) => assert.ok(Math.abs(a - b) <= 1e-9 * Math.abs(b), `${what}: ${a} for ${b}`);
describe("each row's parts, band, current, Rout and Iadj's share", () => {
  const circuitsof = [
    ["divider", { vin: "12", vout: "3.3" }], ["divider", { vin: "5", vout: "1.8" }],
    ["regulator", { vref: "0.8", vout: "3.3" }], ["regulator", { vref: "1.25", vout: "15" }],
    ["adjustable", { vref: "1.25", vout: "5" }], ["adjustable", { vref: "1.25", vout: "3.3", iadj: "100uA", iadjmax: "200uA" }],
    ["noninverting", { gain: "20dB" }], ["noninverting", { gain: "11.5" }], ["inverting", { gain: "4.7" }], ["inverting", { gain: "0.033" }],
  ];
  const targets = { current: [1e-4, 1e-2, 3.3e-5], total: [120e3, 500, 2.2e6], rout: [10e3, 47], pair: [1e-4, 5e-3] };
  it("are what the circuit's formulas give from the parts shown", () => {
    let count = 0;
    for (const [kind, texts] of circuitsof) {
      const asked = circuits.ask({ kind, texts });
      const c = asked.inputs;
      const k = circuits.kinds[kind];
      const sizes = [];
      for (const [by] of circuits.sizes(kind)) {
        if (circuits.target(kind, by)) for (const t of targets[by]) sizes.push([{ by, number: t }, by === "pair" ? { current: t }
          : by === "current" ? { current: t } : { [by]: t }]);
        else for (const d of circuits.decades) sizes.push([{ by, exp: d }, { decade: 10 ** d, part: by.toLowerCase() }]);
      }
      for (const series of [[], ["-e96"], ["-mix"]]) {
        const body = rows([...series, asked.word]);
        for (const [size, by] of sizes) {
          for (const tol of [{ parts: 0.01, vref: 0 }, { parts: 0.001, vref: 0.02 }, { parts: 0.05, vref: 0.01 }]) {
            for (const [, num, den] of body.slice(0, 4)) {
              const what = `${kind} ${JSON.stringify(texts)} ${series} ${num} / ${den} ${JSON.stringify(size)} ${tol.parts}`;
              const r = circuits.row(kind, c, num, den, size, tol);
              const parts = lower(Object.fromEntries(k.parts.map((x, i) => [x, r.parts[i].ohms])));
              const sized = O.size(kind, { num, den }, by, { vin: c.vin, vref: c.vref });
              for (const x in parts) near(parts[x], sized.parts[x], what + " " + x);
              const inputs = { ...c };
              const a = O.achieved(kind, parts, inputs);
              near(Math.abs(r.value), Math.abs(a.value), what);
              const b = O.band(kind, parts, inputs, { r: tol.parts * 100, vref: tol.vref * 100, iadjMax: c.iadjmax });
              near(Math.min(Math.abs(b.low), Math.abs(b.high)), r.band.lo, what + " band");
              near(Math.max(Math.abs(b.low), Math.abs(b.high)), r.band.hi, what + " band");
              near(r.band.errors[0] * 100, b.errLow, what + " band's error");
              near(r.band.errors[1] * 100, b.errHigh, what + " band's error");
              const i = O.current(kind, parts, inputs);
              if (i !== null) near(r.current.value, i, what + " current");
              if (kind === "divider") near(r.rout.value, O.rout(parts), what + " Rout");
              if (kind === "adjustable") near(r.iadj.value / r.value * 100, O.iadjShare(parts, inputs), what + " Iadj");
              ++count;
            }
          }
        }
      }
    }
    assert.ok(count > 2000, `${count} rows`);
  });

  it("gives 12 V to 3.3 V's first E24 row at 1 % the band 3.251–3.347 V, −1.47 %…+1.43 %", () => {
    const asked = circuits.ask({ kind: "divider", texts: { vin: "12", vout: "3.3" } });
    const r = circuits.row("divider", asked.inputs, "24", "9.1");
    assert.deepEqual([r.parts.map((p) => p.text), r.band.text, r.band.errortext],
      [["240 kΩ", "91 kΩ"], "3.251–3.347 V", "\u22121.47\u2026+1.43 %"]);
  });

  it("sizes a divider from 12 V at 100 µA near 120 kΩ, one from 5 V at 10 mA near 500 Ω, an adjustable regulator from 100 Ω in the 240 Ω class", () => {
    const r = (texts, size) => {
      const a = circuits.ask({ kind: "divider", texts });
      const [, num, den] = rows([a.word])[0];
      const p = circuits.row("divider", a.inputs, num, den, size).parts;
      return p[0].ohms + p[1].ohms;
    };
    const t1 = r({ vin: "12", vout: "3.3" }, { by: "current", number: 1e-4 });
    assert.ok(t1 > 120e3 / Math.sqrt(10) && t1 < 120e3 * Math.sqrt(10), String(t1));
    const t2 = r({ vin: "5", vout: "2.5" }, { by: "current", number: 1e-2 });
    assert.ok(t2 > 500 / Math.sqrt(10) && t2 < 500 * Math.sqrt(10), String(t2));
    const a = circuits.ask({ kind: "adjustable", texts: { vref: "1.25", vout: "5" } });
    const first = rows([a.word]).map(([, num, den]) => circuits.row("adjustable", a.inputs, num, den).parts[0].ohms);
    assert.ok(first.every((o) => o >= 100 && o < 1000), String(first));
  });
});

describe("a circuit in the address", () => {
  const tol = { parts: 0.01, vref: 0 };
  const R2 = (exp) => ({ by: "R2", exp });
  const divider = { kind: "divider", texts: { vin: "12", vout: "3V3" }, size: R2(4), codes: false, tol };
  it("is written as words of its own, defaults left out", () => {
    for (const [s, words] of [
      [divider, ["circuit=divider", "vin=12", "vout=3V3"]],
      [{ ...divider, texts: { vin: "1&2", vout: "=#" }, size: R2(3), codes: true },
        ["circuit=divider", "vin=1%262", "vout=%3D%23", "size=R2:1k", "parts=code"]],
      [{ ...divider, size: { by: "current", text: "100µA" }, tol: { parts: 0.001, vref: 0 } },
        ["circuit=divider", "vin=12", "vout=3V3", "size=current:100%C2%B5A", "tol=0.1"]],
      [{ kind: "inverting", texts: { gain: "4.7", vin: "12" }, size: { by: "Rf", exp: 6 }, codes: false, tol },
        ["circuit=inverting", "gain=4.7", "size=Rf:1M"]],
      [{ kind: "adjustable", texts: { vref: "1.25", vout: "5", iadj: "50\u00b5A", iadjmax: "200uA" },
        size: { by: "R1", exp: 2 }, codes: false, tol: { parts: 0.01, vref: 0.02 } },
      ["circuit=adjustable", "vref=1.25", "vout=5", "iadjmax=200uA", "vreftol=2"]],
      [{ kind: "regulator", texts: {}, size: R2(4), codes: false, tol: { parts: 0.01, vref: 0.01 } },
        ["circuit=regulator", "vref=", "vout="]],
      // A reference's tolerance unless chosen is the common part's.
      [{ kind: "regulator", texts: {}, size: R2(4), codes: false, tol },
        ["circuit=regulator", "vref=", "vout=", "vreftol=0"]],
    ]) assert.deepEqual([...address.circuitwords(s)], words, JSON.stringify(s));
  });

  it("is read back ahead of the command line's words, and only there, older addresses' r2 too", () => {
    const none = (hash) => [hash, null, hash];
    for (const [hash, circuit, rest] of [
      ["#circuit=divider&vin=12&vout=3V3&-e96&2.6363636363636367", divider, "#-e96&2.6363636363636367"],
      ["#circuit=divider&vin=1%262&vout=%3D%23&r2=1k&parts=code",
        { ...divider, texts: { vin: "1&2", vout: "=#" }, size: R2(3), codes: true }, "#"],
      ["#circuit=divider&vin=12&vout=3V3&r2=100k", { ...divider, size: R2(5) }, "#"],
      ["#circuit=divider&vin=12&vout=3V3&size=rout:10k&tol=5", { ...divider, size: { by: "rout", text: "10k" },
        tol: { parts: 0.05, vref: 0 } }, "#"],
      ["#circuit=divider&vin=12&vout=3V3&size=Rg:1k&tol=3", divider, "#"],
      ["#circuit=noninverting&gain=%E0%A4%A&r2=9k&1.0",
        { kind: "noninverting", texts: { gain: "%E0%A4%A" }, size: { by: "Rg", exp: 4 }, codes: false, tol }, "#1.0"],
      ["#circuit=inverting&circuit=divider&gain=2",
        { kind: "inverting", texts: {}, size: { by: "Rin", exp: 4 }, codes: false, tol }, "#circuit=divider&gain=2"],
      ["#circuit=adjustable&vref=1.25&vout=5", { kind: "adjustable", texts: { vref: "1.25", vout: "5" },
        size: { by: "R1", exp: 2 }, codes: false, tol: { parts: 0.01, vref: 0.04 } }, "#"],
      // An older address keeps its meaning: r2= is R2's decade where the
      // circuit has an R2, and no sizing of an amplifier's.
      ["#circuit=noninverting&gain=10&r2=1k", { kind: "noninverting", texts: { gain: "10" },
        size: { by: "Rg", exp: 4 }, codes: false, tol }, "#"],
      ["#circuit=inverting&gain=10&r2=1k", { kind: "inverting", texts: { gain: "10" },
        size: { by: "Rin", exp: 4 }, codes: false, tol }, "#"],
      ["#circuit=regulator&vref=0.8&vout=3.3&r2=1k", { kind: "regulator", texts: { vref: "0.8", vout: "3.3" },
        size: R2(3), codes: false, tol: { parts: 0.01, vref: 0.01 } }, "#"],
      none("#circuit=nope&vin=1&1.0"), none("#vin=12&circuit=divider"),
      none("#-e96&circuit=divider"), none("#circuit%3Ddivider"), none("#"), none(""),
      none("#circuit=toString"), none("#javascript:window.__pwned=1"),
    ]) {
      const got = address.fromaddress(hash);
      assert.deepEqual(got.circuit && { ...got.circuit, texts: { ...got.circuit.texts } }, circuit, hash);
      assert.equal(got.rest, rest || "#", hash);
    }
  });
});

// The circuits' examples in the README (a table row: what you enter, the
// command line, the first row) and in the manual (a sentence "what you
// enter: valfit WORD; the first row."), each as the page gives it.
function examples() {
  const found = [];
  const readme = readFileSync(new URL("../../README.md", import.meta.url), "utf8");
  for (const line of readme.split("\n")) {
    const cells = line.split(/(?<!\\)\|/).map((c) => c.trim().replace(/\\\|/g, "|"));
    const m = cells.length === 7 && /^`valfit (\S+)`$/.exec(cells[4]);
    if (m) found.push({ doc: "README", inputs: cells[3], word: m[1], row: cells[5] });
  }
  const man = manual();
  // The text of each paragraph, its lines joined; requests end one.
  const paragraphs = man.split(/\n(?:\.[^\n]*\n)+/).map((p) => p.replace(/\n/g, " "));
  for (const p of paragraphs) {
    const m = /: valfit (\S+); (.+)\.$/.exec(p);
    if (!m) continue;
    const before = p.slice(0, m.index);
    found.push({ doc: "manual", inputs: before.slice(before.lastIndexOf(". ") + 1).trim(),
      word: m[1], row: m[2] });
  }
  return found;
}

// The page's first row for a circuit asked: the design search's, over E24.
function designfirst(kind, a) {
  const d = core.design(circuits.request(kind, a.decimals, a.size, circuits.tolerance(kind), "E24", 1));
  return circuits.designed(kind, a.inputs, d.rows[0], Number(a.word));
}

describe("the documents' sizing and band", () => {
  it("are what the page gives for them, in the README and in the manual", () => {
    const first = (kind, texts, size) => designfirst(kind, circuits.ask({ kind, texts, size }));
    const s = first("divider", { vin: "5", vout: "1.8" }, { by: "current", text: "1mA" });
    const b = first("divider", { vin: "12", vout: "3.3" });
    const sentences = [
      `Vin 5, Vout 1.8, sized by the current at Vin, 1 mA: R1 ${s.parts[0].text}, R2 ${s.parts[1].text}, ${s.current.text} at Vin.`,
      `Vin 12, Vout 3.3, parts at 1 %: R1 ${b.parts[0].text}, R2 ${b.parts[1].text} give ${b.band.text}, ${b.band.errortext}.`,
    ];
    // The limits': an ADC's divider, and the adjustable regulator's R1
    // fixed, as the page asks the design search for them.
    const limited = (kind, texts, limits, power, n) => {
      const a = circuits.ask({ kind, texts, limits, power });
      const d = core.design(circuits.request(kind, a.decimals, a.size, circuits.tolerance(kind), "E24", n, a.limits, a.power));
      return d.rows.map((r) => circuits.designed(kind, a.inputs, r, Number(a.word)));
    };
    const [adc] = limited("divider", { vin: "24", vout: "3" }, { routhi: "10k", leakage: "1\u00b5A" }, "0.25", 1);
    const fixed = limited("adjustable", { vref: "1.25", vout: "5" }, { part0: "240" }, "", 2);
    sentences.push(`Vin 24, Vout 3, Rout at most 10 k\u03a9, 1 \u00b5A of leakage, 1/4 W parts: R1 ${adc.parts[0].text}, ` +
      `R2 ${adc.parts[1].text}, Vout ${adc.text}, ${adc.power.text.replace(" \u00b7 ", " and ")}, leakage error ${adc.leakage.text}.`,
    `The adjustable regulator with R1 fixed at 240 \u03a9: R2 ${fixed[0].parts[1].text} gives ${fixed[0].text}, ` +
      `${fixed[1].parts[1].text} gives ${fixed[1].text}.`);
    // A third part: the feedback pin's worked example, and the designs
    // that tie with its first row, from every design of three parts.
    const third = (t) => {
      const a = circuits.ask({ kind: "regulator", texts: { vref: "0.6", vout: "3.3" }, size: { by: "pair", text: "60\u00b5A" } });
      const d = core.design(circuits.request("regulator", a.decimals, a.size, { parts: 0.01, vref: 0 }, "E24", 1, {}, "", t));
      return circuits.designed("regulator", a.inputs, d.rows[0], Number(a.word));
    };
    const [pair, three] = [third(false), third(true)];
    const ties = O.thirds("regulator", { vref: "0.6", vout: "3.3" }).rows
      .filter((d) => d.exact.n === 0n && d.other === 10000000n && d.leg === 0 && d.how === "series")
      .map((d) => d.values.map((v) => Number(v) / 1e6 + " k").join(" + ")).filter((t) => !three.parts[0].text.endsWith(t));
    assert.equal(ties.length, 3, ties.join());
    sentences.push(`Vref 0.6, Vout 3.3, sized by the pair's current, 60 \u00b5A, Vref \u00b10 %: the best pair, ` +
      `R1 ${pair.parts[0].text}, R2 ${pair.parts[1].text}, gives ${pair.text} (${pair.errortext}); with a third part, ` +
      `${three.parts[0].text}, R2 ${three.parts[1].text} give ${three.text} (${three.errortext}), ${three.band.text} at 1 %, ` +
      `as do ${ties.slice(0, -1).join(", ")} and ${ties.at(-1)}.`);
    const readme = readFileSync(new URL("../../README.md", import.meta.url), "utf8").replace(/\n/g, " ");
    const man = manual().replace(/\n(?:\.[^\n]*\n)*/g, " ");
    for (const t of sentences) {
      assert.ok(readme.includes(t), `README: ${t}`);
      // The manual spells the band's ends out: "−1.47 % to +1.43 %".
      const spelled = t.replace(/(\d)\u2026/, "$1 % to ");
      assert.ok(man.includes(spelled), `manual: ${spelled}`);
    }
  });
});

describe("the documents' circuits", () => {
  it("are what the page gives for them", () => {
    const seen = { README: new Set(), manual: new Set() };
    for (const e of examples()) {
      const what = `${e.doc}: ${e.inputs}`;
      const inputs = Object.fromEntries(e.inputs.split(", ").map((x) => [x.slice(0, x.lastIndexOf(" ")), x.slice(x.lastIndexOf(" ") + 1)]));
      const kind = Object.keys(circuits.kinds).find((k) => circuits.kinds[k].inputs
        .map((i) => i.label).join() === Object.keys(inputs).join());
      assert.ok(kind, what);
      const k = circuits.kinds[kind];
      const asked = circuits.ask({ kind, texts: Object.fromEntries(k.inputs.map((i) => [i.key, inputs[i.label]])) });
      const c = asked.inputs;
      assert.equal(asked.word, e.word, what);
      const r = designfirst(kind, asked);
      const target = k.inputs.find((i) => i.key === k.target).label;
      let row = `${k.parts[0]} ${r.parts[0].text}, ${k.parts[1]} ${r.parts[1].text}: ` +
        `${target} ${r.text} (${r.errortext})`;
      if (r.rout) row += `, ${r.current.text} at Vin, ${r.rout.text} out`;
      assert.equal(e.row, row, what);
      seen[e.doc].add(kind);
    }
    for (const doc in seen) assert.equal(seen[doc].size, 5, `${doc}: one example of each circuit`);
  });
});

// The design search of the page's core, asked as the page asks it (its
// request from the circuit's fields), against every pair of the series
// worked out apart from it (circuitoracle.mjs's designs), exactly: each
// row a pair of the series within every limit, the rows in the order of
// the size of their errors with no better design left out (and, where
// the ratio alone sets the figure, no ratio twice), each figure the
// double nearest the exact one.
//   texts      the fields as typed; size the sizing (default the circuit's)
//   series     the core's word; limits the request's words of the limits
//   oracle     the same limits as designs takes them
//   first      the first rows' parts (ohms) and texts, where the worked
//              examples give them
const designcases = [
  { kind: "adjustable", texts: { vref: "1.25", vout: "5" }, series: "E24", oracle: { part: [["100", "999.999"]] },
    first: [[510, 1500, "5.001 V", "+0.0294 %"]] },
  { kind: "adjustable", texts: { vref: "1.25", vout: "5" }, series: "E96", oracle: { part: [["100", "999.999"]] },
    first: [[576, 1690, null, "+0.0407 %"]] },
  { kind: "adjustable", texts: { vref: "1.25", vout: "5" }, series: "E24", limits: { currentlo: "0.0035" },
    oracle: { part: [["100", "999.999"]], current: ["0.0035", null] }, first: [[100, 300, null, "+0.3000 %"]] },
  { kind: "adjustable", texts: { vref: "1.25", vout: "5" }, series: "E96", limits: { currentlo: "0.0035" },
    oracle: { part: [["100", "999.999"]], current: ["0.0035", null] }, first: [[316, 931, null, "\u22120.4139 %"]] },
  { kind: "adjustable", texts: { vref: "1.25", vout: "5" }, series: "E24", limits: { part0: "240" },
    oracle: { part: [["240", "240"]] }, first: [[240, 680, "4.826 V"], [240, 750, "5.194 V"]] },
  { kind: "divider", texts: { vin: "24", vout: "3" }, size: { by: "rout", text: "1k" }, series: "E24",
    limits: { routhi: "10000", leakage: "1e-6", power: "0.25" },
    oracle: { rout: [null, "10000"], power: "0.25" }, inputs: { leakage: "1e-6" }, first: [[9100, 1300, "3.000 V", "+0.0000 %"]] },
  { kind: "divider", texts: { vin: "12", vout: "3.3" }, series: "E3", oracle: {} },
  { kind: "divider", texts: { vin: "12", vout: "3.3" }, series: "E6", size: { by: "current", text: "100\u00b5A" },
    limits: { totalhi: "200000" }, oracle: { total: [null, "200000"] } },
  { kind: "divider", texts: { vin: "5", vout: "1.8" }, series: "E48", limits: { rload: "100000" },
    oracle: {}, inputs: { rload: "100000" } },
  { kind: "regulator", texts: { vref: "0.8", vout: "3.3" }, series: "E12", size: { by: "pair", text: "100\u00b5A" },
    limits: { currentlo: "0.00005", currenthi: "0.0002", power: "0.0625" },
    oracle: { current: ["0.00005", "0.0002"], power: "0.0625" } },
  { kind: "noninverting", texts: { gain: "11" }, series: "E192", size: { by: "Rg", exp: 3 }, limits: { low: "3", high: "4" },
    oracle: { low: 3, high: 4 } },
  { kind: "noninverting", texts: { gain: "20" }, series: "mix", limits: { part1: "10000" },
    oracle: { part: [null, ["10000", "10000"]] } },
  { kind: "inverting", texts: { gain: "4.7" }, series: "E12", size: { by: "Rin", exp: 3 },
    limits: { routlo: "500", routhi: "5000" }, oracle: { rout: ["500", "5000"] } },
];

describe("the design search, against every pair", () => {
  it("gives the best designs within the limits, in order, with the figures exact", () => {
    for (const t of designcases) {
      const what = `${t.kind} ${JSON.stringify(t.texts)} ${t.series} ${JSON.stringify(t.limits ?? {})}`;
      const asked = circuits.ask({ kind: t.kind, texts: t.texts, size: t.size });
      const tol = circuits.tolerance(t.kind);
      const request = { ...circuits.request(t.kind, asked.decimals, asked.size, tol, t.series, 10), ...t.limits };
      const got = core.design(request);
      assert.equal(got.code, "ok", what);
      // Where the values set the figure, a part's decade holds that part.
      const k = circuits.kinds[t.kind];
      const at = asked.size.exp === undefined || !(t.kind === "adjustable" || t.inputs?.rload) ? -1
        : k.parts.indexOf(asked.size.by);
      const decade = [String(10 ** asked.size.exp), String(10 ** (asked.size.exp + 1) - 0.001)];
      const part = [0, 1].map((i) => t.oracle.part?.[i] ?? (i === at ? decade : null));
      const all = O.designs(t.kind, { ...t.texts, ...t.inputs, iadj: t.kind === "adjustable" ? "50e-6" : undefined },
        { series: t.series, ...t.oracle, part });
      const best = O.distinct(all);
      assert.equal(got.rows.length, Math.min(10, best.length), what);
      const bypair = new Map(all.map((d) => [d.parts.join("/"), d]));
      const ratios = new Set();
      got.rows.forEach((r, i) => {
        const d = bypair.get(r.parts.join("/"));
        assert.ok(d, `${what}: row ${i} ${r.parts} is a pair of the series within the limits`);
        const size = (x) => (x.exact.n < 0n ? -x.exact.n : x.exact.n) * best[i].exact.d;
        assert.equal(size(d), (best[i].exact.n < 0n ? -best[i].exact.n : best[i].exact.n) * d.exact.d,
          `${what}: row ${i}'s error is the ${i}th best`);
        for (const f of ["value", "error", "current", "total", "rout", "leakage"])
          assert.ok(Math.abs(r[f] - d[f]) <= 1e-12 * Math.abs(d[f]), `${what}: row ${i} ${f} ${r[f]} for ${d[f]}`);
        r.power.forEach((p, j) => assert.ok(Math.abs(p - d.power[j]) <= 1e-12 * d.power[j], `${what}: power ${j}`));
        if (d.ratio) {
          const key = d.ratio.n + "/" + d.ratio.d;
          assert.ok(!ratios.has(key), `${what}: ratio ${key} once`);
          ratios.add(key);
        }
      });
      // A part's decade holds where the sizing asks for it.
      if (asked.size.exp !== undefined) {
        const at = circuits.kinds[t.kind].parts.indexOf(asked.size.by);
        const lo = 10 ** (asked.size.exp + 3);
        assert.ok(got.rows[0].parts[at] >= lo && got.rows[0].parts[at] < 10 * lo, `${what}: sized part's decade`);
      }
      for (const [i, [p0, p1, value, error]] of (t.first ?? []).entries()) {
        const r = circuits.designed(t.kind, asked.inputs, got.rows[i]);
        assert.deepEqual(r.parts.map((p) => p.ohms), [p0, p1], what);
        if (value) assert.equal(r.text, value, what);
        if (error) assert.equal(r.errortext, error, what);
      }
    }
  });

  it("says which limit leaves nothing, and which field is at fault", () => {
    const asked = circuits.ask({ kind: "adjustable", texts: { vref: "1.25", vout: "5" } });
    const request = circuits.request("adjustable", asked.decimals, asked.size, circuits.tolerance("adjustable"), "E24");
    // 3.5 mA through R1 asks R1 <= 357 Ω; R1 || R2 >= 400 Ω, R1 > 400 Ω.
    const nothing = core.design({ ...request, currentlo: "0.0035", routlo: "400" });
    assert.deepEqual([nothing.code, nothing.limit, nothing.rows.length], ["empty", "rout", 0]);
    assert.deepEqual(O.designs("adjustable", { vref: "1.25", vout: "5", iadj: "50e-6" },
      { part: [["100", "999.999"]], current: ["0.0035", null], rout: ["400", null] }), []);
    // R1 + R2 of 150 Ω is below any two parts from 100 Ω.
    assert.deepEqual([core.design({ ...request, totalhi: "150" }).code], ["badlimit"]);
    // R1 = 470 Ω carries 2.66 mA: no more.
    assert.deepEqual([core.design({ ...request, currentlo: "0.0035", part0: "470" }).code], ["badcurrent"]);
    assert.equal(core.design({ ...request, power: "0" }).code, "badpower");
    assert.equal(core.design({ ...request, part0: "0.5" }).code, "badfixed");
  });
});
