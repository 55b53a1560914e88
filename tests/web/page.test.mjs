// The page in headless Chromium (or Firefox), driven as a person uses
// it, against the native binary's output for the same command line, byte
// for byte: the core in the page, and the controls.
//   (the variables of pagecheck.mjs)
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { agrees, cases, drivenas, fileurl, open, people, server } from "./pagecheck.mjs";

describe("window.valfit", () => {
  for (const where of ["file", "http"]) {
    it(`runs the whole end-to-end table in one page, shuffled, byte for byte (${where})`, async () => {
      const page = await open(where === "file" ? fileurl : server.url);
      // Every run in the same core, each after some other: nothing of one
      // may reach the next. Cases that need a failing stream are left out.
      const table = cases.filter((c) => c.pipe);
      for (let i = table.length - 1; i > 0; --i) {
        const j = Math.floor(Math.random() * (i + 1));
        [table[i], table[j]] = [table[j], table[i]];
      }
      const got = await page.evaluate((table) => table.map((c) =>
        window.valfit(c.args)), table);
      table.forEach((c, i) => assert.deepEqual(got[i],
        { status: c.status, stdout: c.out, stderr: c.err }, c.name));
      await page.close();
    });
  }
});

describe("the page, driven as a person uses it", () => {
  it("shows for every setting what the command line prints, and copies its bytes (every other person)", async () => {
    const page = await open(fileurl);
    let tampered = false;
    for (const [p, words] of people.filter((_, i) => i % 2 === 0)) {
      const got = await drivenas(page, p, words);
      // The check's own case: a report that differs from the command
      // line's by its last byte, it must report.
      if (got.printed && !tampered) {
        assert.throws(() => agrees({ ...got, printed: got.printed.slice(0, -1) + "?" }, words),
          /the report as printed/);
        tampered = true;
      }
    }
    assert.ok(tampered, "no setting showed a report");
    await page.close();
  });
});
