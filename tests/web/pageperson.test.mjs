// The page in headless Chromium (or Firefox), driven as a person uses
// it: the other half of page.test.mjs's people, in a process of its own
// beside it, for typing is slow.
//   (the variables of pagecheck.mjs)
import { describe, it } from "node:test";
import { drivenas, fileurl, open, people } from "./pagecheck.mjs";

describe("the page, driven as a person uses it, the other half", () => {
  it("shows for every setting what the command line prints, and copies its bytes (every other person)", async () => {
    const page = await open(fileurl);
    for (const [p, words] of people.filter((_, i) => i % 2 === 1)) await drivenas(page, p, words);
    await page.close();
  });
});
