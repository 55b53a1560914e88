// The page's circuits in headless Chromium, each typed into its fields as
// a person does, against the rows the native binary prints for the
// command line the page shows, and opened again on its address; in a
// process of its own, beside circuitpage.test.mjs, for typing is slow.
//   (the variables of pagecheck.mjs)
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { people } from "./circuitcases.mjs";
import { agrees, drive, shown } from "./circuitshown.mjs";
import { fileurl, open } from "./pagecheck.mjs";

describe("circuits on the page, typed", () => {
  it("answers each circuit typed into its fields, and opens on its address again", async () => {
    const page = await open(fileurl);
    for (const p of people) {
      await drive(page, p);
      const got = await agrees(page, p);
      // A shared link opens the same circuit.
      const again = await open(fileurl + got.hash);
      assert.deepEqual(await shown(again), got, got.hash);
      await again.close();
    }
    await page.close();
  });
});
