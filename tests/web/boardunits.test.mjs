// The board's numbers and words (web/board.js, loaded as the board's
// page loads it, by scripts.mjs): the request the core's board search
// takes, the faults at their place, each circuit's row against figures
// worked by hand, the bill of materials and its CSV read back by a
// spreadsheet's rules, the search's state in words, and the board in the
// address and in a file, round trip and faults.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { board as B, boardcore, boardscripts, dir } from "./scripts.mjs";
import { design, series as oracleseries, solve } from "./boardoracle.mjs";
import { manual } from "./circuitcases.mjs";
import { wiring } from "./wiring.mjs";

// The series' values in milliohms, the core's where the board's page
// has its module, else the oracle's own standing in.
const seriesof = boardcore ? boardcore.series : oracleseries;
const example = B.example();
const noname = () => null;
const change = (i, c) => ({ ...example, circuits: example.circuits.map((x, j) => (j === i ? { ...x, ...c } : x)) });
const fields = (i, f) => change(i, { fields: { ...example.circuits[i].fields, ...f } });

// An answer as the board's way into its module gives one.
const leg = (join, a, b = a) => ({ join, a, b });
const pick = (legs, value, error) => ({ legs, parts: legs.reduce((n, l) => n + (l.join === "one" ? 1 : 2), 0), value, error });
const answer = (values, picks) => ({ values, parts: picks.reduce((n, p) => n + p.parts, 0), worst: 0,
  worsterror: 0, picks });
const k = (x) => x * 1e6; // kilohms in milliohms
const twoperleg = answer([k(15), k(68)], [
  pick([leg("one", k(68)), leg("one", k(15))], 3.32, 0.02 / 3.3),
  pick([leg("one", k(15)), leg("parallel", k(15))], 1.8, 0),
  pick([leg("one", k(15)), leg("one", k(15))], 1.2, 0)]);

describe("the board's scripts", () => {
  it("declare the page globals they use, each from a script loaded before, defined once", () => {
    assert.ok(boardscripts.includes("board.js"));
    assert.deepEqual(wiring(boardscripts.map((name) => ({ name, source: readFileSync(join(dir, name), "utf8") }))), []);
  });
});

describe("the board's request", () => {
  it("gives a circuit's fields as its form shows them, a new one holding the table's defaults", () => {
    assert.deepEqual(B.fields("divider").map((f) => f.key + " " + f.label + " " + f.unit), ["vin Vin V", "vout Vout V", "rload RL \u03a9",
      "currentlo current at least A", "currenthi current at most A", "totallo R1 + R2 at least \u03a9",
      "totalhi R1 + R2 at most \u03a9", "routlo Rout at least \u03a9", "routhi Rout at most \u03a9"]);
    // Each kind's bounds as the single circuits offer them, off while empty.
    const bounds = (kind) => B.fields(kind).filter((f) => f.bound).map((f) => f.key + " " + f.label);
    assert.deepEqual(bounds("regulator"), ["currentlo pair current at least", "currenthi pair current at most",
      "totallo R1 + R2 at least", "totalhi R1 + R2 at most"]);
    assert.deepEqual(bounds("adjustable"), ["currentlo R1 current at least"]);
    assert.deepEqual(bounds("inverting"), ["totallo Rf + Rin at least", "totalhi Rf + Rin at most"]);
    assert.deepEqual(B.circuit("adjustable", "5V"), { name: "5V", kind: "adjustable", limit: "1",
      fields: { vref: "", vout: "", iadj: "50\u00b5A", iadjmax: "100\u00b5A" } });
    const fresh = { ...example, circuits: [{ ...B.circuit("adjustable", "5V"), fields: { ...B.circuit("adjustable", "5V").fields,
      vref: "1.25", vout: "5" } }] };
    assert.deepEqual(B.request(fresh, noname, seriesof).request.circuits[0].iadj, [1, 20000]);
  });

  it("reads the example as the core's board search takes it", () => {
    const { request, faults } = B.request(example, noname, seriesof);
    assert.deepEqual(faults, []);
    const rail = (vout) => ({ kind: "regulator", vref: [3, 5], vout, limit: [1, 100] });
    assert.deepEqual(request, { circuits: [rail([33, 10]), rail([9, 5]), rail([6, 5])], values: seriesof("E24", 2, 6),
      perleg: 1, pinned: [], alternatives: 5 });
  });

  it("takes the decades, a stock inline or by name, pins and each circuit's own fields", () => {
    const asked = [];
    const spy = (name, low, high) => (asked.push([name, low, high]), seriesof(name, low, high));
    const table = [
      [{ ...example, series: "E12", from: "1 k\u03a9", to: "100k" }, (r) => assert.deepEqual(asked.pop(), ["E12", 3, 5])],
      [{ ...example, series: "stock", stock: { values: [4.7, 2200, 1000, 2200] } }, (r) => assert.deepEqual(r.values, [4700, 1e6, 2.2e6])],
      [{ ...example, series: "stock", stock: { name: "drawer" } }, (r) => assert.deepEqual(r.values, [1e6, 1e7])],
      [{ ...example, pinned: ["100k", "10k", "10 k\u03a9", "4R7"] }, (r) => assert.deepEqual(r.pinned, [4700, 1e7, 1e8])],
      [{ ...example, perleg: 2, alternatives: 0 }, (r) => assert.deepEqual([r.perleg, r.alternatives], [2, 0])],
      [{ ...example, circuits: [{ name: "", kind: "divider", fields: { vin: "12", vout: "3V3", rload: "100k" }, limit: "0.5 %" },
        { name: "x", kind: "adjustable", fields: { vref: "1.25", vout: "5" }, limit: "2" },
        { name: "y", kind: "inverting", fields: { gain: "20 dB" }, limit: "0" }] },
      (r) => assert.deepEqual(r.circuits, [{ kind: "divider", vin: [12, 1], vout: [33, 10], rload: [100000, 1], limit: [1, 200] },
        { kind: "adjustable", vref: [5, 4], vout: [5, 1], iadj: [1, 20000], limit: [1, 50] },
        { kind: "inverting", gain: [10, 1], limit: [0, 1] }])],
      // The bounds on the legs, each by its address name, exact; an empty one is off.
      [{ ...example, circuits: [{ name: "adc", kind: "divider", fields: { vin: "12", vout: "3.3", totallo: "50k",
        currenthi: "100\u00b5A", routhi: "1 k\u03a9", routlo: " " }, limit: "1" },
      { name: "5V", kind: "adjustable", fields: { vref: "1.25", vout: "5", currentlo: "3.5mA" }, limit: "2" }] },
      (r) => assert.deepEqual(r.circuits, [{ kind: "divider", vin: [12, 1], vout: [33, 10], totallo: [50000, 1],
        currenthi: [1, 10000], routhi: [1000, 1], limit: [1, 100] },
      { kind: "adjustable", vref: [5, 4], vout: [5, 1], iadj: [1, 20000], currentlo: [7, 2000], limit: [1, 50] }])],
    ];
    for (const [board, check] of table) {
      const before = structuredClone(board);
      const got = B.request(board, (name) => (name === "drawer" ? [10000, 1000] : null), spy);
      assert.deepEqual(got.faults, [], JSON.stringify(board));
      check(got.request);
      assert.deepEqual(board, before, "the board as typed is kept");
    }
  });

  it("names each fault at its place, every one at once, and asks nothing", () => {
    const table = [
      [{ ...example, circuits: [] }, [[null, "circuits", /no circuits/]]],
      [fields(0, { vout: "" }), [[0, "vout", /^3V3 rail: enter Vout in V\.$/]]],
      [fields(1, { vout: "3.3x" }), [[1, "vout", /^1V8 rail: 3\.3x: not a number\.$/]]],
      [fields(2, { vout: "0.5" }), [[2, "vout", /^1V2 rail: Vout must be above Vref/]]],
      [fields(0, { vref: "-0.6" }), [[0, "vref", /without a sign/]]],
      [change(0, { limit: "-1" }), [[0, "limit", /-1: give the largest error/]]],
      [change(1, { limit: "100" }), [[1, "limit", /100: give/]]],
      [change(2, { limit: "" }), [[2, "limit", /1V2 rail: enter the largest error/]]],
      [change(0, { kind: "buck" }), [[0, "kind", /buck/]]],
      [{ ...example, circuits: [{ name: "load", kind: "divider", fields: { vin: "12", vout: "3.3", rload: "lots" }, limit: "1" }] },
        [[0, "rload", /lots: give the RL in/]]],
      [fields(0, { totallo: "lots" }), [[0, "totallo", /^3V3 rail: lots: give the R1 \+ R2 in \u03a9, above 0\.$/]]],
      [fields(1, { totallo: "50k", totalhi: "5k" }), [[1, "totalhi", /^1V8 rail: R1 \+ R2 at most 5k is below R1 \+ R2 at least 50k\.$/]]],
      [fields(2, { currentlo: "2m", currenthi: "1mA" }), [[2, "currenthi", /pair current at most 1mA is below pair current at least 2m/]]],
      [{ ...fields(0, { vout: "" }), ...{ circuits: [fields(0, { vout: "" }).circuits[0], fields(1, { vref: "x" }).circuits[1]] } },
        [[0, "vout", /enter Vout/], [1, "vref", /x: not a number/]]],
      [{ ...example, series: "E25" }, [[null, "series", /E25/]]],
      [{ ...example, series: "stock" }, [[null, "stock", /Choose a stock/]]],
      [{ ...example, series: "stock", stock: { name: "drawer" } }, [[null, "stock", /drawer.* not at hand/]]],
      [{ ...example, series: "stock", stock: { values: [0.5, 1000] } }, [[null, "stock", /0\.5/]]],
      [{ ...example, from: "3k" }, [[null, "from", /^3k: give a power of ten/]]],
      [{ ...example, from: "1M", to: "1k" }, [[null, "to", /must rise/]]],
      [{ ...example, perleg: 3 }, [[null, "perleg", /one or two/]]],
      [{ ...example, tolerance: "0" }, [[null, "tolerance", /above 0/]]],
      [{ ...example, pinned: ["10k", "ten"] }, [[null, "pinned", /^ten: /]]],
      [{ ...example, pinned: ["0.1"] }, [[null, "pinned", /^0\.1: /]]],
      [{ ...example, alternatives: 21 }, [[null, "alternatives", /0 to 20/]]],
    ];
    table.push([example, [[null, "series", /values of E24 are not at hand/]], () => null]);
    for (const [board, want, values = seriesof] of table) {
      const got = B.request(board, noname, values);
      assert.equal(got.request, null, JSON.stringify(board));
      assert.deepEqual(got.faults.map((f) => [f.circuit, f.field]), want.map(([c, f]) => [c, f]), JSON.stringify(board));
      got.faults.forEach((f, i) => assert.match(f.message, want[i][2]));
    }
  });
});

describe("the board's rows", () => {
  it("number the parts R1 .. Rn across the board, a doubled leg's parts each their own", () => {
    const rows = B.rows(example, twoperleg);
    assert.deepEqual(rows.map((r) => r.legs.map((l) => l.text)),
      [["R1 = 68 k", "R2 = 15 k"], ["R1 = 15 k", "R2 = 15 k \u2225 15 k"], ["R1 = 15 k", "R2 = 15 k"]]);
    assert.deepEqual(rows.map((r) => r.parts.map((p) => p.designator + " " + p.role)),
      [["R1 R1", "R2 R2"], ["R3 R1", "R4 R2a", "R5 R2b"], ["R6 R1", "R7 R2"]]);
    assert.deepEqual(rows.map((r) => [r.name, r.text, r.errortext]),
      [["3V3 rail", "3.320 V", "+0.6061 %"], ["1V8 rail", "1.800 V", "+0.0000 %"], ["1V2 rail", "1.200 V", "+0.0000 %"]]);
  });

  // Each band by hand: every part at ±tolerance, the reference at the
  // single circuits' own (±1 % at a feedback pin, ±4 % at ADJ), Iadj from
  // 0 to its maximum; powers from the volts across each part.
  const one = (kind, f, legs, value) => ({ board: { ...example, circuits: [{ name: "c", kind, fields: f, limit: "5" }] },
    answer: answer([], [pick(legs, value, 0)]) });
  const table = [
    // 0.606 (1 + 68.68 / 14.85), 0.594 (1 + 67.32 / 15.15); 40 µA; 2.72² / 68 k, 0.6² / 15 k.
    ["68 k over 15 k", one("regulator", { vref: "0.6", vout: "3.3" }, [leg("one", k(68)), leg("one", k(15))], 3.32),
      [3.233477, 3.408699], 40e-6, [108.8e-6, 24e-6]],
    // 15 k over 15 k ∥ 15 k: 0.594 (1 + 14.85 / 7.575), 0.606 (1 + 15.15 / 7.425); 80 µA.
    ["15 k over 15 k \u2225 15 k", one("regulator", { vref: "0.6", vout: "1.8" }, [leg("one", k(15)), leg("parallel", k(15))], 1.8),
      [1.758475, 1.842485], 80e-6, [96e-6, 24e-6, 24e-6]],
    // (10 k + 20 k) over 10 k ∥ 20 k: 90 µA through R1's parts, 0.6 V across R2's.
    ["10 k + 20 k over 10 k \u2225 20 k", one("regulator", { vref: "0.6", vout: "3.3" },
      [leg("series", k(10), k(20)), leg("parallel", k(10), k(20))], 3.3),
    [0.594 * (1 + 29.7 / (10.1 * 20.2 / 30.3)), 0.606 * (1 + 30.3 / (9.9 * 19.8 / 29.7))], 90e-6, [81e-6, 162e-6, 36e-6, 18e-6]],
    // 240 Ω and 720 Ω at ADJ: 1.2 (1 + 712.8 / 242.4), 1.3 (1 + 727.2 / 237.6) + 100 µA · 727.2 Ω.
    ["240 \u03a9 over 720 \u03a9 at ADJ", one("adjustable", { vref: "1.25", vout: "5" }, [leg("one", 240e3), leg("one", 720e3)], 5.036),
      [4.728713, 5.351508], 1.25 / 240, [1.5625 / 240, 3.786 ** 2 / 720]],
    // 10 k over 10 k with 10 k across R2, from 2 V: 2 · 4.975 / 14.975 ... by the corners, R1 high and R2 low.
    ["a loaded divider", one("divider", { vin: "2", vout: "0.6", rload: "10k" }, [leg("one", k(10)), leg("one", k(10))], 2 / 3),
      [2 * (9.9 * 10 / 19.9) / (10.1 + 9.9 * 10 / 19.9), 0.673355], 1e-4, [(4 / 3) ** 2 / 1e4, (2 / 3) ** 2 / 1e4]],
    // A gain dissipates nothing the rows show.
    ["a gain", one("noninverting", { gain: "11" }, [leg("one", k(100)), leg("one", k(10))], 11),
      [1 + 99 / 10.1, 1 + 101 / 9.9], null, null],
  ];
  for (const [name, { board, answer: a }, band, current, power] of table)
    it("band, current and power: " + name, () => {
      const [r] = B.rows(board, a);
      assert.deepEqual(r.band.map((x) => x.toFixed(5)), band.map((x) => x.toFixed(5)));
      assert.equal(r.current?.toPrecision(6) ?? null, current?.toPrecision(6) ?? null);
      assert.deepEqual(r.power?.map((x) => x.toPrecision(5)) ?? null, power?.map((x) => x.toPrecision(5)) ?? null);
    });

  it("takes the board's tolerance for the bands", () => {
    const [r] = B.rows({ ...example, tolerance: "0.1" }, answer([], [pick([leg("one", k(68)), leg("one", k(15))], 3.32, 0)]));
    assert.deepEqual(r.band.map((x) => x.toFixed(5)), [0.594 * (1 + 67.932 / 15.015), 0.606 * (1 + 68.068 / 14.985)]
      .map((x) => x.toFixed(5)));
  });
});

// A CSV read as a spreadsheet reads one (RFC 4180): quoted cells, their
// doubled quotes, CRLF between rows.
function readcsv(text) {
  const rows = [];
  let row = [];
  let cell = "";
  let quoted = false;
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') (cell += '"'), ++i;
      else if (c === '"') quoted = false;
      else cell += c;
    } else if (c === '"' && cell === "") quoted = true;
    else if (c === ",") row.push(cell), (cell = "");
    else if (c === "\r" && text[i + 1] === "\n") row.push(cell), rows.push(row), (row = []), (cell = ""), ++i;
    else if (c === "\n" || c === "\r") throw new Error("a bare line break outside quotes");
    else cell += c;
  }
  assert.equal(cell + row.join(""), "", "the CSV ends its last row");
  return rows;
}

describe("the tests' CSV reader", () => {
  it("reads quoted cells, and faults a CSV a spreadsheet would read otherwise", () => {
    assert.deepEqual(readcsv('a,"b,""c""\nd"\r\n1,\r\n'), [["a", 'b,"c"\nd'], ["1", ""]]);
    assert.throws(() => readcsv("a,b\nc\r\n"), /bare line break/);
    assert.throws(() => readcsv("a,b"), /ends its last row/);
  });
});

describe("the bill of materials", () => {
  const pinned = { ...example, pinned: ["10k"] };
  const bom = B.bom(pinned, { ...twoperleg, values: [k(10), k(15), k(68)] });

  it("gives a line per distinct value: quantity, designators, circuits and roles, tolerance, pins", () => {
    assert.deepEqual(bom.map((l) => [l.text, l.quantity, l.designators.join(" "), l.tolerance, l.pinned]),
      [["10 k\u03a9", 0, "", 1, true], ["15 k\u03a9", 6, "R2 R3 R4 R5 R6 R7", 1, false], ["68 k\u03a9", 1, "R1", 1, false]]);
    assert.deepEqual(bom[1].uses.slice(0, 3), [{ designator: "R2", circuit: "3V3 rail", role: "R2" },
      { designator: "R3", circuit: "1V8 rail", role: "R1" }, { designator: "R4", circuit: "1V8 rail", role: "R2a" }]);
  });

  it("copies as text", () => {
    assert.equal(B.bomtext(bom), [
      "Value  Qty  Designators        Circuits (roles)                                           Tolerance",
      "10 k\u03a9    0                                                                                \u00b11 %       already on the board",
      "15 k\u03a9    6  R2 R3 R4 R5 R6 R7  3V3 rail (R2); 1V8 rail (R1, R2a, R2b); 1V2 rail (R1, R2)  \u00b11 %",
      "68 k\u03a9    1  R1                 3V3 rail (R1)                                              \u00b11 %", ""].join("\n"));
  });

  it("copies as CSV a spreadsheet reads as it stands: plain numbers, units in the header, words quoted where they must be", () => {
    const names = ["=1+2", "3V3, main", "the \u201cbig\u201d \"one\""];
    const b = { ...pinned, circuits: example.circuits.map((c, i) => ({ ...c, name: names[i] })) };
    const rows = readcsv(B.bomcsv(B.bom(b, { ...twoperleg, values: [k(10), k(15), k(68)] })));
    assert.deepEqual(rows[0], ["Resistance (ohm)", "Value", "Quantity", "Designators", "Circuits", "Roles", "Tolerance (%)",
      "Already on the board"]);
    assert.deepEqual(rows.slice(1).map((r) => [r[0], r[1], r[2], r[3], r[6], r[7]]),
      [["10000", "10k", "0", "", "1", "yes"], ["15000", "15k", "6", "R2,R3,R4,R5,R6,R7", "1", "no"], ["68000", "68k", "1", "R1", "1", "no"]]);
    for (const r of rows.slice(1)) for (const i of [0, 2, 6]) assert.match(r[i], /^-?[0-9]+(\.[0-9]+)?$/);
    // A word a spreadsheet would read as a formula is led by an apostrophe.
    assert.deepEqual([rows[2][4], rows[3][4]], ["'=1+2; 3V3, main; the \u201cbig\u201d \"one\"", "'=1+2"]);
    assert.equal(rows[1][4], "");
    assert.deepEqual(readcsv(B.bomcsv(B.bom({ ...b, circuits: [{ ...example.circuits[0], name: "line\nbreak" }] },
      answer([k(15), k(68)], [twoperleg.picks[0]]))))[2][4], "line\nbreak");
    const small = readcsv(B.bomcsv(B.bom({ ...example, tolerance: "0.25" },
      answer([4700], [pick([leg("one", 4700), leg("one", 4700)], 0, 0)]))))[1];
    assert.deepEqual([small[0], small[1], small[2], small[6]], ["4.7", "4R7", "2", "0.25"]);
  });
});

describe("what the board says of its search", () => {
  const best = { values: [1, 2, 3], parts: 6 };
  const table = [
    [{ code: "done", fewest: true, size: 3 }, best, /^Proven fewest: no set of fewer than 3 distinct values meets every circuit\.$/, true, null],
    [{ code: "running", fewest: true, size: 3 }, best, /^Proven fewest: .* Ranking the alternatives\.$/, true, null],
    [{ code: "running", fewest: false, size: 2 }, best, /^Not yet proven fewest: the best so far has 3 distinct values and 6 parts; searching sets of 2\.$/, false, null],
    [{ code: "running", fewest: false, size: 1 }, null, /^Searching sets of 1 value: no set meets every circuit yet\.$/, false, null],
    [{ code: "unmet", circuit: 1, reason: null }, null, /^1V8 rail: no design from these values stays within ±1 %/, false, [1, "limit"]],
    [{ code: "badcircuit", circuit: 2, reason: "vout" }, null, /^1V2 rail: the search cannot read Vout\.$/, false, [2, "vout"]],
    [{ code: "nocircuit", circuit: -1, reason: null }, null, /no circuits/, false, [null, "circuits"]],
    [{ code: "toobig", circuit: -1, reason: null }, null, /more than the search holds/, false, [null, null]],
  ];
  for (const [progress, b, text, proven, where] of table)
    it(progress.code + (progress.fewest ? ", fewest" : ""), () => {
      const s = B.said(progress, example, b);
      assert.match(s.text, text);
      assert.equal(s.proven, proven);
      if (where) assert.deepEqual([s.circuit, s.field, s.stopped], [...where, true]);
    });
  it("names the bound that left a circuit no design, at its field", () => {
    const s = B.said({ code: "unmet", circuit: 0, reason: "currentlo" }, fields(0, { totallo: "10k", currentlo: "1m" }));
    assert.match(s.text, /^3V3 rail: pair current at least 1m leaves no design from these values within ±1 % and the limits before it\./);
    assert.deepEqual([s.circuit, s.field, s.stopped], [0, "currentlo", true]);
  });
  it("says why a circuit asks what no resistances give, in the circuit's words", () => {
    const s = B.said({ code: "unreachable", circuit: 0, reason: "vout" }, fields(0, { vout: "0.5" }));
    assert.match(s.text, /^3V3 rail: Vout must be above Vref/);
  });
});

describe("the board in the address and in a file", () => {
  const long = Array.from({ length: 65 }, (_, i) => 1000 + i);
  const boards = [
    ["the example", example],
    ["names and texts of every kind", { ...example, circuits: [
      { name: "VBAT & sense: 50% #1 = \u201cok\u201d, a+b/c?", kind: "divider", fields: { vin: "4,2 V", vout: " 1.2 ", rload: "1 M\u03a9" }, limit: "0.5 %" },
      { name: "", kind: "adjustable", fields: { vref: "1.25", vout: "", iadj: "50\u00b5A", iadjmax: "100uA" }, limit: "" },
      { name: "gain", kind: "noninverting", fields: { gain: "20 dB" }, limit: "1" }],
    pinned: ["10k", "100 k\u03a9"], perleg: 2, tolerance: "0.1", alternatives: 0, from: "1k", to: "10M" }],
    ["a short stock inline", { ...example, series: "stock", stock: { values: [4.7, 1000, 2200, 4700000] } }],
    ["bounds on the legs", { ...example, circuits: [
      { name: "adc", kind: "divider", fields: { vin: "12", vout: "3.3", rload: "", routhi: "1 k\u03a9", currenthi: "100\u00b5A" }, limit: "1" },
      { name: "5V", kind: "adjustable", fields: { vref: "1.25", vout: "5", iadj: "50\u00b5A", iadjmax: "100\u00b5A", currentlo: "3.5m" },
        limit: "2" }] }],
    ["a stock of 64 values, named", { ...example, series: "stock", stock: { name: "drawer", values: long.slice(0, 64) } }],
  ];
  for (const [name, b] of boards)
    it("round trips " + name, () => {
      const fragment = B.encode(b);
      assert.deepEqual(B.decode(fragment), { board: b });
      assert.deepEqual(B.decode(fragment.replace("&", "&&") + "&"), { board: b }, "empty words say nothing");
      assert.deepEqual(B.load(B.save(b)), { board: b });
      assert.ok(!/[\s"<>\\^`{|}]/.test(fragment), fragment);
    });

  it("leaves a bound left empty out of the address, as off", () => {
    const b = fields(0, { totallo: "", totalhi: "20k" });
    assert.ok(!B.encode(b).includes("totallo") && B.encode(b).includes("totalhi:20k"));
    const { totallo, ...rest } = b.circuits[0].fields;
    assert.equal(totallo, "");
    assert.deepEqual(B.decode(B.encode(b)).board.circuits[0].fields, rest);
  });

  it("holds a stock of up to 64 values inline, a longer one by its name; the file holds it whole", () => {
    const b = { ...example, series: "stock", stock: { name: "drawer", values: long } };
    assert.deepEqual(B.decode(B.encode(b)), { board: { ...b, stock: { name: "drawer" } } });
    assert.ok(B.encode(b).length < 300);
    assert.ok(B.encode({ ...b, stock: { name: "drawer", values: long.slice(0, 64) } }).includes("stock=1k,1k001,"));
    assert.deepEqual(B.load(B.save(b)), { board: b });
  });

  it("names what it cannot read, and opens nothing half-way", () => {
    const good = B.encode(example);
    const table = [
      ["", /holds no board/],
      ["#-e96&3.3", /holds no board/],
      [good.replace("board=1", "board=2"), /holds no board/],
      [good.replace("regulator", "buck"), /kind \u201cbuck\u201d/],
      [good.replace("vref:0.6", "gain:2"), /no field \u201cgain\u201d/],
      [good.replace("vref:0.6", "vref:0.6,routlo:1k"), /no field \u201croutlo\u201d/],
      [good.replace("vref:0.6", "vref"), /field \u201cvref\u201d has no value/],
      [good.replace(",regulator,1,vref:0.6,vout:3.3", ""), /no kind or limit/],
      [good + "&zzz=1", /does not know: \u201czzz=1\u201d/],
      [good + "&perleg=2", /\u201cperleg\u201d twice/],
      [good.replace("&perleg=1", ""), /gives no \u201cperleg\u201d/],
      [good.replace("perleg=1", "perleg=3"), /parts per leg/],
      [good.replace("alt=5", "alt=x"), /alternatives/],
      [good.replace("series=E24", "series=E7"), /No series \u201cE7\u201d/],
      [good + "&stock=1k,lots", /stock holds a value it cannot read/],
      [good.replace("3V3%20rail", "3V3%E0%A4%A"), /broken escape/],
      ["#board=1", /gives no \u201cseries\u201d/],
    ];
    for (const [fragment, why] of table) {
      const got = B.decode(fragment);
      assert.deepEqual(Object.keys(got), ["faults"], fragment);
      assert.ok(got.faults.some((f) => why.test(f.message)), fragment + ": " + JSON.stringify(got.faults));
    }
    const file = JSON.parse(B.save(example));
    const files = [
      ["{", /not JSON/],
      [JSON.stringify({ ...file, valfit: "other" }), /Not a board\u2019s file/],
      [JSON.stringify({ ...file, version: 2 }), /another version: 2/],
      [JSON.stringify({ ...file, circuits: {} }), /holds no board/],
      [JSON.stringify({ ...file, circuits: [{ ...file.circuits[0], fields: { vout: 3.3 } }] }), /Vout is not a text/],
      [JSON.stringify({ ...file, stock: { values: ["1k"] } }), /stock is not a list/],
      [JSON.stringify({ ...file, pinned: [10000] }), /pinned values are not texts/],
      [JSON.stringify({ ...file, perleg: "2" }), /parts per leg/],
    ];
    for (const [text, why] of files) {
      const got = B.load(text);
      assert.deepEqual(Object.keys(got), ["faults"], text);
      assert.ok(got.faults.some((f) => why.test(f.message)), text + ": " + JSON.stringify(got.faults));
    }
  });
});

// The board's example in the README and in the manual: the sentence's
// counts and worst error the oracle's (over the decade its values lie
// in: the same answers hold scaled by any power of ten), its designs
// within their limits, and its bill of materials board.js's own.
describe("the documents' board", () => {
  const readme = readFileSync(new URL("../../README.md", import.meta.url), "utf8");
  const man = manual().replace(/\n(?:\.[^\n]*\n)*/g, " ");
  const flat = readme.replace(/\n/g, " ");
  const head = "Value  Qty  Designators";
  const block = (text, close) => text.slice(text.indexOf(head), text.indexOf(close, text.indexOf(head))).trimEnd();
  it("is what the oracle and the board give for it", () => {
    const circuits = example.circuits.map((c) => ({ kind: c.kind, ...c.fields, limit: c.limit }));
    const o = solve(circuits, oracleseries("E24", 4, 5), 2, [], 2);
    const said = `each within 1 %, up to two parts per leg: proven fewest, ${o.fewest} distinct values, ${o.parts} parts, ` +
      `worst ${B.rows(example, answer([], [pick([leg("one", 1), leg("one", 1)], 0, o.worsterror)]))[0].errortext.replace(/(\.\d{3})\d %/, "$1 %")}`;
    assert.ok(flat.includes(said), "README: " + said);
    assert.ok(man.includes(said), "manual: " + said);
    const legs = [[leg("one", k(68)), leg("one", k(15))], [leg("one", k(15)), leg("parallel", k(15))],
      [leg("one", k(15)), leg("one", k(15))]];
    const picks = legs.map((l, i) => {
      const d = design(circuits[i], l);
      assert.ok(Math.abs(d.error) <= 0.01);
      return pick(l, d.value, d.error);
    });
    const a = { ...answer([k(15), k(68)], picks), worsterror: picks[0].error };
    assert.equal(a.parts, o.parts);
    assert.equal(a.worsterror, o.worsterror);
    const rows = B.rows({ ...example, perleg: 2 }, a);
    const designs = rows.map((r) => r.legs.map((l) => l.text).join(" over ") + " (" + r.text + ")");
    assert.ok(flat.includes("such as " + designs.slice(0, 2).join(", ") + " and " + designs[2]), designs.join("; "));
    const text = B.bomtext(B.bom(example, a)).trimEnd();
    assert.equal(block(readme, "```"), text);
    assert.equal(block(manual(), ".fi"), text);
  });

  it("is what the board's module gives, over the decades the documents name", { skip: !boardcore && "no module yet" }, () => {
    const board = { ...example, perleg: 2 };
    const got = boardcore.board(B.request(board, noname, seriesof).request, () => {});
    const [first] = got.answers;
    assert.match(B.said(got.progress, board, first).text, /^Proven fewest: no set of fewer than 2 distinct values/);
    assert.deepEqual([first.values.length, first.parts, B.rows(board, first)[first.worst].errortext],
      [2, 7, "+0.6061 %"]);
  });
});
