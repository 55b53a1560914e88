// The page's circuits in headless Chromium, driven as a person uses them:
// against the rows the native binary prints for the command line the
// page shows, read in the circuit's terms by the page's own circuit
// script; the address. (Each circuit typed into its fields:
// circuittyped.test.mjs; their layout: circuitlayout.test.mjs.)
//   (the variables of pagecheck.mjs)
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { clearfield, move } from "./browser.mjs";
import { address as A, bashwords, circuits as C, decimal as Dec, native } from "./scripts.mjs";
import { partslists, people } from "./circuitcases.mjs";
import { agrees, drive, expected, shown, spreadsheet } from "./circuitshown.mjs";
import { fileurl, open } from "./pagecheck.mjs";
import * as O from "./circuitoracle.mjs";

describe("circuits on the page", () => {
  it("runs the circuit's own word for an address whose value word was changed by hand", async () => {
    const page = await open(fileurl + "#circuit=divider&vin=12&vout=3.3&-csv&-e96&7");
    const p = { ...people[0], series: "-e96", form: "-csv" };
    const got = await agrees(page, p);
    assert.equal(got.hash, "#circuit=divider&vin=12&vout=3.3&-e96&-csv&2.6363636363636362");
    await page.close();
  });

  it("takes whatever an address's circuit words hold as the fields' text, never as markup", async () => {
    const html = "<img src=x onerror=\"window.__pwned=1\">";
    for (const hash of ["#circuit=divider&vin=" + encodeURIComponent(html) + "&vout=1",
      "#circuit=divider&vin=<img src=x onerror=window.__pwned=1>&vout=1",
      "#circuit=inverting&gain=%E0%A4%A&-x"]) {
      const page = await open(fileurl + hash);
      assert.equal(await page.evaluate(() => window.__pwned), undefined, hash);
      assert.equal(await page.$$eval("img, script:not([src])", (e) => e.length), 0, hash);
      const got = await shown(page);
      assert.equal(got.status, "not run", hash);
      assert.equal(got.invalid.length, 1, hash);
      await page.close();
    }
  });

  it("computes what was typed, says what it read, and offers nothing", async () => {
    const page = await open(fileurl);
    const typed = { kind: "divider", fields: { vin: "12", vout: "3V3" }, word: "2.6363636363636362" };
    await drive(page, typed);
    const got = await agrees(page, typed);
    assert.deepEqual(got.reads, ["3V3: read as 3.3 V"]);
    assert.equal(await page.$$eval("#circuit button:not(#stock-save)", (b) => b.length), 0, "no offer");
    await page.close();
  });

  it("moves no control while a person uses the form, and greets empty fields with a hint, not an alert", async () => {
    const page = await open(fileurl);
    const boxes = () => page.evaluate(() => Object.fromEntries([...document.querySelectorAll(
      "#controls input, #controls select, #controls fieldset")].filter((e) => e.getClientRects().length)
      .map((e) => { const b = e.getBoundingClientRect(); return [e.id || e.className, [b.x, b.y, b.width, b.height]]; })));
    for (const [width, height] of [[1280, 900], [800, 900], [360, 740], [320, 640]]) {
      await page.setViewport({ width, height });
      await page.click("#method-ratio");
      const before = (await boxes()).method;
      await page.click("#method-circuit");
      const at = await boxes();
      assert.deepEqual(at.method, before, `the Pair box at ${width} px`);
      const got = await shown(page);
      assert.equal(got.message, null, "no alert");
      assert.equal(got.hints.length, 1, "a hint");
      for (const [key, text] of [["vin", "12"], ["vout", "3V3"], ["vout", "3.3A"], ["vout", "-3.3"], ["vout", "3.3"]]) {
        const field = await page.$(`#circuit-${key}`);
        await clearfield(page, field);
        await field.type(text);
        assert.deepEqual(await boxes(), at, `${key} ${text} at ${width} px`);
      }
      for (const key of ["vin", "vout"]) await clearfield(page, await page.$(`#circuit-${key}`));
    }
    await page.close();
  });

  it("fills each circuit's defaults however it is chosen, from the menu as from an address", async () => {
    const page = await open(fileurl);
    await page.click("#method-circuit");
    const state = () => page.evaluate(() => ({
      iadj: document.getElementById("circuit-iadj").value, iadjmax: document.getElementById("circuit-iadjmax").value,
      vreftol: document.getElementById("circuit-vreftol").value,
      hints: [...document.querySelectorAll("#circuit-says .hint")].map((e) => e.textContent),
      hash: location.hash }));
    for (const kind of ["regulator", "adjustable", "divider", "adjustable"]) {
      await page.select("#circuit-kind", kind);
      const got = await state();
      const k = C.kinds[kind];
      // The reference's tolerance is the common part's, never ±0 %.
      assert.equal(Number(got.vreftol), C.tolerance(kind).vref, kind);
      if (k.tolerant.includes("vref")) assert.ok(C.tolerance(kind).vref >= 0.01, kind);
      const iadj = k.inputs.filter((i) => i.text);
      for (const i of iadj) assert.equal(got[i.key], i.text, `${kind}: ${i.key}`);
      assert.deepEqual(got.hints, [C.hint(k.inputs.filter((i) => !i.text).map((i) => i.label))], kind);
      assert.deepEqual(A.fromaddress(got.hash).circuit.tol, C.tolerance(kind), kind);
    }
    // The same from an address, after a divider.
    await page.select("#circuit-kind", "divider");
    await page.evaluate(() => { location.hash = "#circuit=adjustable&vref=1.25&vout=5&3.0"; });
    await page.waitForFunction(() => document.getElementById("circuit-kind").value === "adjustable");
    const got = await state();
    assert.deepEqual([got.iadj, got.iadjmax, got.hints], ["50\u00b5A", "100\u00b5A", []]);
    await page.close();
  });

  it("copies the parts list the README and the manual show", async () => {
    const page = await open(fileurl + "#circuit=divider&vin=12&vout=3.3&2.6363636363636362");
    await page.click("#copy-parts");
    const copied = (await page.evaluate(() => window.__copied))[0].split("\n");
    for (const [doc, lines] of Object.entries(partslists()))
      assert.deepEqual(lines, copied.slice(0, lines.length), doc);
    await page.close();
  });

  it("sizes by a target, every row at its own power of ten, and keeps it in the address", async () => {
    const page = await open(fileurl + "#circuit=divider&vin=12&vout=3.3&2.6363636363636362");
    await page.select("#circuit-size", "current");
    const field = await page.$("#circuit-target");
    await field.type("100\u00b5A");
    const got = await shown(page);
    assert.ok(got.hash.includes("&size=current:100%C2%B5A&"), got.hash);
    assert.deepEqual(got.reads, ["100\u00b5A: read as 100 \u00b5A"]);
    const asked = C.ask({ kind: "divider", texts: { vin: "12", vout: "3.3" }, size: { by: "current", text: "100\u00b5A" } });
    assert.deepEqual(got.rows, expected("divider", asked, [asked.word], asked.size, false));
    const again = await open(fileurl + got.hash);
    assert.deepEqual((await shown(again)).rows, got.rows);
    await again.close();
    await page.close();
  });

  it("says where another series' best row is closer, and links to it", async () => {
    const page = await open(fileurl + "#circuit=divider&vin=12&vout=3.3&-e96&2.6363636363636362");
    const line = () => page.evaluate(() => {
      const p = document.getElementById("circuit-better");
      return p.hidden ? null : [p.firstChild.textContent, p.lastChild.textContent];
    });
    const [, num, den] = native(["-csv", "2.6363636363636362"]).stdout.split("\n")
      .filter((l) => /^[0-9]/.test(l))[0].split(",");
    const inputs = { vin: 12, vout: 3.3 };
    const e24 = C.row("divider", inputs, num, den);
    const [, n96, d96] = native(["-csv", "-e96", "2.6363636363636362"]).stdout.split("\n")
      .filter((l) => /^[0-9]/.test(l))[0].split(",");
    assert.deepEqual(await line(), ["E24\u2019s best row is closer: " + e24.parts.map((x) => x.text).join(" / ") +
      " gives Vout " + e24.text + " (" + e24.errortext + "), against " + C.row("divider", inputs, n96, d96).errortext +
      " here. ", "Show E24"]);
    assert.deepEqual([e24.errortext, C.row("divider", inputs, n96, d96).errortext], ["\u22120.0275 %", "+0.4658 %"]);
    assert.ok((await shown(page)).order.endsWith(" The command line shown gives the same first pair, " +
      C.row("divider", inputs, n96, d96).parts.map((x) => x.text).join(" / ") + "."));
    await page.click("#circuit-better a");
    await page.waitForFunction(() => document.getElementById("series").value === "");
    assert.equal(await line(), null, "E24's own rows, with no closer series");
    // The adjustable regulator: the other series' true best design, Iadj
    // in it, found over every pair, not the command line's first row.
    await page.evaluate(() => { location.hash = "#circuit=adjustable&vref=1.25&vout=5&-e96&3.0"; });
    await page.waitForFunction(() => document.getElementById("circuit-kind").value === "adjustable");
    const best = (series) => O.designs("adjustable", { vref: "1.25", vout: "5", iadj: "50e-6" },
      { series, part: [["100", "999.999"]] })[0];
    const [e24best, e96best, mixbest] = [best("E24"), best("E96"), best("mix")];
    const [name, b] = Math.abs(mixbest.error) < Math.abs(e24best.error) ? ["E24+E96+5.00", mixbest] : ["E24", e24best];
    assert.deepEqual([e24best.parts, e96best.parts], [[510000n, 1500000n], [576000n, 1690000n]]);
    const ohms = (m) => C.part(Dec.decimal(false, String(m), -3)).text;
    assert.deepEqual(await line(), [name + "\u2019s best row is closer: " + b.parts.map(ohms).join(" / ") +
      " gives Vout " + C.figure(b.value, "V") + " (" + C.percent(b.error) + "), against " + C.percent(e96best.error) +
      " here. ", "Show " + name]);
    assert.deepEqual((await shown(page)).rows[0].slice(0, 2), [e96best.parts.map(ohms).join("\n"),
      C.figure(e96best.value, "V") + "\n" + C.percent(e96best.error)], "E96's best design first");
    // The command line's first pair for the ratio, which is not it.
    const [, a96, b96] = native(["-csv", "-e96", "3.0"]).stdout.split("\n").filter((l) => /^[0-9]/.test(l))[0].split(",");
    const cli = C.row("adjustable", { vref: 1.25, vout: 5, iadj: 50e-6, iadjmax: 100e-6 }, a96, b96);
    assert.ok((await shown(page)).order.endsWith(" The command line shown searches the ratio alone: its first pair, " +
      cli.parts.map((x) => x.text).join(" / ") + ", gives Vout " + cli.text + " (" + cli.errortext +
      "); the design search found a closer one."));
    // A series of the design search's alone, from the address and from
    // the Series control: its best design first, kept in the address;
    // the bare ratio takes E24's words again.
    const first = async () => (await shown(page)).rows[0][1].split("\n")[1];
    const oracle = (series) => C.percent(O.distinct(O.designs("divider", { vin: "12", vout: "3.3" }, { series }))[0].error);
    await page.evaluate(() => { location.hash = "#circuit=divider&vin=12&vout=3.3&series=E12&2.6363636363636362"; });
    await page.waitForFunction(() => document.getElementById("series").value === "E12");
    assert.equal(await first(), oracle("E12"));
    await page.select("#series", "E48");
    assert.equal(await first(), oracle("E48"));
    const hash = (await shown(page)).hash;
    assert.ok(hash.includes("&series=E48&") && !hash.includes("-e96"), hash);
    await page.click("#method-ratio");
    assert.deepEqual([await page.$eval("#series", (e) => e.value), (await shown(page)).hash], ["", ""]);
    await page.close();
  });

  it("takes a design's limits, typed and from the address, and says which leaves nothing", async () => {
    const page = await open(fileurl + "#circuit=adjustable&vref=1.25&vout=5&3.0");
    const go = async (hash) => {
      await page.evaluate((h) => { location.hash = h; }, hash);
      await page.waitForFunction((h) => location.hash === h, {}, hash);
      return shown(page);
    };
    // R1 fixed at the usual 240 Ω: the two nearest R2, the limits
    // unfolded to type it.
    await page.click("#circuit-limits-box summary");
    await (await page.$("#circuit-part0")).type("240");
    let got = await shown(page);
    assert.ok(got.hash.includes("&part0=240&"), got.hash);
    assert.deepEqual(got.rows.slice(0, 2).map((r) => [r[0], r[1].split("\n")[0]]),
      [["240 \u03a9\n680 \u03a9", "4.826 V"], ["240 \u03a9\n750 \u03a9", "5.194 V"]]);
    // An ADC's divider: Rout at most 10 kΩ, 1 µA of leakage, 1/4 W parts.
    got = await go("#circuit=divider&vin=24&vout=3&routhi=10k&leakage=1%C2%B5A&power=0.25&7.0");
    const adc = O.distinct(O.designs("divider", { vin: "24", vout: "3", leakage: "1e-6" },
      { rout: [null, "10000"], power: "0.25" }))[0];
    assert.deepEqual(adc.parts, [9100000n, 1300000n]);
    assert.deepEqual([got.rows[0][0], got.rows[0][4], got.columns[0][4]], ["9.1 k\u03a9\n1.3 k\u03a9",
      [C.figure(adc.current, "A"), C.figure(adc.rout, "\u03a9"), adc.power.map((w) => C.figure(w, "W")).join(" \u00b7 "),
        C.figure(adc.leakage, "V")].join("\n"), "current\nRout\npower, R1 \u00b7 R2\nleakage error"]);
    assert.equal(got.rows[0][4], "2.308 mA\n1.138 k\u03a9\n48.46 mW \u00b7 6.923 mW\n1.138 mV");
    // Its parts CSV gives each part's dissipation and the leakage's error
    // a cell of their own, plain numbers as the row shows them.
    await page.evaluate(() => { window.__copied = []; });
    await page.click("#copy-parts-csv");
    const sheet = spreadsheet((await page.evaluate(() => window.__copied))[0]);
    const cells = ["R1 power (W)", "R2 power (W)", "leakage error (V)"].map((h) => sheet[1].indexOf(h));
    assert.ok(cells.every((i) => i >= 0), sheet[1].join(","));
    assert.deepEqual(cells.map((i) => Number(sheet[2][i])),
      [...adc.power, adc.leakage].map((x) => Number(Number(x).toPrecision(4))));
    assert.equal(await page.$eval("#circuit-power", (e) => e.value), "0.25");
    // Refusals at their fields, and nothing run.
    for (const [hash, key, text] of [
      ["#circuit=adjustable&vref=1.25&vout=5&part0=470&currentlo=3.5mA&3.0", "currentlo",
        "R1 current at least 3.5mA: no part allowed carries that much."],
      ["#circuit=divider&vin=24&vout=3&currentlo=1mA&totallo=1M&7.0", "currentlo",
        "Current at least 1mA leaves no pair of the series within the other limits."],
      ["#circuit=divider&vin=24&vout=3&power=0&7.0", "power", "The power rating must be above 0 W."],
      ["#circuit=noninverting&gain=11&part1=0.5&10.0", "part1", "Rg fixed 0.5: a fixed part must lie within 1 \u03a9 to 10 M\u03a9."],
    ]) {
      got = await go(hash);
      assert.deepEqual([got.status, got.problems, got.invalid], ["not run", [text], ["circuit-" + key]], hash);
    }
    await page.close();
  });

  it("goes back and forward through circuits, and back to a bare ratio", async () => {
    const page = await open(fileurl + "#2.5");
    const divider = people[0];
    await drive(page, divider);
    await agrees(page, divider);
    await page.select("#circuit-kind", "inverting");
    await move(page, "back");
    await agrees(page, divider);
    await page.click("#method-ratio");
    let got = await shown(page);
    assert.ok(got.value && got.bare && !got.report);
    assert.deepEqual(bashwords(got.cmdline), ["2.5"]);
    await move(page, "back");
    await agrees(page, divider);
    await move(page, "forward");
    got = await shown(page);
    assert.equal(got.hash, "#2.5");
    assert.ok(got.value && got.bare);
    await page.close();
  });
});
