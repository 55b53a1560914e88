// The page's circuits at a desktop's, a phone's and a narrow width: every
// figure in view, the first rows on the phone's first screen, no axe
// violation; in headless Chromium (or Firefox).
//   (the variables of pagecheck.mjs)
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { join } from "node:path";
import { violations } from "./browser.mjs";
import { address as A, circuits as C } from "./scripts.mjs";
import { options, people } from "./circuitcases.mjs";
import { fileurl, goto, open, shots } from "./pagecheck.mjs";

describe("circuits on the page, laid out", () => {
  it("shows the first row of the start page's divider example on a 320 × 640 first screen", async () => {
    const page = await open(fileurl);
    await page.setViewport({ width: 320, height: 640 });
    await page.click("#start a[href^='#circuit=divider']");
    await page.waitForSelector("#circuit-rows tr");
    const bottom = await page.evaluate(() => Math.max(...[...document.querySelectorAll("#circuit-rows tr:first-child td")]
      .filter((e) => e.getClientRects().length).map((e) => e.getBoundingClientRect().bottom)));
    assert.ok(bottom <= 640, `the first row ends at ${bottom} px`);
    await page.close();
  });

  it("keeps every figure on a phone's width, the first rows on its first screen, and has no axe violation", async () => {
    // One page, each circuit in turn from its address, at each width.
    const page = await open(fileurl);
    for (const [width, height, name] of [[1280, 900, "desktop"], [360, 740, "phone"], [320, 740, "narrow"]]) {
      await page.setViewport({ width, height });
      for (const p of people.filter((p) => p.fields.vin !== "abc")) {
        const hash = "#" + A.circuitwords({ kind: p.kind, texts: p.fields, size: { by: C.sizing(p.kind).by, exp: p.decade ?? C.sizing(p.kind).exp }, tol: C.tolerance(p.kind),
          codes: Boolean(p.codes) }).concat(options(p), p.word ? [p.word] : []).join("&");
        await goto(page, hash);
        assert.deepEqual(await violations(page), [], `${hash} at ${width} px`);
        const wide = await page.evaluate(() => [document.documentElement.scrollWidth,
          document.getElementById("circuit-report").scrollWidth,
          document.getElementById("circuit-report").clientWidth,
          document.getElementById("printed").scrollWidth - document.getElementById("printed").clientWidth]);
        assert.ok(wide[0] <= width && wide[1] <= wide[2], `${hash}: ${wide} px wide at ${width} px`);
        // On a desktop the printed lines are read whole.
        if (name === "desktop") assert.ok(wide[3] <= 0, `${hash}: the printed text scrolls ${wide[3]} px sideways`);
        // The circuit's fields and its first three rows, every figure of
        // them, within the phone's first screen; one for the adjustable
        // regulator, whose four fields and the limits' fold take two
        // lines more.
        const first = await page.evaluate((n) => {
          const boxes = [...document.querySelectorAll(`#circuit input, #circuit-rows tr:nth-child(-n+${n}) td`)]
            .filter((e) => e.getClientRects().length).map((e) => e.getBoundingClientRect());
          return { rows: document.querySelectorAll("#circuit-rows tr").length,
            bottom: Math.max(...boxes.map((b) => b.bottom)), right: Math.max(...boxes.map((b) => b.right)) };
        }, p.kind === "adjustable" ? 1 : 3);
        if (name === "phone" && first.rows > 0)
          assert.ok(first.bottom <= height && first.right <= width, `${hash}: ${JSON.stringify(first)}`);
        // Each limit's field, as a phone shows it and reads it out, says
        // which it is: no two alike, a range's bounds "at least" and "at most".
        const names = await page.evaluate(() => {
          const fold = document.getElementById("circuit-limits-box");
          const was = fold.open;
          fold.open = true;
          const got = [...document.querySelectorAll("#circuit-limits input:not([type=checkbox])")]
            .filter((e) => e.getClientRects().length).map((e) => [e.id, e.labels[0].innerText]);
          fold.open = was;
          return got;
        });
        assert.equal(new Set(names.map(([, n]) => n)).size, names.length, `${hash} at ${width} px: ${names}`);
        for (const [id, n] of names)
          assert.ok(!/(lo|hi)$/.test(id) || n.includes(id.endsWith("lo") ? "at least" : "at most"), `${id}: ${n}`);
        if (p === people.find((q) => q.kind === p.kind) && name !== "narrow")
          await page.screenshot({ path: join(shots, `circuit-${p.kind}-${name}.png`), fullPage: true });
      }
    }
    await page.close();
  });
});
