// The circuits a person fills in on the page, for the page's circuit
// tests: what they choose and type, and the word the page must hand the
// core, or the problem or missing field it must name.
export const people = [
  { kind: "divider", fields: { vin: "12", vout: "3.3" }, word: "2.6363636363636367" },
  { kind: "divider", fields: { vin: "5", vout: "1.8" }, series: "-e96", decade: 3, word: "1.7777777777777777" },
  { kind: "regulator", fields: { vref: "0.8", vout: "3.3" }, codes: true, word: "3.124999999999999" },
  { kind: "regulator", fields: { vref: "0.8", vout: "1.2" }, all: true, form: "-tab", word: "0.4999999999999998" },
  { kind: "noninverting", fields: { gain: "20" }, decade: 5, series: "-mix", word: "19.0" },
  { kind: "noninverting", fields: { gain: "101" }, word: "100.0" },
  { kind: "inverting", fields: { gain: "4.7" }, form: "-csv", codes: true, word: "4.7" },
  { kind: "inverting", fields: { gain: "0.0000005" }, word: "5.0e-7" },
  // The core's own range: its message, the page's rows none.
  { kind: "noninverting", fields: { gain: "1.000000000000001" }, word: "1.1102230246251565e-15" },
  { kind: "divider", fields: { vin: "200000000", vout: "1" }, word: "199999999.0" },
  { kind: "divider", fields: { vin: "3.3", vout: "5" },
    problem: ["vout", "Vout must be below Vin: a divider gives a part of its input."] },
  { kind: "regulator", fields: { vref: "1.25", vout: "1.25" },
    problem: ["vout", "Vout must be above Vref: the feedback pair sets Vout to Vref \u00b7 (1 + R1 / R2)."] },
  { kind: "noninverting", fields: { gain: "1" },
    problem: ["gain", "G must be above 1: a non-inverting amplifier's gain is 1 + Rf / Rg."] },
  { kind: "inverting", fields: { gain: "-4.7" },
    problem: ["gain", "|G| must be above 0: enter the gain's size, without its sign."] },
  { kind: "divider", fields: { vin: "abc", vout: "1" },
    problem: ["vin", "Vin must be above 0 V (of a negative supply, its size)."] },
  { kind: "divider", fields: { vin: "12", vout: "" }, missing: "Enter Vout." },
];

// The option words the page puts before the value, in its order.
export const options = (p) => [p.series, p.all && "-all", p.form].filter(Boolean);

