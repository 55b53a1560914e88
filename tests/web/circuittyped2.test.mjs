// The other half of circuittyped.test.mjs's circuits, in a process of
// its own.
//   (the variables of pagecheck.mjs)
import { describe, it } from "node:test";
import { people } from "./circuitcases.mjs";
import { typed } from "./circuitshown.mjs";
import { fileurl, open } from "./pagecheck.mjs";

describe("circuits on the page, typed, the other half", () => {
  it("answers each circuit typed into its fields, and opens on its address again (every other circuit)", async () => {
    const page = await open(fileurl);
    for (const p of people.filter((_, i) => i % 2 === 1)) await typed(page, p);
    await page.close();
  });
});
