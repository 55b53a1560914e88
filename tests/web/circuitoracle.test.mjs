// The circuit tests' own arithmetic (circuitoracle.mjs) against the
// circuits' worked examples, and its ratio word against a check of
// nearness written apart from it, over a seeded sweep.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import {
  achieved, band, current, decimal, exactOf, iadjShare, nearest, ratio, rout, sig, size, word,
} from "./circuitoracle.mjs";

// The doubles next to a finite positive x, by its bits.
function step(x, by) {
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, x);
  view.setBigUint64(0, view.getBigUint64(0) + BigInt(by));
  return view.getFloat64(0);
}

// |n/d - x| compared with |n/d - y|, exactly: negative where x is nearer.
function nearer(n, d, x, y) {
  const dist = (v) => {
    const r = exactOf(v);
    const num = n * r.d - r.n * d;
    return { n: num < 0n ? -num : num, d: d * r.d };
  };
  const a = dist(x);
  const b = dist(y);
  const l = a.n * b.d;
  const r = b.n * a.d;
  return l < r ? -1 : l > r ? 1 : 0;
}
function even(x) {
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, x);
  return (view.getUint8(7) & 1) === 0;
}

// Whether x is the double nearest n / d (positive), ties to even.
function isNearest(n, d, x) {
  for (const y of [step(x, -1), step(x, 1)]) {
    const c = nearer(n, d, x, y);
    if (c > 0 || (c === 0 && !even(x))) return false;
  }
  return true;
}

describe("the ratio word", () => {
  // kind, inputs, the word; the first four are the circuits' own examples.
  const cases = [
    ["regulator", { vref: "0.8", vout: "3.3" }, "3.125"],
    ["divider", { vin: "3.3", vout: "2.5" }, "0.32"],
    ["regulator", { vref: "0.8", vout: "1.2" }, "0.5"],
    ["divider", { vin: "12", vout: "3.3" }, "2.6363636363636362"],
    ["adjustable", { vref: "1.25", vout: "5" }, "3.0"],
    ["adjustable", { vref: "1.25", vout: "3.3" }, "1.64"],
    ["noninverting", { gain: "20" }, "19.0"],
    ["noninverting", { gain: "1.1" }, "0.1"],
    ["inverting", { gain: "-4.7" }, "4.7"],
    ["inverting", { gain: "0.0000005" }, "5.0e-7"],
    ["divider", { vin: "-12", vout: "-3.3" }, "2.6363636363636362"],
    ["divider", { vin: "200000000", vout: "1" }, "199999999.0"],
    ["noninverting", { gain: "1e21" }, "1.0e21"],
  ];
  for (const [kind, inputs, expected] of cases)
    it(`${kind} ${JSON.stringify(inputs)} -> ${expected}`, () => {
      const r = ratio(kind, inputs);
      assert.equal(r.word, expected);
      assert.equal(Number(r.word), r.value);
      assert.ok(isNearest(r.n < 0n ? -r.n : r.n, r.d, Math.abs(r.value)));
    });

  it("12 V to 3.3 V is 29/11, nearer than the doubles' own quotient", () => {
    const r = ratio("divider", { vin: "12", vout: "3.3" });
    assert.deepEqual([r.n, r.d], [29n, 11n]);
    // The check this file trusts rejects what floating arithmetic gives.
    assert.equal(isNearest(29n, 11n, 12 / 3.3 - 1), false);
    assert.equal(isNearest(29n, 11n, step(r.value, 1)), false);
    assert.equal(isNearest(29n, 11n, step(r.value, -1)), false);
  });

  it("breaks a tie to the even significand, and reaches the subnormals", () => {
    const big = 1n << 53n;
    assert.equal(nearest(big + 1n, 1n), 2 ** 53);
    assert.equal(nearest(big + 3n, 1n), 2 ** 53 + 4);
    assert.equal(nearest(1n, 1n << 1074n), 5e-324);
    assert.equal(nearest(1n, 1n << 1075n), 0);
    assert.equal(nearest(3n, 1n << 1076n), 5e-324);
    assert.equal(nearest(-7n, 10n), -0.7);
    assert.equal(nearest(10n ** 400n, 1n), Infinity);
  });

  it("rounds once where numerator and denominator outgrow a double", () => {
    // Small integers divide exactly rounded in doubles; these would not.
    let seed = 11n;
    const rand = () => (seed = (seed * 6364136223846793005n + 1442695040888963407n) % 2n ** 64n);
    for (let i = 0; i < 200; i++) {
      const n = rand() * rand() + 1n;
      const d = (rand() >> BigInt(i % 40)) + 1n;
      assert.ok(isNearest(n, d, nearest(n, d)), `${n}/${d}`);
    }
    const r = ratio("divider", { vin: "12.000000000000000000001", vout: "3.3" });
    assert.ok(isNearest(r.n, r.d, r.value), r.word);
  });

  it("reads decimals exactly and refuses what is none", () => {
    assert.deepEqual(decimal("1.25"), { n: 5n, d: 4n });
    assert.deepEqual(decimal("-0.80"), { n: -4n, d: 5n });
    assert.deepEqual(decimal("5e-7"), { n: 1n, d: 2000000n });
    assert.deepEqual(decimal("12."), { n: 12n, d: 1n });
    for (const bad of ["", ".", "-", "3V3", "1,5", "e3"]) assert.equal(decimal(bad), null, bad);
    assert.equal(word(3), "3.0");
    assert.equal(word(1.5e-7), "1.5e-7");
  });

  it("is the nearest double over a seeded sweep of 1,000 circuits", () => {
    let seed = 32;
    const rand = () => {
      seed = (seed * 1103515245 + 12345) % 2 ** 31;
      return seed / 2 ** 31;
    };
    // A decimal of 1 to 4 significant digits, its point anywhere near them.
    const typed = () => {
      const digits = String(1 + Math.floor(rand() * 9999)).slice(0, 1 + Math.floor(rand() * 4));
      const point = Math.floor(rand() * 7) - 2;
      if (point <= 0) return "0." + "0".repeat(-point) + digits;
      if (point >= digits.length) return digits + "0".repeat(point - digits.length);
      return digits.slice(0, point) + "." + digits.slice(point);
    };
    const kinds = ["divider", "regulator", "adjustable", "noninverting", "inverting"];
    let checked = 0;
    let inexact = 0;
    for (let i = 0; i < 1000; i++) {
      const kind = kinds[i % kinds.length];
      let [a, b] = [typed(), typed()];
      if (Number(a) < Number(b)) [a, b] = [b, a];
      const inputs = kind === "divider" ? { vin: a, vout: b }
        : kind === "regulator" || kind === "adjustable" ? { vref: b, vout: a }
        : { gain: a };
      const r = ratio(kind, inputs);
      const what = `${kind} ${JSON.stringify(inputs)}`;
      // Not a circuit (Vout = Vin, or a non-inverting gain up to 1).
      if (r.n <= 0n) continue;
      checked++;
      assert.ok(isNearest(r.n, r.d, r.value), `${what}: ${r.word}`);
      assert.equal(Number(r.word), r.value, what);
      assert.ok(r.word.includes("."), what);
      if ((r.d & (r.d - 1n)) !== 0n) inexact++;
    }
    // Most of the sweep are circuits whose ratio no double holds exactly.
    assert.ok(checked > 900 && inexact > 500, `${checked} checked, ${inexact} inexact`);
  });
});

describe("the figures of a row", () => {
  const divider = { vin: "12", vout: "3.3" };
  const parts = { r1: 240e3, r2: 91e3 };

  it("12 V to 3.3 V with 240k / 91k at 1 %", () => {
    const a = achieved("divider", parts, divider);
    assert.equal(sig(a.value, 4), 3.299);
    assert.equal(sig(a.error, 3), -0.0275);
    const b = band("divider", parts, divider, { r: 1 });
    assert.equal(b.corners, 4);
    // 3.25147 V at the low corner, 3.251 to four digits, not 3.252.
    assert.deepEqual([sig(b.low, 4), sig(b.high, 4)], [3.251, 3.347]);
    assert.deepEqual([sig(b.low, 5), sig(b.high, 5)], [3.2515, 3.3472]);
    assert.deepEqual([b.errLow.toFixed(2), b.errHigh.toFixed(2)], ["-1.47", "1.43"]);
    assert.equal(sig(current("divider", parts, divider), 4), 36.25e-6);
    assert.equal(sig(rout(parts), 4), 65.98e3);
  });

  it("each form's formula, and the inverting gain's error by its size", () => {
    const cases = [
      ["regulator", { r1: 100e3, r2: 31.6e3 }, { vref: "0.8", vout: "3.3" }, 0.8 * (1 + 100 / 31.6)],
      ["adjustable", { r1: 240, r2: 390 }, { vref: "1.25", vout: "3.3", iadj: 0 }, 1.25 * (1 + 390 / 240)],
      ["adjustable", { r1: 240, r2: 720 }, { vref: "1.25", vout: "5" }, 5 + 50e-6 * 720],
      ["noninverting", { rf: 19e3, rg: 1e3 }, { gain: "20" }, 20],
      ["inverting", { rf: 47e3, rin: 10e3 }, { gain: "4.7" }, -4.7],
      ["inverting", { rf: 47e3, rin: 10e3 }, { gain: "-4.7" }, -4.7],
    ];
    for (const [kind, p, inputs, value] of cases) {
      const a = achieved(kind, p, inputs);
      assert.ok(Math.abs(a.value - value) <= 1e-12 * Math.abs(value), `${kind}: ${a.value}`);
    }
    const big = achieved("inverting", { rf: 48e3, rin: 10e3 }, { gain: "4.7" });
    assert.ok(big.error > 0, "a larger size is a positive error");
  });

  it("the band's corners for every form", () => {
    // kind, parts, inputs, tol, corners, [low, high] worked by hand.
    const cases = [
      ["regulator", { r1: 100e3, r2: 100e3 }, { vref: "1", vout: "2" }, { r: 1, vref: 2 }, 8,
        [0.98 * (1 + 99 / 101), 1.02 * (1 + 101 / 99)]],
      ["adjustable", { r1: 240, r2: 720 }, { vref: "1.25", vout: "5" }, { r: 1, vref: 1, iadjMax: 100e-6 }, 16,
        [1.25 * 0.99 * (1 + (720 * 0.99) / (240 * 1.01)), 1.25 * 1.01 * (1 + (720 * 1.01) / (240 * 0.99)) + 100e-6 * 720 * 1.01]],
      ["noninverting", { rf: 9e3, rg: 1e3 }, { gain: "10" }, { r: 5 }, 4, [1 + 9 * 0.95 / 1.05, 1 + 9 * 1.05 / 0.95]],
      ["inverting", { rf: 10e3, rin: 10e3 }, { gain: "-1" }, { r: 0.1 }, 4, [-1.001 / 0.999, -0.999 / 1.001]],
    ];
    for (const [kind, p, inputs, tol, corners, [low, high]] of cases) {
      const b = band(kind, p, inputs, tol);
      assert.equal(b.corners, corners, kind);
      assert.ok(Math.abs(b.low - low) < 1e-12 && Math.abs(b.high - high) < 1e-12, `${kind}: ${b.low} ${b.high}`);
      assert.ok(b.errLow <= b.errHigh, kind);
    }
    const inv = band("inverting", { rf: 10e3, rin: 10e3 }, { gain: "1" }, { r: 1 });
    assert.ok(inv.errHigh > 0 && inv.errLow < 0);
    assert.equal(sig(inv.errHigh, 6), sig(((1.01 / 0.99) - 1) * 100, 6));
  });

  it("the regulators' currents and Iadj's share", () => {
    const reg = { r1: 100e3, r2: 31.6e3 };
    assert.equal(current("regulator", reg, { vref: 0.8, vout: 3.3 }), 0.8 / 31.6e3);
    const adj = { r1: 240, r2: 720 };
    assert.equal(current("adjustable", adj, { vref: 1.25, vout: 5 }), 1.25 / 240);
    assert.equal(sig(iadjShare(adj, { vref: 1.25, vout: 5 }), 4), sig((50e-6 * 720) / (5 + 50e-6 * 720) * 100, 4));
    assert.equal(current("inverting", { rf: 1, rin: 1 }, { gain: 1 }), null);
  });
});

describe("sizing a row", () => {
  const near = (x, t) => x >= t / Math.sqrt(10) && x <= t * Math.sqrt(10);

  it("by a decade: the named part in [decade, 10 decade)", () => {
    const pair = { num: "24", den: "9.1" };
    assert.deepEqual(size("divider", pair, { decade: 10e3, part: "r2" }).parts, { r1: 240e3, r2: 91e3 });
    for (const decade of [100, 1e3, 10e3, 100e3, 1e6]) {
      const { parts } = size("divider", pair, { decade, part: "r2" });
      assert.ok(parts.r2 >= decade && parts.r2 < 10 * decade, `${decade}: ${parts.r2}`);
    }
    // The adjustable regulator by R1 from 100 Ω: the data sheets' 240 Ω.
    const lm = size("adjustable", { num: "7.5", den: "2.4" }, { decade: 100, part: "r1" });
    assert.deepEqual(lm.parts, { r2: 750, r1: 240 });
    assert.deepEqual(size("adjustable", { num: "750", den: "240" }, { decade: 100, part: "r1" }).parts, { r2: 750, r1: 240 });
    // A part already at its decade's foot stays there.
    assert.deepEqual(size("noninverting", { num: "10", den: "1" }, { decade: 1e3, part: "rg" }).parts, { rf: 10e3, rg: 1e3 });
    assert.deepEqual(size("inverting", { num: "4.7", den: "1" }, { decade: 1e5, part: "rf" }).parts, { rf: 470e3, rin: 100e3 });
  });

  it("by a divider's current at Vin, its total and its output resistance", () => {
    // 12 V at 100 µA: R1 + R2 near 120 kΩ.
    const at12 = size("divider", { num: "24", den: "9.1" }, { current: 100e-6 }, { vin: "12" });
    assert.deepEqual(at12.parts, { r1: 240e3, r2: 91e3 });
    assert.ok(near(at12.parts.r1 + at12.parts.r2, 120e3));
    // 5 V at 10 mA: near 500 Ω, whatever the pair.
    for (const pair of [{ num: "1.6", den: "0.91" }, { num: "16", den: "9.1" }, { num: "3.9", den: "2.2" }]) {
      const { parts } = size("divider", pair, { current: 10e-3 }, { vin: 5 });
      assert.ok(near(parts.r1 + parts.r2, 500), JSON.stringify(parts));
    }
    assert.deepEqual(size("divider", { num: "24", den: "9.1" }, { total: 1e6 }).parts, { r1: 240e3, r2: 91e3 });
    assert.deepEqual(size("divider", { num: "1", den: "1" }, { rout: 50e3 }).parts, { r1: 100e3, r2: 100e3 });
    // 33.1 against 120: 331 is the nearer in ratio terms, though not in ohms.
    assert.equal(size("divider", { num: "24", den: "9.1" }, { total: 120 }).k, 1);
    assert.equal(size("divider", { num: "24", den: "9.1" }, { total: 100 }).k, 0);
  });

  it("by a regulator's pair current", () => {
    const { parts } = size("regulator", { num: "3.3", den: "1.5" }, { current: 100e-6 }, { vref: "0.8" });
    assert.deepEqual(parts, { r1: 33e3, r2: 15e3 });
    assert.ok(near(current("regulator", parts, { vref: 0.8, vout: 2.56 }), 100e-6));
  });
});
