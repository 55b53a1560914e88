// The board's page, driven as a person uses it, in its own files: its
// first screen's example held to the oracle (boardpage.mjs), a stock by
// its name, a search stopped or asked again, faults named at their places
// with nothing typed lost, an address or a file that cannot be read, and
// its screenshots; boardtyped.test.mjs types the other boards.
//   (the variables of pagecheck.mjs)
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { firefox, violations } from "./browser.mjs";
import { boards } from "./boardcases.mjs";
import { agrees, boardurl, settled, shown, type } from "./boardpage.mjs";
import { open, server, shots } from "./pagecheck.mjs";

describe("the board's page", () => {
  it("opens on the worked example, proven fewest, with its rows, drawings and bill of materials to copy", async () => {
    const page = await open(boardurl);
    await settled(page);
    const got = await shown(page);
    agrees(got, boards[0]);
    assert.deepEqual(got.rows.map((r) => r.name), ["3V3 rail", "1V8 rail", "1V2 rail"]);
    await page.click("#copy-bom");
    await page.click("#copy-bom-csv");
    await page.click(".copy-parts");
    const [text, csv, parts] = await page.evaluate(() => window.__copied);
    assert.equal(text.trim().split("\n").length, 1 + 3, text);
    const lines = csv.trim().split(/\r?\n/);
    assert.equal(lines.length, 1 + 3, csv);
    // A spreadsheet's cells: no unit in a number, an ASCII minus.
    for (const line of lines.slice(1)) {
      assert.match(line, /^[0-9.]+,/, line);
      assert.doesNotMatch(line, /\u2212|\u03a9/, line);
    }
    assert.match(parts, /^3V3 rail: .*\nPart +Role +Value\nR1 +R1 +\S+ .?\u03a9\nR2 +R2 /, parts);
    // The CSV downloaded is the CSV copied, under its file's name.
    const downloaded = await page.evaluate(() => new Promise((done) => {
      let blob = null;
      const made = URL.createObjectURL;
      URL.createObjectURL = (b) => {
        blob = b;
        return made(b);
      };
      HTMLAnchorElement.prototype.click = function () {
        blob.text().then((text) => done({ name: this.download, text }));
      };
      document.getElementById("download-bom").click();
    }));
    assert.deepEqual(downloaded, { name: "bom.csv", text: csv });
    await page.close();
  });

  it("runs its search in its worker over HTTP too", async () => {
    const page = await open(server.url + "board.html");
    await settled(page);
    agrees(await shown(page), boards[0]);
    await page.close();
  });

  it("names each fault at its place, searches nothing and loses nothing typed", async () => {
    const page = await open(boardurl);
    await settled(page);
    await type(page, "#c1-vout", "");
    await type(page, "#c2-limit", "-1");
    await settled(page);
    let got = await shown(page);
    assert.deepEqual(Object.keys(got.faults).sort(), ["c1-vout-fault", "c2-limit-fault"], JSON.stringify(got.faults));
    assert.equal(got.result, false);
    assert.match(got.said, /^Nothing searched/);
    const typed = await page.evaluate(() => ["c0-vout", "c1-vref", "c1-vout", "c2-limit", "c2-name"]
      .map((id) => document.getElementById(id).value));
    assert.deepEqual(typed, ["3.3", "0.6", "", "-1", "1V2 rail"]);
    // A board of no circuits says so where the circuits are.
    for (let i = 0; i < 3; ++i) await page.click("#c0 [data-act=remove]");
    await settled(page);
    got = await shown(page);
    assert.ok(got.faults["board-fault"], JSON.stringify(got.faults));
    assert.equal(got.result, false);
    // A stock of nothing that a circuit's values could come from.
    await page.click("#add");
    await type(page, "#c0-vout", "3.3");
    await page.select("#series", "stock");
    await type(page, "#stock", "ten\n");
    await settled(page);
    got = await shown(page);
    assert.ok(got.faults["stock-fault"], JSON.stringify(got.faults));
    assert.equal(await page.$eval("#stock", (e) => e.value), "ten\n");
    await page.close();
  });

  it("never shows the answer of a search stopped or asked again, and shows its progress", async () => {
    const page = await open(boardurl);
    await settled(page);
    // The benchmark board over E96 with two parts per leg takes seconds.
    const slow = await page.evaluate(() => {
      const rail = (name, vout) => ({ name, kind: "regulator", fields: { vref: "0.6", vout }, limit: "1" });
      return valfitboard.encode({ circuits: [rail("3V3", "3.3"), rail("1V8", "1.8"), rail("1V2", "1.2"), rail("5V", "5"),
        { name: "12V sense", kind: "divider", fields: { vin: "12", vout: "3.3" }, limit: "1" },
        { name: "gain", kind: "noninverting", fields: { gain: "11" }, limit: "1" }],
      series: "E96", stock: null, from: "100", to: "1M", perleg: 2, tolerance: "1", pinned: [], alternatives: 5 });
    });
    const url = boardurl + "#" + slow.replace(/^#/, "");
    const watch = async (p) => p.evaluate(() => {
      window.__said = [];
      new MutationObserver(() => window.__said.push(document.getElementById("said").textContent))
        .observe(document.getElementById("said"), { childList: true, characterData: true, subtree: true });
    });
    const stopped = await open(url);
    await watch(stopped);
    await stopped.waitForFunction(() => document.getElementById("progress").textContent !== "", { timeout: 10000 });
    await stopped.click("#stop");
    await new Promise((r) => setTimeout(r, 1500));
    let said = await stopped.evaluate(() => window.__said);
    assert.ok(said.every((s) => !s.startsWith("Proven fewest")), said.join("\n"));
    assert.match(await stopped.$eval("#said", (e) => e.textContent), /^Stopped: /);
    assert.equal(await stopped.$eval("#again", (e) => e.hidden), false);
    await stopped.close();
    // Asked again over E24, one part per leg: only that answer is shown.
    const again = await open(url);
    await again.select("#series", "E24");
    await watch(again);
    await again.click("#perleg-1");
    await settled(again);
    await new Promise((r) => setTimeout(r, 500));
    const got = await shown(again);
    said = await again.evaluate(() => window.__said);
    assert.ok(got.proven, got.said);
    assert.deepEqual([got.values, got.parts], [6, 12]);
    assert.ok(said.filter((s) => s.startsWith("Proven fewest")).every((s) => / 6 distinct /.test(s)), said.join("\n"));
    await again.close();
  });

  it("takes a stock by its name where this browser keeps it, and names one it does not", async () => {
    const page = await open(boardurl);
    await settled(page);
    // As the single circuits' page keeps a stock it names.
    await page.evaluate(() => localStorage.setItem("valfit-stockdrawer", "1k\n2k2\n4k7\n10k\n22k\n47k\n100k\n"));
    const b = boards.find((x) => x.series === "stock" && x.fewest);
    const fragment = await page.evaluate((circuits, perleg) => valfitboard.encode({ ...valfitboard.example(),
      circuits: circuits.map(({ kind, limit, ...fields }, i) => ({ name: `${kind} ${i + 1}`, kind, limit, fields })),
      series: "stock", stock: { name: "drawer" }, perleg }), b.circuits, b.perleg);
    const named = await open(boardurl + "#" + fragment.replace(/^#/, ""));
    await settled(named);
    agrees(await shown(named), { ...b, pinned: [] });
    assert.match(await named.evaluate(() => location.hash), /stockname=drawer/);
    await named.close();
    const missing = await open(boardurl + "#" + fragment.replace(/^#/, "").replace("drawer", "attic"));
    await settled(missing);
    const got = await shown(missing);
    assert.match(got.faults["stock-fault"] ?? "", /attic/);
    assert.equal(got.result, false);
    await missing.close();
    await page.close();
  });

  it("opens nothing half-way from an address or a file it cannot read", async () => {
    const page = await open(boardurl);
    await settled(page);
    const good = await page.evaluate(() => valfitboard.encode({ ...valfitboard.example(),
      circuits: [{ name: "only", kind: "regulator", fields: { vref: "0.6", vout: "5" }, limit: "1" }] }));
    const bad = await open(boardurl + "#" + good.replace(/^#/, "") + "&c=");
    await settled(bad);
    const got = await shown(bad);
    assert.match(got.faults["board-fault"] ?? "", /could not be read/);
    assert.deepEqual(got.rows.map((r) => r.name), ["3V3 rail", "1V8 rail", "1V2 rail"]);
    await bad.close();
    const file = join(shots, "board-bad.valfit");
    writeFileSync(file, '{"valfit": "board", "version": 1, "circuits": [{"kind": "nothing"}]}\n');
    const input = await page.$("#load");
    await input.uploadFile(file);
    await page.waitForFunction(() => document.getElementById("file-fault").textContent !== "");
    assert.deepEqual((await shown(page)).rows.map((r) => r.name), ["3V3 rail", "1V8 rail", "1V2 rail"]);
    // A board's own file, as the page saves it, opens whole.
    const saved = join(shots, "board-good.valfit");
    writeFileSync(saved, await page.evaluate(() => valfitboard.save({ ...valfitboard.example(),
      circuits: [{ name: "5V rail", kind: "regulator", fields: { vref: "0.6", vout: "5" }, limit: "1" }] })));
    await input.uploadFile(saved);
    await page.waitForFunction(() => document.getElementById("file-fault").textContent === "");
    await settled(page);
    const opened = await shown(page);
    assert.deepEqual(opened.rows.map((r) => r.name), ["5V rail"]);
    assert.ok(opened.proven, opened.said);
    await page.close();
  });

  it("reads at 1280 and 360 px (screenshots)", async () => {
    const page = await open(boardurl);
    await settled(page);
    for (const [w, h] of [[1280, 900], [360, 740]]) {
      await page.setViewport({ width: w, height: h });
      const over = await page.evaluate(() => document.documentElement.scrollWidth - innerWidth);
      assert.ok(over <= 0, `${w} px: ${over} px too wide`);
      await page.screenshot({ path: join(shots, `board-${w}.png`), fullPage: true });
    }
    await page.close();
  });

  it("prints its answer without its controls, and has nothing axe finds wrong", { skip: firefox && "Chromium's alone" }, async () => {
    const page = await open(boardurl);
    await settled(page);
    assert.deepEqual(await violations(page), []);
    await page.setViewport({ width: 1280, height: 900 });
    await page.emulateMediaType("print");
    const seen = await page.evaluate(() => ["board", "rows", "bom", "stop", "save"].map((id) =>
      document.getElementById(id).getClientRects().length > 0));
    assert.deepEqual(seen, [false, true, true, false, false]);
    await page.screenshot({ path: join(shots, "board-print.png"), fullPage: true });
    await page.close();
  });
});
