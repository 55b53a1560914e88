// The circuits' table: everything that differs between one circuit and
// another, and nothing else. Each turns what a person knows (voltages, a
// gain) into the ratio the core searches for, and says how its rows read,
// how its parts are sized and toleranced, how it is drawn and how the
// address names it. The code that reads the table (circuitfields.js,
// circuitfigures.js, circuitrows.js, schematic.js, circuitview.js,
// address.js) never asks which circuit it is. Nothing here touches the
// page.
"use strict";

var valfitcircuittable = (function () {
  /* global valfitrational */
  const Q = valfitrational;

  // The decades a part may be sized by, as powers of ten of ohms, each with
  // its word in the address.
  const decades = [[2, "100"], [3, "1k"], [4, "10k"], [5, "100k"], [6, "1M"]];

  // The parts' tolerances offered, in percent, and the reference's; the
  // parts' default is the common 1 % metal film's.
  const tolerances = { parts: [0.1, 0.25, 0.5, 1, 2, 5], vref: [0, 0.5, 1, 1.5, 2, 3, 4] };
  const parttolerance = 0.01;

  // A circuit's fields:
  //   name, order      its name, and how its rows are ranked, in words
  //   formula          the ratio and what each row gives, in words
  //   outside          what makes the ratio too small, or too large, for the core
  //   inputs           its fields: key (its name in the address too), label,
  //                    name (what it is), unit, above (the least it may be),
  //                    why (said where it is not above), db (the least in dB,
  //                    where it may be given in dB), text (its default)
  //   parts            the parts' names, the upper part first, as rows, parts
  //                    list and drawing name them; num and den the parts the
  //                    core's num / den stand for
  //   wrong            what two exact inputs may still have wrong together
  //   ratio, gives     the ratio of the exact inputs; what parts give from the
  //                    inputs as numbers (Iadj given apart, for its band)
  //   across           where parts dissipate: the volts across each, in the
  //                    parts' order, from the inputs and what the parts give
  //   target           the input the rows' figure is held against
  //   tolerant         the inputs with a tolerance of their own in the band
  //   vreftol          the reference's tolerance unless chosen
  //   measures         a row's other figures: head (its column's word), unit,
  //                    sign (written before it), of (from inputs and parts)
  //   figures          the measures a row shows, in one column
  //   targets          the sizing by a figure: key (its address word), name,
  //                    measure, up (whether the figure rises with the parts, 1,
  //                    or falls, -1)
  //   size             the sizing unless chosen, a part's decade
  //   oldwords         words of older addresses: r2 (the decade of this part)
  //   netlist          parts (each resistor's two ends, by net), devices (each
  //                    with its symbol and its pins' nets), terminals (by net),
  //                    ground (the ground's net)
  //   layout           the drawing's box, where each resistor sits (its middle,
  //                    v or h), its devices, terminals and grounds, its wires
  //                    (each a polyline), where each name is written (x, y,
  //                    anchor), its pins' names and its other notes
  //   limits           the design's limits, each off until set: key (the
  //                    design search's word, and the address's), label, name,
  //                    unit; power, whether a power rating per part applies
  const volts = " V.";
  const ohm = "\u03a9";
  const lim = (key, label, name, unit) => ({ key, label, name, unit });
  const fixed = ([a, b]) => [lim("part0", a, "fixed", ohm), lim("part1", b, "fixed", ohm)];
  const range = (what, label, unit) => [lim(what + "lo", label, "at least", unit), lim(what + "hi", label, "at most", unit)];
  const total = ([a, b]) => range("total", a + " + " + b, ohm);
  const reference = { key: "vref", label: "Vref", name: "reference", unit: "V", above: 0, why: volts };
  const vout = { key: "vout", label: "Vout", name: "output", unit: "V", above: 0, why: volts };
  const kinds = {
    divider: {
      name: "Voltage divider",
      order: "The rows are the best designs of every pair of the series, by the size of Vout\u2019s error, worked exactly; pairs of one ratio give one design, shown once, at the scale the sizing picks.",
      outside: ["Vout lies too close to Vin", "Vout is too small beside Vin"],
      formula: ["R1 / R2 = Vin / Vout \u2212 1", "Vout = Vin \u00b7 R2 / (R1 + R2)"],
      inputs: [{ key: "vin", label: "Vin", name: "input", unit: "V", above: 0, why: volts }, vout],
      parts: ["R1", "R2"], num: "R1", den: "R2",
      wrong: (c) => Q.cmp(c.vout, c.vin) >= 0 ? { key: "vout",
        text: "Vout must be below Vin: a divider gives a part of its input." } : null,
      ratio: (c) => Q.div(Q.sub(c.vin, c.vout), c.vout),
      // A load c.rload (ohms), where one is given, sits across R2.
      gives: (c, p) => { const r2 = c.rload ? p.R2 * c.rload / (p.R2 + c.rload) : p.R2; return c.vin * r2 / (p.R1 + r2); },
      // The volts across each part, the parts giving v.
      across: (c, p, v) => [c.vin - v, v],
      target: "vout",
      tolerant: [],
      vreftol: 0,
      measures: {
        current: { head: "current", unit: "A", of: (c, p) => c.vin / (p.R1 + p.R2) },
        total: { head: "R1 + R2", unit: "\u03a9", of: (c, p) => p.R1 + p.R2 },
        rout: { head: "Rout", unit: "\u03a9", of: (c, p) => p.R1 * p.R2 / (p.R1 + p.R2) },
      },
      figures: ["current", "rout"],
      targets: { current: { name: "current at Vin", measure: "current", up: -1 },
        total: { name: "R1 + R2", measure: "total", up: 1 }, rout: { name: "Rout", measure: "rout", up: 1 } },
      size: { by: "R2", exp: 4 },
      limits: [...fixed(["R1", "R2"]), ...range("current", "current", "A"), ...total(["R1", "R2"]),
        ...range("rout", "Rout", ohm), lim("rload", "RL", "load across R2", ohm),
        lim("leakage", "leakage", "into Vout, its error in the band", "A")],
      power: true,
      oldwords: { r2: "R2" },
      netlist: { parts: { R1: ["in", "out"], R2: ["out", "gnd"] }, devices: {},
        terminals: { Vin: "in", Vout: "out" }, ground: "gnd" },
      layout: {
        box: [104, 74],
        parts: { R1: [34, 24, "h"], R2: [60, 44, "v"] },
        devices: {},
        terminals: { Vin: [11, 24], Vout: [87, 24] },
        grounds: [[60, 62]],
        wires: [[14, 24, 24, 24], [44, 24, 60, 24], [60, 24, 84, 24], [60, 24, 60, 34], [60, 54, 60, 62]],
        names: { R1: [34, 14, "middle"], R2: [69, 48, "start"], Vin: [11, 14, "middle"], Vout: [87, 14, "middle"] },
        pins: {},
        notes: [],
      },
    },
    regulator: {
      name: "Regulator, feedback pin",
      order: "The rows are the best designs of every pair of the series, by the size of Vout\u2019s error, worked exactly; pairs of one ratio give one design, shown once, at the scale the sizing picks.",
      outside: ["Vout lies too close to Vref", "Vout is too large beside Vref"],
      formula: ["R1 / R2 = Vout / Vref \u2212 1", "Vout = Vref \u00b7 (1 + R1 / R2)"],
      inputs: [reference, vout],
      parts: ["R1", "R2"], num: "R1", den: "R2",
      wrong: (c) => Q.cmp(c.vout, c.vref) <= 0 ? { key: "vout",
        text: "Vout must be above Vref: the feedback pair sets Vout to Vref \u00b7 (1 + R1 / R2)." } : null,
      ratio: (c) => Q.sub(Q.div(c.vout, c.vref), Q.one),
      gives: (c, p) => c.vref * (1 + p.R1 / p.R2),
      across: (c, p, v) => [v - c.vref, c.vref],
      target: "vout",
      tolerant: ["vref"],
      // A feedback pin's reference, as the common switching and linear
      // regulators' data sheets give it over temperature: ±1 %.
      vreftol: 0.01,
      measures: { current: { head: "pair current", unit: "A", of: (c, p) => c.vref / p.R2 } },
      figures: ["current"],
      targets: { pair: { name: "pair current", measure: "current", up: -1 } },
      size: { by: "R2", exp: 4 },
      limits: [...fixed(["R1", "R2"]), ...range("current", "pair current", "A"), ...total(["R1", "R2"])],
      power: true,
      oldwords: { r2: "R2" },
      netlist: { parts: { R1: ["out", "fb"], R2: ["fb", "gnd"] },
        devices: { U1: { symbol: "regulator", pins: { IN: "in", OUT: "out", FB: "fb", GND: "gnd" } } },
        terminals: { Vin: "in", Vout: "out" }, ground: "gnd" },
      layout: {
        box: [172, 84],
        parts: { R1: [110, 32, "v"], R2: [110, 60, "v"] },
        devices: { U1: [24, 2, 60, 40] },
        terminals: { Vin: [11, 16], Vout: [137, 16] },
        grounds: [[110, 74], [42, 50]],
        wires: [[14, 16, 24, 16], [84, 16, 110, 16], [110, 16, 134, 16], [110, 16, 110, 22], [110, 42, 110, 46],
          [110, 46, 110, 50], [70, 42, 70, 46, 110, 46], [110, 70, 110, 74], [42, 42, 42, 50]],
        names: { R1: [119, 40, "start"], R2: [119, 66, "start"], Vin: [11, 32, "middle"], Vout: [142, 20, "start"] },
        pins: { U1: { IN: [28, 19, "start"], OUT: [80, 19, "end"], GND: [42, 37, "middle"], FB: [70, 37, "middle"] } },
        notes: [[74, 60, "Vref", "start"]],
      },
    },
    adjustable: {
      name: "Regulator, adjustable (ADJ)",
      order: "The rows are the best designs of every pair of the series, by the size of Vout\u2019s error with the typical Iadj through R2, worked exactly; each pair is a design of its own.",
      outside: ["Vout lies too close to Vref", "Vout is too large beside Vref"],
      formula: ["R2 / R1 = Vout / Vref \u2212 1", "Vout = Vref \u00b7 (1 + R2 / R1) + Iadj \u00b7 R2"],
      // Iadj's defaults are the LM317's data sheet's: 50 µA typical,
      // 100 µA at most.
      inputs: [reference, vout,
        { key: "iadj", label: "Iadj", name: "typical", unit: "A", above: -1, why: " A.", text: "50\u00b5A" },
        { key: "iadjmax", label: "Iadj max", name: "for the band", unit: "A", above: -1, why: " A.", text: "100\u00b5A" }],
      parts: ["R1", "R2"], num: "R2", den: "R1",
      wrong: (c) => Q.cmp(c.vout, c.vref) <= 0 ? { key: "vout",
        text: "Vout must be above Vref: the regulator holds Vref across R1, and R2 adds to it." }
        : Q.cmp(c.iadjmax, c.iadj) < 0 ? { key: "iadjmax", text: "Iadj\u2019s maximum must be at least its typical value." } : null,
      ratio: (c) => Q.sub(Q.div(c.vout, c.vref), Q.one),
      gives: (c, p, iadj = c.iadj) => c.vref * (1 + p.R2 / p.R1) + iadj * p.R2,
      across: (c, p, v) => [c.vref, v - c.vref],
      target: "vout",
      tolerant: ["vref", "iadj"],
      // The LM317's reference, 1.20 to 1.30 V over load, line and
      // temperature in its data sheet: ±4 %.
      vreftol: 0.04,
      measures: { current: { head: "R1 current", unit: "A", of: (c, p) => c.vref / p.R1 },
        iadj: { head: "Iadj \u00b7 R2", unit: "V", sign: "+", of: (c, p) => c.iadj * p.R2 } },
      figures: ["current", "iadj"],
      targets: { pair: { name: "pair current", measure: "current", up: -1 } },
      // R1 from 100 Ω, the data sheets' class, for the 5 to 10 mA the
      // regulator needs at its output.
      size: { by: "R1", exp: 2 },
      // The regulator's minimum load, through R1.
      limits: [...fixed(["R1", "R2"]), lim("currentlo", "R1 current", "at least (common parts\u2019 data sheets ask 3.5 to 10 mA)", "A")],
      power: true,
      oldwords: { r2: "R2" },
      netlist: { parts: { R1: ["out", "adj"], R2: ["adj", "gnd"] },
        devices: { U1: { symbol: "regulator", pins: { IN: "in", OUT: "out", ADJ: "adj" } } },
        terminals: { Vin: "in", Vout: "out" }, ground: "gnd" },
      layout: {
        box: [158, 94],
        parts: { R1: [116, 38, "v"], R2: [116, 70, "v"] },
        devices: { U1: [24, 8, 56, 40] },
        terminals: { Vin: [11, 22], Vout: [143, 22] },
        grounds: [[116, 84]],
        wires: [[14, 22, 24, 22], [80, 22, 116, 22], [116, 22, 140, 22], [116, 22, 116, 28], [116, 48, 116, 56],
          [116, 56, 116, 60], [52, 48, 52, 56, 116, 56], [116, 80, 116, 84]],
        names: { R1: [125, 42, "start"], R2: [125, 74, "start"], Vin: [11, 12, "middle"], Vout: [143, 12, "middle"] },
        pins: { U1: { IN: [28, 26, "start"], OUT: [76, 26, "end"], ADJ: [52, 43, "middle"] } },
        notes: [[109, 42, "Vref", "end"], [56, 70, "Iadj \u2193", "start"]],
      },
    },
    noninverting: {
      name: "Non-inverting gain",
      order: "The rows are the best designs of every pair of the series, by the size of G\u2019s error, worked exactly; pairs of one ratio give one design, shown once, at the scale the sizing picks.",
      outside: ["G lies too close to 1", "G is too large"],
      formula: ["Rf / Rg = G \u2212 1", "G = 1 + Rf / Rg"],
      inputs: [{ key: "gain", label: "G", name: "gain", unit: "", above: 1, db: 0,
        why: ": a non-inverting amplifier\u2019s gain is 1 + Rf / Rg." }],
      parts: ["Rf", "Rg"], num: "Rf", den: "Rg",
      wrong: () => null,
      ratio: (c) => Q.sub(c.gain, Q.one),
      gives: (c, p) => 1 + p.Rf / p.Rg,
      target: "gain",
      tolerant: [],
      vreftol: 0,
      measures: {},
      figures: [],
      targets: {},
      size: { by: "Rg", exp: 4 },
      limits: [...fixed(["Rf", "Rg"]), ...total(["Rf", "Rg"])],
      power: false,
      oldwords: {},
      netlist: { parts: { Rf: ["inv", "out"], Rg: ["inv", "gnd"] },
        devices: { U1: { symbol: "opamp", pins: { "+": "in", "\u2212": "inv", out: "out" } } },
        terminals: { Vin: "in", Vout: "out" }, ground: "gnd" },
      layout: {
        box: [140, 100],
        parts: { Rf: [66, 62, "h"], Rg: [36, 76, "v"] },
        devices: { U1: [50, 8, 48] },
        terminals: { Vin: [11, 20], Vout: [125, 32] },
        grounds: [[36, 90]],
        wires: [[14, 20, 50, 20], [50, 44, 36, 44, 36, 62], [36, 62, 36, 66], [36, 62, 56, 62],
          [76, 62, 104, 62, 104, 32], [92, 32, 104, 32], [104, 32, 122, 32], [36, 86, 36, 90]],
        names: { Rf: [66, 80, "middle"], Rg: [27, 80, "end"], Vin: [11, 36, "middle"], Vout: [125, 22, "middle"] },
        pins: { U1: { "+": [54, 25, "start"], "\u2212": [54, 49, "start"] } },
        notes: [],
      },
    },
    inverting: {
      name: "Inverting gain",
      order: "The rows are the best designs of every pair of the series, by the size of |G|\u2019s error, worked exactly; pairs of one ratio give one design, shown once, at the scale the sizing picks.",
      outside: ["|G| is too small", "|G| is too large"],
      formula: ["Rf / Rin = |G|", "|G| = Rf / Rin"],
      inputs: [{ key: "gain", label: "|G|", name: "size of the gain", unit: "", above: 0,
        why: "." }],
      parts: ["Rf", "Rin"], num: "Rf", den: "Rin",
      wrong: () => null,
      ratio: (c) => c.gain,
      gives: (c, p) => p.Rf / p.Rin,
      target: "gain",
      tolerant: [],
      vreftol: 0,
      measures: {},
      figures: [],
      targets: {},
      size: { by: "Rin", exp: 4 },
      limits: [...fixed(["Rf", "Rin"]), ...total(["Rf", "Rin"])],
      power: false,
      oldwords: {},
      netlist: { parts: { Rin: ["in", "inv"], Rf: ["inv", "out"] },
        devices: { U1: { symbol: "opamp", pins: { "\u2212": "inv", "+": "gnd", out: "out" } } },
        terminals: { Vin: "in", Vout: "out" }, ground: "gnd" },
      layout: {
        box: [150, 84],
        parts: { Rin: [30, 44, "h"], Rf: [80, 22, "h"] },
        devices: { U1: [64, 32, 48] },
        terminals: { Vin: [11, 44], Vout: [135, 56] },
        grounds: [[46, 74]],
        wires: [[14, 44, 20, 44], [40, 44, 52, 44], [52, 44, 64, 44], [52, 44, 52, 22, 70, 22],
          [90, 22, 118, 22, 118, 56], [106, 56, 118, 56], [118, 56, 132, 56], [64, 68, 46, 68, 46, 74]],
        names: { Rin: [30, 62, "middle"], Rf: [80, 12, "middle"], Vin: [11, 34, "middle"], Vout: [135, 46, "middle"] },
        pins: { U1: { "\u2212": [68, 49, "start"], "+": [68, 73, "start"] } },
        notes: [],
      },
    },
  };

  // The design search's series, by its words, each with the value of the
  // Series control that chooses the command line's own (E24, E96, the
  // mix); the others are offered for circuits alone.
  const series = [["E3"], ["E6"], ["E12"], ["E24", ""], ["E48"], ["E96", "-e96"], ["E192"], ["mix", "-mix"]];

  // The power ratings offered per part, in watts, as the words say them.
  const powers = [["0.0625", "1/16 W"], ["0.1", "1/10 W"], ["0.125", "1/8 W"], ["0.25", "1/4 W"]];

  return { kinds, decades, tolerances, parttolerance, series, powers };
})();
