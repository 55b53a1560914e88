// The boards the board's tests hold the search to, each worked by hand
// and by the oracle (boardoracle.mjs): its circuits as the oracle takes
// them, the values (milliohms) and how the board names them, parts per
// leg, pins, and the first answer's fewest values, parts and worst
// |error| (sets that tie may differ in its sign), or the circuit that
// cannot be met.
import { series } from "./boardoracle.mjs";

const reg = (vout, limit = "1") => ({ kind: "regulator", vref: "0.6", vout, limit });
const rails = (limit) => [reg("3.3", limit), reg("1.8", limit), reg("1.2", limit)];
// A lab drawer's seven values.
const drawer = [1e6, 2.2e6, 4.7e6, 10e6, 22e6, 47e6, 100e6];
const e24 = { series: "E24", from: "10k", to: "100k", values: series("E24", 4, 5) };
const e12 = { series: "E12", from: "1k", to: "100k", values: series("E12", 3, 5) };
const stock = { series: "stock", values: drawer };

export const boards = [
  // 68 k / 15 k gives 3.320 V; 30 k / 15 k and 15 k / 15 k are exact; two
  // values give one ratio above 1, and 2 and 4.5 need two.
  { name: "the worked example: one part per leg", circuits: rails("1"), ...e24, perleg: 1, pinned: [],
    fewest: 3, parts: 6, worst: 0.0060606, maxsize: 3 },
  // 15 k over 15 k ∥ 15 k for 1.8 V: two parts per leg save a value.
  { name: "the worked example: up to two parts per leg save a value", circuits: rails("1"), ...e24, perleg: 2, pinned: [],
    fewest: 2, parts: 7, worst: 0.0060606, maxsize: 2 },
  // (10 k + 20 k) over 10 k ∥ 20 k is exactly 4.5.
  { name: "the worked example: two parts per leg, each within 0.1 %", circuits: rails("0.1"), ...e24, perleg: 2,
    pinned: [], fewest: 2, parts: 8, worst: 0, maxsize: 2 },
  // Seven values, three circuits, two parts per leg.
  { name: "a stock: a divider, a gain of 11 and one of −4.7", circuits: [
    { kind: "divider", vin: "12", vout: "3.3", limit: "2" }, { kind: "noninverting", gain: "11", limit: "1" },
    { kind: "inverting", gain: "4.7", limit: "1" }], ...stock, perleg: 2, pinned: [],
  fewest: 3, parts: 8, worst: 0.0143274, maxsize: 4 },
  // 100 k / 22 k gives 3.327 V (+0.826 %), 100 k / 100 k 1.2 V, where
  // unpinned 68 k / 15 k and 15 k / 15 k give +0.606 %.
  { name: "a pinned 100 k", circuits: [reg("3.3"), reg("1.2")], ...e12, perleg: 1, pinned: [100e6],
    fewest: 2, parts: 4, worst: 0.0082645, maxsize: 3 },
  { name: "the same unpinned", circuits: [reg("3.3"), reg("1.2")], ...e12, perleg: 1, pinned: [],
    fewest: 2, parts: 4, worst: 0.0060606, maxsize: 3 },
  // G = 1.001 needs Rf / Rg = 0.001; the smallest ratio of E12 from 1 k
  // to 100 k is 0.01, and two parts per leg reach 0.0025 (G 1.0025, +0.15 %).
  { name: "a circuit that cannot be met", circuits: [reg("3.3"), { kind: "noninverting", gain: "1.001", limit: "0.1" }],
    ...e12, perleg: 2, pinned: [], unmet: 1, maxsize: 3 },
  // 1.25 V (1 + 10 k / 3.9 k) + 50 µA · 10 k = 4.955 V; 24 V over 3.9 k
  // and 560 Ω ∥ 100 k gives 2.999 V: no two values serve both.
  { name: "an adjustable regulator and a loaded divider", circuits: [
    { kind: "adjustable", vref: "1.25", vout: "5", iadj: "0.00005", iadjmax: "0.0001", limit: "2" },
    { kind: "divider", vin: "24", vout: "3", rload: "100000", limit: "2" }],
  series: "E12", from: "100", to: "10k", values: series("E12", 2, 4), perleg: 1, pinned: [],
  fewest: 3, parts: 4, worst: 0.0089744, maxsize: 3 },
  // From the drawer, 12 V to 3.3 V within 1 % needs a leg of two: the
  // best pair, 2.2 k / 1 k, gives 3.750 V.
  { name: "the drawer: one part per leg cannot meet a divider", circuits: [
    { kind: "divider", vin: "12", vout: "3.3", limit: "1" }], ...stock, perleg: 1, pinned: [], unmet: 0, maxsize: 3 },
  { name: "the drawer: two parts per leg meet it, 4.7 k over 2.2 k ∥ 10 k (3.3275 V)", circuits: [
    { kind: "divider", vin: "12", vout: "3.3", limit: "1" }], ...stock, perleg: 2, pinned: [],
  fewest: 3, parts: 3, worst: 0.0083186, maxsize: 3 },
];

// Boards whose circuits bound their legs (each bound by its address name,
// in ohms or amperes), worked by the oracle, each bound changing the
// answer the same board has without it: E12 from 100 Ω to 10 kΩ, where
// unbounded 680 / 150 and 150 / 150 serve 3.3 V and 1.2 V.
const e12wide = { series: "E12", from: "100", to: "10k", values: series("E12", 2, 4), perleg: 1, pinned: [], maxsize: 3 };
export const bounded = [
  // At least 5 k in one pair, at most 500 Ω in the other: a third value.
  { name: "R1 + R2 apart", circuits: [{ ...reg("3.3"), totallo: "5000" }, { ...reg("1.2"), totalhi: "500" }], ...e12wide,
    fewest: 3, parts: 4, worst: 0.0060606 },
  { name: "the feedback pairs' currents: 1 mA at least, 100 µA at most",
    circuits: [{ ...reg("3.3"), currentlo: "0.001" }, { ...reg("1.2"), currenthi: "0.0001" }], ...e12wide,
    fewest: 3, parts: 4, worst: 0.0060606 },
  // R1 + R2 ∥ RL of 12 k at least: 10 k / 2.2 k for 3.3 V (+0.826 %).
  { name: "a loaded divider's current from Vin, 1 mA at most", circuits: [
    { kind: "divider", vin: "12", vout: "3.3", rload: "100000", limit: "1", currenthi: "0.001" }, reg("3.3")], ...e12wide,
  fewest: 3, parts: 4, worst: 0.0082645 },
  { name: "a divider's Rout of 100 Ω at most beside R1 + R2 of 5 k at least", circuits: [
    { kind: "divider", vin: "3.3", vout: "1.65", limit: "1", routhi: "100" }, { ...reg("3.3"), totallo: "5000" }], ...e12wide,
  fewest: 3, parts: 4, worst: 0.0060606 },
  // 270 Ω over 820 Ω: 1.25 V (1 + 820 / 270) + 50 µA · 820 Ω = 5.087 V.
  { name: "the adjustable's least current through R1, 3.5 mA", circuits: [
    { kind: "adjustable", vref: "1.25", vout: "5", iadj: "0.00005", iadjmax: "0.0001", limit: "2", currentlo: "0.0035" },
    reg("1.2")], ...e12wide, fewest: 2, parts: 4, worst: 0.0174593 },
  // R1 + R2 of 10 k at least leaves designs, and so does 1 mA through
  // R2; both leave none, and the later is named.
  { name: "a pair's current that, after its R1 + R2, leaves no design",
    circuits: [reg("3.3"), { ...reg("3.3"), totallo: "10000", currentlo: "0.001" }], ...e12wide, unmet: 1, bound: "currentlo" },
];
