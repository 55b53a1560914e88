// The page's circuits in headless Chromium, driven as a person uses them:
// against the rows the native binary prints for the command line the
// page shows, read in the circuit's terms by the page's own circuit
// script; the address. (Each circuit typed into its fields:
// circuittyped.test.mjs; their layout: circuitlayout.test.mjs.)
//   (the variables of pagecheck.mjs)
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { clearfield, move } from "./browser.mjs";
import { address as A, bashwords, circuits as C, native } from "./scripts.mjs";
import { partslists, people } from "./circuitcases.mjs";
import { agrees, drive, expected, shown } from "./circuitshown.mjs";
import { fileurl, open } from "./pagecheck.mjs";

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
    assert.equal(await page.$$eval("#circuit button", (b) => b.length), 0, "no offer");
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
    assert.deepEqual(got.rows, expected("divider", asked.inputs, [asked.word], asked.size, false));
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
    await page.click("#circuit-better a");
    await page.waitForFunction(() => document.getElementById("series").value === "");
    assert.equal(await line(), null, "E24's own rows, with no closer series");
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
