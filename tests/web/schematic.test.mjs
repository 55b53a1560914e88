// Each circuit's drawing on the page, in headless Chromium (or Firefox),
// read back from its SVG and held against the circuit's netlist in the
// circuits' table (schematiccheck.mjs): at a desktop's width and at a
// phone's, where every label must be 11 CSS px high or more; each with one
// leg or both of two parts, against a netlist made here; then the faults that
// drawings once had, each planted in the table's layout in turn, which the
// check must report.
//   (the variables of pagecheck.mjs)
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { address as A, circuits as C } from "./scripts.mjs";
import { fileurl, open } from "./pagecheck.mjs";
import { check, geometry } from "./schematiccheck.mjs";

// A circuit of each kind, with rows, so that the table names the parts.
const circuits = {
  divider: { vin: "12", vout: "3.3" }, regulator: { vref: "0.8", vout: "3.3" },
  adjustable: { vref: "1.25", vout: "5" }, noninverting: { gain: "20" }, inverting: { gain: "4.7" },
};
const hashof = (kind) => "#" + A.circuitwords({ kind, texts: circuits[kind] }).join("&");

// The drawing shown, read back, and the parts the table's header names.
async function read(page) {
  const g = await page.evaluate(geometry, await page.$("#circuit-drawing svg"));
  const parts = await page.$eval("#circuit-columns th", (e) => e.textContent.split("\n"));
  return { g, parts };
}

describe("each circuit's drawing", () => {
  it("is its netlist, every wire ending on something, every label clear and, on a phone, 11 px high or more", async () => {
    // One page, each circuit in turn from its address.
    const page = await open(fileurl);
    for (const [width, height, minpx] of [[1280, 900, 0], [360, 740, 11]]) {
      await page.setViewport({ width, height });
      for (const kind of Object.keys(C.kinds)) {
        await page.evaluate((h) => { location.hash = h; }, hashof(kind));
        await page.waitForFunction((name) => document.querySelector("#circuit-drawing svg").getAttribute("aria-label")
          .startsWith(name + ":") && document.querySelector("#circuit-rows tr"), {}, C.kinds[kind].name);
        const { g, parts } = await read(page);
        assert.deepEqual(check(g, C.kinds[kind].netlist, parts, minpx), [], `${kind} at ${width} px`);
      }
    }
    await page.close();
  });
});

// Legs of two parts: the netlist the drawing must be, made here from the
// circuit's own (a series pair with an inner net of its own between Xa and
// Xb, a parallel pair on the leg's two nets), Xa on the leg's first net.
function doubled(netlist, legs) {
  const parts = {};
  for (const [p, [u, v]] of Object.entries(netlist.parts)) {
    if (!legs[p]) parts[p] = [u, v];
    else if (legs[p] === "series") Object.assign(parts, { [p + "a"]: [u, "inner" + p], [p + "b"]: ["inner" + p, v] });
    else Object.assign(parts, { [p + "a"]: [u, v], [p + "b"]: [u, v] });
  }
  return { ...netlist, parts };
}
// A netlist's nets as the parts' ends on each, whatever their names.
const nets = (n) => {
  const on = new Map();
  for (const [p, ends] of Object.entries(n.parts)) ends.forEach((net, i) => on.set(net, [...(on.get(net) ?? []), p + i]));
  return [...on.values()].map((m) => m.sort().join()).sort();
};
// Each circuit with each leg one part or doubled either way, its parts
// named as they are or by a board's designators from R5 on.
const joins = [null, "series", "parallel"];
const legs = Object.keys(C.kinds).flatMap((kind) => joins.flatMap((j0) => joins.map((j1) =>
  Object.fromEntries([j0, j1].flatMap((j, i) => j ? [[C.kinds[kind].parts[i], j]] : []))))
  .flatMap((legs) => [false, true].map((board) => {
    const netlist = doubled(C.kinds[kind].netlist, legs);
    const names = board ? Object.fromEntries(Object.keys(netlist.parts).map((p, i) => [p, "R" + (5 + i)])) : {};
    return { kind, legs, names, netlist };
  })));
const said = (legs) => Object.entries(legs).map(([leg, join]) => ` with ${leg} in ${join}`).join(",");

// Draws a circuit with a leg of two parts in place of the page's drawing,
// and takes, where given, one end of its lower or right pair's joining
// wire away.
const drawdoubled = (page, kind, options, cut) => page.evaluate((kind, options, cut) => {
  const svg = window.valfitschematic.drawing(kind, options);
  if (cut) {
    const b = svg.querySelector(`rect[data-part="${cut}"]`);
    const [x, y, w, h] = ["x", "y", "width", "height"].map((a) => Number(b.getAttribute(a)));
    const end = h > w ? `${x + w / 2},${y + h}` : `${x + w},${y + h / 2}`;
    const wire = [...svg.querySelectorAll("polyline.wire")].find((p) => p.getAttribute("points").split(" ").includes(end));
    wire.setAttribute("points", wire.getAttribute("points").split(" ").filter((p) => p !== end).join(" "));
  }
  document.getElementById("circuit-drawing").replaceChildren(svg);
}, kind, options, cut);

describe("a drawing with a leg of two parts", () => {
  it("is the netlist made from the circuit's, for each leg or both of every circuit, in series and in parallel, named as they are or by a board", async () => {
    assert.equal(legs.length, 5 * 9 * 2);
    const page = await open(fileurl + hashof("divider"));
    for (const { kind, legs: l, netlist } of legs.filter((c) => !Object.keys(c.names).length))
      assert.deepEqual(nets(await page.evaluate((kind, o) => window.valfitschematic.netlist(kind, o), kind, { legs: l })),
        nets(netlist), `${kind}'s netlist${said(l)}`);
    assert.equal(await page.evaluate(() => JSON.stringify(window.valfitschematic.netlist("divider"))),
      JSON.stringify(C.kinds.divider.netlist));
    // Every drawing's faults, by what it is.
    const faults = {};
    for (const [width, height, minpx] of [[1280, 900, 0], [360, 740, 11]]) {
      await page.setViewport({ width, height });
      for (const { kind, legs: l, names, netlist } of legs) {
        await drawdoubled(page, kind, { legs: l, names });
        const { g } = await read(page);
        const found = check(g, netlist, Object.keys(netlist.parts), minpx, names);
        if (found.length) faults[`${kind}${said(l)}${Object.keys(names).length ? ", by a board" : ""} at ${width} px`] = found;
      }
    }
    if (process.env.SHOWFAULTS) console.log(JSON.stringify(faults, null, 1));
    assert.deepEqual(faults, {});
    await page.close();
  });

  it("is reported where a parallel pair's part is not joined at one end, or a part not named as the board names it", async () => {
    const page = await open(fileurl + hashof("divider"));
    await page.setViewport({ width: 360, height: 740 });
    for (const [kind, leg] of [["divider", "R2"], ["inverting", "Rf"]]) {
      await drawdoubled(page, kind, { legs: { [leg]: "parallel" } }, leg + "b");
      const { g } = await read(page);
      const netlist = doubled(C.kinds[kind].netlist, { [leg]: "parallel" });
      const faults = check(g, netlist, Object.keys(netlist.parts), 11);
      assert.ok(faults.some((f) => f.includes("the wires make the nets")), `${kind}'s ${leg}b: ${JSON.stringify(faults)}`);
    }
    // Drawn with the parts' own names where the board's were asked.
    const { netlist, names } = legs.find((c) => c.kind === "divider" && said(c.legs) === said({ R2: "parallel" }) && Object.keys(c.names).length);
    await drawdoubled(page, "divider", { legs: { R2: "parallel" } });
    const faults = check((await read(page)).g, netlist, Object.keys(netlist.parts), 11, names);
    assert.ok(faults.some((f) => f.includes("R2a is not named R6")), JSON.stringify(faults));
    await page.close();
  });
});

// The faults the drawings once had, planted one at a time: the circuit,
// what is planted (the layout's fields replaced, or the drawing's font
// size after it is drawn, or its dots taken away), and what the check
// must say of it.
const layout = (kind) => structuredClone(C.kinds[kind].layout);
function without(kind, wire) {
  const wires = layout(kind).wires.filter((w) => w.join() !== wire.join());
  assert.equal(wires.length, layout(kind).wires.length - 1, `${kind} has the wire ${wire}`);
  return wires;
}
const planted = [
  ["the divider's R2 not joined to the Vout node", "divider", { wires: without("divider", [60, 24, 60, 34]) }, "the wires make the nets"],
  ["the divider's ground wire starting inside R2's box", "divider",
    { wires: without("divider", [60, 54, 60, 62]).concat([[60, 48, 60, 62]]) }, "a wire ends at (60,48) on nothing"],
  ["the feedback-pin regulator's FB wire stopping below its box", "regulator",
    { wires: without("regulator", [70, 42, 70, 46, 110, 46]).concat([[70, 44, 70, 46, 110, 46]]) }, "a wire ends at (70,44) on nothing"],
  ["the adjustable regulator's \"Vref\" on top of \"R1\"", "adjustable",
    { notes: [[125, 42, "Vref", "start"], layout("adjustable").notes[1]] }, "\"R1\" overlaps \"Vref\""],
  ["the non-inverting amplifier's feedback loop open", "noninverting",
    { wires: without("noninverting", [76, 62, 104, 62, 104, 32]).concat([[76, 62, 104, 62]]) }, "a wire ends at (104,62) on nothing"],
  ["the non-inverting amplifier's output without a wire", "noninverting",
    { wires: without("noninverting", [92, 32, 104, 32]) }, "the wires make the nets"],
  ["the non-inverting amplifier's input wire through Rg's body", "noninverting",
    { terminals: { ...layout("noninverting").terminals, Vin: [11, 76] },
      wires: without("noninverting", [14, 20, 50, 20]).concat([[14, 76, 44, 76, 44, 20, 50, 20]]) }, "a wire runs through Rg's body"],
  ["a wire straight through the non-inverting amplifier's Rf, shorting it", "noninverting",
    { wires: layout("noninverting").wires.concat([[56, 62, 76, 62]]) }, "the wires make the nets"],
  ["the non-inverting amplifier's \"Rg\" on its \"+\"", "noninverting",
    { names: { ...layout("noninverting").names, Rg: [54, 25, "start"] } }, "\"Rg\" overlaps \"+\""],
  ["the inverting amplifier's + input not grounded", "inverting",
    { wires: without("inverting", [64, 68, 46, 68, 46, 74]) }, "the wires make the nets"],
  ["the inverting amplifier's output without a wire", "inverting",
    { wires: without("inverting", [106, 56, 118, 56]) }, "the wires make the nets"],
  ["labels 7 px high at 360 px", "divider", { fontsize: "9.6px" }, "px high, under 11 px"],
  ["no dot where three wires meet", "regulator", { nodots: true }, "no dot where three wires meet"],
];

describe("the drawings' check", () => {
  it("reports each fault the drawings once had, planted one at a time", async () => {
    const page = await open(fileurl + hashof("divider"));
    await page.setViewport({ width: 360, height: 740 });
    for (const [what, kind, change, says] of planted) {
      await page.evaluate((kind, change) => {
        const k = window.valfitcircuits.kinds[kind];
        const kept = k.layout;
        const { fontsize, nodots, ...fields } = change;
        k.layout = { ...kept, ...fields };
        const svg = window.valfitschematic.drawing(kind);
        k.layout = kept;
        if (fontsize) svg.style.fontSize = fontsize;
        if (nodots) svg.querySelectorAll("circle.dot").forEach((d) => d.remove());
        document.getElementById("circuit-drawing").replaceChildren(svg);
      }, kind, change);
      const { g } = await read(page);
      const faults = check(g, C.kinds[kind].netlist, C.kinds[kind].parts, 11);
      assert.ok(faults.some((f) => f.includes(says)), `${what}: ${JSON.stringify(faults)}`);
      if (process.env.SHOWFAULTS) console.log(what, "=>", JSON.stringify(faults));
    }
    await page.close();
  });
});
