// The boards of boardcases.mjs after the first, typed into the board's
// page as a person types them and held to the oracle, in a process of
// its own.
//   (the variables of pagecheck.mjs)
import { describe, it } from "node:test";
import { boards } from "./boardcases.mjs";
import { agrees, boardurl, settled, shown, typeboard } from "./boardpage.mjs";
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
});
