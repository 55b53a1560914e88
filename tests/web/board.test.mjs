// The board's page, driven as a person uses it, in its own files: its
// first screen's example, boards typed into its forms and held to the
// oracle written apart from the core (boardoracle.mjs) and to the counts
// worked by hand (boardcases.mjs), a search stopped or asked again, faults
// named at their places with nothing typed lost, an address or a file
// that cannot be read, and its screenshots.
//   (the variables of pagecheck.mjs)
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { clearfield, firefox, violations } from "./browser.mjs";
import { boards } from "./boardcases.mjs";
import { solve } from "./boardoracle.mjs";
import { open, pagedir, shots } from "./pagecheck.mjs";

const boardurl = pathToFileURL(join(pagedir, "board.html")).href;

// The page once its search has settled: nothing waiting to be asked,
// nothing searching.
async function settled(page) {
  await new Promise((r) => setTimeout(r, 200));
  await page.waitForFunction(() => !document.documentElement.hasAttribute("data-searching"), { timeout: 30000 });
}

// What the page shows of its answer.
const shown = (page) => page.evaluate(() => {
  const text = (id) => document.getElementById(id).textContent;
  const summary = /^(\d+) distinct values?, (\d+) parts; the worst error ([+\u2212][0-9.]+) %/.exec(text("summary"));
  return {
    said: text("said"),
    proven: document.documentElement.hasAttribute("data-proven"),
    result: !document.getElementById("result").hidden,
    values: summary ? Number(summary[1]) : null,
    parts: summary ? Number(summary[2]) : null,
    worst: summary ? Number(summary[3].replace("\u2212", "-")) : null,
    bom: [...document.querySelectorAll("#bom-rows tr")].map((r) => [...r.cells].map((c) => c.textContent)),
    // Each circuit's parts as its table names them, and as its drawing does.
    rows: [...document.querySelectorAll(".board-row")].map((r) => ({
      name: r.getAttribute("aria-label"),
      parts: [...r.querySelectorAll("table.parts tbody tr")].map((tr) => tr.cells[0].textContent),
      drawn: [...r.querySelectorAll("svg text.name[data-of]")].map((t) => t.textContent)
        .filter((t) => !/^V/.test(t)).flatMap((t) => t.split("+")),
    })),
    faults: Object.fromEntries([...document.querySelectorAll(".fault")].filter((p) => p.textContent)
      .map((p) => [p.id, p.textContent])),
  };
});

// A field cleared and typed into, as a person does.
async function type(page, selector, text) {
  const field = await page.$(selector);
  await clearfield(page, field);
  if (text !== "") await field.type(text);
}

// A board of boardcases.mjs typed into the page's forms: every circuit
// removed, then each added and filled; the values, parts per leg and
// pins set.
async function typeboard(page, b) {
  while (await page.$("#c0")) await page.click("#c0 [data-act=remove]");
  for (const [i, c] of b.circuits.entries()) {
    await page.click("#add");
    if (c.kind !== "regulator") await page.select(`#c${i}-kind`, c.kind);
    await type(page, `#c${i}-name`, c.name ?? `${c.kind} ${i + 1}`);
    for (const [key, v] of Object.entries(c)) if (!["kind", "limit", "name"].includes(key)) await type(page, `#c${i}-${key}`, v);
    await type(page, `#c${i}-limit`, c.limit);
  }
  await page.select("#series", b.series);
  if (b.series === "stock") await type(page, "#stock", b.values.map((m) => String(m / 1000)).join("\n"));
  else {
    await page.select("#from", b.from);
    await page.select("#to", b.to);
  }
  await page.click(`#perleg-${b.perleg}`);
  await type(page, "#pinned", b.pinned.map((m) => String(m / 1000)).join(", "));
  await settled(page);
}

// The page's answer held to the oracle's and to the counts worked by hand.
function agrees(got, b) {
  const oracle = solve(b.circuits, b.values, b.perleg, b.pinned, b.maxsize);
  if (b.unmet !== undefined) {
    assert.equal(oracle.unmet, b.unmet, b.name);
    assert.equal(got.result, false, b.name);
    const name = b.circuits[b.unmet].name ?? `${b.circuits[b.unmet].kind} ${b.unmet + 1}`;
    assert.match(got.faults[`c${b.unmet}-limit-fault`] ?? "", new RegExp(name), b.name);
    assert.match(got.said, new RegExp(name), b.name);
    return;
  }
  assert.deepEqual([oracle.fewest, oracle.parts], [b.fewest, b.parts], b.name);
  assert.ok(got.proven, `${b.name}: ${got.said}`);
  assert.match(got.said, /^Proven fewest/, b.name);
  assert.deepEqual([got.values, got.parts], [b.fewest, b.parts], b.name);
  assert.ok(Math.abs(got.worst - oracle.worsterror * 100) < 6e-5, `${b.name}: ${got.worst} against ${oracle.worsterror * 100}`);
  assert.ok(Math.abs(Math.abs(got.worst) - b.worst * 100) < 6e-5, b.name);
  // One BOM line a value, its quantities the parts; every pinned value
  // among them, marked; designators R1 .. Rn in circuit order, each
  // drawn as the table names it.
  assert.equal(got.bom.length, b.fewest, b.name);
  assert.equal(got.bom.reduce((n, r) => n + Number(r[1]), 0), b.parts, b.name);
  assert.equal(got.bom.filter((r) => r[5] === "already there").length, b.pinned.length, b.name);
  const designators = got.rows.flatMap((r) => r.parts);
  assert.deepEqual(designators, designators.map((_, i) => "R" + (i + 1)), b.name);
  for (const r of got.rows) assert.deepEqual([...r.drawn].sort(), [...r.parts].sort(), `${b.name}: ${r.name}'s drawing`);
}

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
    await page.close();
  });

  it("finds each board typed into its forms as the oracle does", async () => {
    const page = await open(boardurl);
    await settled(page);
    for (const b of boards.slice(1)) {
      await typeboard(page, b);
      agrees(await shown(page), b);
      // Its address opens the same board and the same answer again.
      if (b.pinned.length || b.series === "stock") {
        const again = await open(await page.evaluate(() => location.href));
        await settled(again);
        agrees(await shown(again), b);
        await again.close();
      }
    }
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
