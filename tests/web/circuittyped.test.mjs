// The page's circuits in headless Chromium, each typed into its fields as
// a person does, against the rows the native binary prints for the
// command line the page shows, and opened again on its address: half of
// them, the other half in circuittyped2.test.mjs, each in a process of
// its own beside circuitpage.test.mjs, for typing is slow.
//   (the variables of pagecheck.mjs)
import { describe, it } from "node:test";
import { people } from "./circuitcases.mjs";
import { typed } from "./circuitshown.mjs";
import { fileurl, open } from "./pagecheck.mjs";

describe("circuits on the page, typed", () => {
  it("answers each circuit typed into its fields, and opens on its address again (every other circuit)", async () => {
    const page = await open(fileurl);
    for (const p of people.filter((_, i) => i % 2 === 0)) await typed(page, p);
    await page.close();
  });
});
