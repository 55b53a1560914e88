// What the board page's browser tests share: its address, its state
// once its search has settled, what it shows, a board typed into its
// forms as a person types it, and its answer held to the oracle written
// apart from the core (boardoracle.mjs) and to the counts worked by hand
// (boardcases.mjs).
//   (the variables of pagecheck.mjs)
import assert from "node:assert/strict";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { clearfield } from "./browser.mjs";
import { solve } from "./boardoracle.mjs";
import { pagedir } from "./pagecheck.mjs";

export const boardurl = pathToFileURL(join(pagedir, "board.html")).href;

// The page once its search has settled: nothing waiting to be asked,
// nothing searching.
export async function settled(page) {
  await new Promise((r) => setTimeout(r, 200));
  await page.waitForFunction(() => !document.documentElement.hasAttribute("data-searching"), { timeout: 30000 });
}

// What the page shows of its answer.
export const shown = (page) => page.evaluate(() => {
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
      drawn: [...r.querySelectorAll("svg text.name[data-of]")].map((t) => t.textContent).filter((t) => !/^V/.test(t)),
    })),
    faults: Object.fromEntries([...document.querySelectorAll(".fault")].filter((p) => p.textContent)
      .map((p) => [p.id, p.textContent])),
  };
});

// A field cleared and typed into, as a person does: a folded one
// unfolded first, its summary pressed from the keyboard (see press).
export async function type(page, selector, text) {
  const field = await page.$(selector);
  assert.ok(field, selector);
  const summary = () => field.evaluateHandle((e) => e.closest("details:not([open])")?.querySelector("summary") ?? null);
  for (let h = await summary(), tries = 0; h.asElement() && tries < 3; h = await summary(), ++tries) {
    await h.asElement().focus();
    await page.keyboard.press("Enter");
  }
  await clearfield(page, field);
  if (text !== "") await field.type(text);
}

// A button pressed from the keyboard, as a person tabbing through the
// form does: a click aims at where the button was drawn, which a page
// still laying out under a loaded machine may have moved.
export async function press(page, selector) {
  await page.focus(selector);
  await page.keyboard.press("Enter");
}

// A board of boardcases.mjs typed into the page's forms: every circuit
// removed, then each added and filled; the values, parts per leg and
// pins set.
export async function typeboard(page, b) {
  while (await page.$("#c0")) await press(page, "#c0 [data-act=remove]");
  for (const [i, c] of b.circuits.entries()) {
    await press(page, "#add");
    assert.ok(await page.$(`#c${i}`), `${b.name}: circuit ${i + 1} added`);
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
export function agrees(got, b) {
  const oracle = solve(b.circuits, b.values, b.perleg, b.pinned, b.maxsize);
  if (b.unmet !== undefined) {
    assert.equal(oracle.unmet, b.unmet, b.name);
    assert.equal(got.result, false, b.name);
    const name = b.circuits[b.unmet].name ?? `${b.circuits[b.unmet].kind} ${b.unmet + 1}`;
    assert.match(got.faults[`c${b.unmet}-${b.bound ?? "limit"}-fault`] ?? "", new RegExp(name), b.name);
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
