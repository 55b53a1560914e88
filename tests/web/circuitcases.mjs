import { readFileSync } from "node:fs";

// The circuits a person fills in on the page, for the page's circuit
// tests: what they choose and type, and the word the page must hand the
// core, or the problem or missing field it must name.
export const people = [
  { kind: "divider", fields: { vin: "12", vout: "3.3" }, word: "2.6363636363636362" },
  { kind: "divider", fields: { vin: "5", vout: "1.8" }, series: "-e96", decade: 3, word: "1.7777777777777777" },
  { kind: "regulator", fields: { vref: "0.8", vout: "3.3" }, codes: true, word: "3.125" },
  { kind: "regulator", fields: { vref: "0.8", vout: "1.2" }, all: true, form: "-tab", word: "0.5" },
  { kind: "noninverting", fields: { gain: "20" }, decade: 5, series: "-mix", word: "19.0" },
  { kind: "noninverting", fields: { gain: "101" }, word: "100.0" },
  { kind: "inverting", fields: { gain: "4.7" }, form: "-csv", codes: true, word: "4.7" },
  { kind: "inverting", fields: { gain: "0.0000005" }, word: "5.0e-7" },
  // The core's own range: its message, the page's rows none.
  { kind: "noninverting", fields: { gain: "1.000000000000001" }, word: "1.0e-15" },
  { kind: "divider", fields: { vin: "200000000", vout: "1" }, word: "199999999.0" },
  // What a person means by shorthand, units, a comma and dB.
  { kind: "divider", fields: { vin: "12 V", vout: "3V3" }, word: "2.6363636363636362" },
  { kind: "regulator", fields: { vref: "800mV", vout: "3,3" }, word: "3.125" },
  { kind: "adjustable", fields: { vref: "1.25", vout: "5", iadj: "50µA", iadjmax: "100µA" }, word: "3.0" },
  { kind: "adjustable", fields: { vref: "1.25", vout: "3.3", iadj: "0.0001", iadjmax: "0.0002" }, decade: 3, codes: true, word: "1.64" },
  { kind: "noninverting", fields: { gain: "20dB" }, word: "9.0" },
  { kind: "divider", fields: { vin: "3.3", vout: "5" },
    problem: ["vout", "Vout must be below Vin: a divider gives a part of its input."] },
  { kind: "regulator", fields: { vref: "1.25", vout: "1.25" },
    problem: ["vout", "Vout must be above Vref: the feedback pair sets Vout to Vref \u00b7 (1 + R1 / R2)."] },
  { kind: "noninverting", fields: { gain: "1" },
    problem: ["gain", "G must be above 1: a non-inverting amplifier\u2019s gain is 1 + Rf / Rg."] },
  { kind: "inverting", fields: { gain: "-4.7" },
    problem: ["gain", "Give sizes without a sign: a divider of \u221212 V takes the parts of one of 12 V, and an inverting gain of \u221210 those of |G| = 10."] },
  { kind: "divider", fields: { vin: "-12.0", vout: "3.3" },
    problem: ["vin", "Give sizes without a sign: a divider of \u221212 V takes the parts of one of 12 V, and an inverting gain of \u221210 those of |G| = 10."] },
  { kind: "divider", fields: { vin: "12", vout: "3.3A" }, problem: ["vout", "3.3A: not a voltage; give it in V."] },
  { kind: "divider", fields: { vin: "abc", vout: "1" },
    problem: ["vin", "abc: not a number."] },
  { kind: "divider", fields: { vin: "12", vout: "" }, missing: "Enter Vout: the rows come as soon as the fields are filled. Give sizes without a sign: a divider of \u221212 V takes the parts of one of 12 V, and an inverting gain of \u221210 those of |G| = 10." },
];

// The option words the page puts before the value, in its order.
export const options = (p) => [p.series, p.all && "-all", p.form].filter(Boolean);


// The manual's text with its escapes as the characters they print.
export const manual = () => readFileSync(new URL("../../man/valfit.1", import.meta.url), "utf8")
  .replace(/\\f[BIRP]/g, "").replace(/\\\(\*W/g, "\u03a9").replace(/\\\(mc/g, "\u00b5")
  .replace(/\\\(mi/g, "\u2212").replace(/\\\(pc/g, "\u00b7").replace(/\\\(en/g, "\u2013")
  .replace(/\\\(\+-/g, "\u00b1").replace(/\\\[u2026\]/g, "\u2026").replace(/\\ /g, " ").replace(/\\-/g, "-");

// The first lines of the parts list in the README and in the manual.
export function partslists() {
  const readme = readFileSync(new URL("../../README.md", import.meta.url), "utf8");
  const block = (text, open, close) => {
    const at = text.indexOf(open + "Voltage divider: ");
    return text.slice(at + open.length, text.indexOf(close, at + open.length)).trimEnd().split("\n");
  };
  // The manual spells the ellipsis as three dots, which every output shows.
  return { README: block(readme, "```\n", "```"),
    manual: block(manual(), ".nf\n", ".fi").map((l) => l.replace("...", "\u2026")) };
}
