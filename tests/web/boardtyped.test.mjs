// The boards of boardcases.mjs after the first, typed into the board's
// page as a person types them and held to the oracle, in a process of
// its own.
//   (the variables of pagecheck.mjs)
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { boards, bounded } from "./boardcases.mjs";
import { bounds } from "./boardoracle.mjs";
import { agrees, boardurl, settled, shown, type, typeboard } from "./boardpage.mjs";
import { open } from "./pagecheck.mjs";

describe("boards typed into the board's page", () => {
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

  it("takes a circuit's current bounds from its folded limits, and answers as the oracle does with them and without", async () => {
    const page = await open(boardurl);
    await settled(page);
    const b = bounded.find((x) => x.name.startsWith("the feedback pairs' currents"));
    // Folded while no bound is set.
    assert.deepEqual(await page.$$eval(".circuit-form details", (d) => d.map((x) => x.open)), [false, false, false]);
    await typeboard(page, b);
    agrees(await shown(page), b);
    // The address keeps the bounds, and opens them unfolded.
    const again = await open(await page.evaluate(() => location.href));
    await settled(again);
    agrees(await shown(again), b);
    assert.equal(await again.$eval("#c0-currentlo", (e) => e.closest("details").open && e.value), "0.001");
    await again.close();
    // Each bound cleared: the board without them, 680 / 150 and 150 / 150.
    await type(page, "#c0-currentlo", "");
    await type(page, "#c1-currenthi", "");
    await settled(page);
    const plain = b.circuits.map((c) => Object.fromEntries(Object.entries(c).filter(([k]) => !bounds.includes(k))));
    agrees(await shown(page), { ...b, circuits: plain, fewest: 2, parts: 4, worst: 0.0060606 });
    // A bound that leaves a circuit no design is named at its field.
    await typeboard(page, bounded.find((x) => x.unmet !== undefined));
    agrees(await shown(page), bounded.find((x) => x.unmet !== undefined));
    await page.close();
  });
});
