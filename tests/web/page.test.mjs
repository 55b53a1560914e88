// The page in headless Chromium (or Firefox), driven as a person uses
// it, against the native binary's output for the same command line, byte
// for byte: the core in the page, and the controls.
//   (the variables of pagecheck.mjs)
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { address as A, native, words as W } from "./scripts.mjs";
import { agrees, cases, fileurl, open, people, server, setcontrols, shown } from "./pagecheck.mjs";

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
  it("shows for every setting what the command line prints, and copies its bytes", async () => {
    const page = await open(fileurl);
    let tampered = false;
    for (const [p, words] of people) {
      await setcontrols(page, p);
      const got = await shown(page);
      agrees(got, words);
      // The check's own case: a report that differs from the command
      // line's by its last byte, it must report.
      if (got.printed && !tampered) {
        assert.throws(() => agrees({ ...got, printed: got.printed.slice(0, -1) + "?" }, words),
          /the report as printed/);
        tampered = true;
      }
      assert.deepEqual(A.wordsfromhash(got.hash), words, "the address holds the words");
      if (words.length === 0) continue; // the start: nothing to copy
      await page.evaluate(() => { window.__copied = []; });
      for (const id of ["copy-plain", "copy-csv", "copy-tab"]) await page.click(`#${id}`);
      const copied = await page.evaluate(() => window.__copied);
      assert.deepEqual(copied, ["", "-csv", "-tab"].map((f) =>
        native(W.inform(words, f)).stdout), words.join(" "));
    }
    assert.ok(tampered, "no setting showed a report");
    await page.close();
  });
});
