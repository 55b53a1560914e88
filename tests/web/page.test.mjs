// The page in headless Chromium (or Firefox), driven as a person uses
// it, against the native binary's output for the same command line, byte
// for byte: the core in the page, and the controls.
//   (the variables of pagecheck.mjs)
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { clearfield, move } from "./browser.mjs";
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
    for (const [p, words] of people) {
      await setcontrols(page, p);
      const got = await shown(page);
      agrees(got, words);
      assert.deepEqual(A.wordsfromhash(got.hash), words, "the address holds the words");
      if (words.length === 0) continue; // the start: nothing to copy
      await page.evaluate(() => { window.__copied = []; });
      for (const id of ["copy-plain", "copy-csv", "copy-tab"]) await page.click(`#${id}`);
      const copied = await page.evaluate(() => window.__copied);
      assert.deepEqual(copied, ["", "-csv", "-tab"].map((f) =>
        native(W.inform(words, f)).stdout), words.join(" "));
    }
    await page.close();
  });

  it("opens on the report its address holds, and keeps words with blanks and empty words", async () => {
    const page = await open(fileurl + "#-prod&-mix&159.15");
    let got = await shown(page);
    agrees(got, ["-prod", "-mix", "159.15"]);
    assert.equal(got.cmdline, "valfit -prod -mix 159.15");
    assert.equal(await page.$eval("#value", (e) => e.value), "159.15");
    assert.ok(await page.$eval("#method-prod", (e) => e.checked));
    assert.equal(await page.$eval("#series", (e) => e.value), "-mix");
    for (const [hash, words] of [["#%20-5", [" -5"]], ["#-prod&&3", ["-prod", "", "3"]],
      ["#-tab&3%2C5", ["-tab", "3,5"]], ["#1.5%3Becho%20hi", ["1.5;echo hi"]], ["#", []]]) {
      await page.goto(fileurl + hash);
      await page.waitForSelector("html[data-ready]");
      got = await shown(page);
      agrees(got, words);
    }
    assert.equal(got.cmdline, "valfit");
    await page.close();
  });

  it("sets the controls as the command line reads the words, and copies its bytes", async () => {
    // word list in the address -> the field and the form shown, what Copy text copies
    for (const [hash, value, form, plain] of [
      ["#1.5&2.5", "2.5", "form-plain", ["2.5"]],
      ["#-tabs&3", "3", "form-tab", ["3"]],
      ["#-csv&-tab&-prod&47", "47", "form-tab", ["-prod", "47"]],
    ]) {
      const page = await open(fileurl + hash);
      assert.equal(await page.$eval("#value", (e) => e.value), value, hash);
      assert.ok(await page.$eval(`#${form}`, (e) => e.checked), hash);
      await page.click("#copy-plain");
      assert.deepEqual(await page.evaluate(() => window.__copied), [native(plain).stdout], hash);
      await page.close();
    }
  });

  it("goes back and forward through what the person did", async () => {
    const page = await open(fileurl + "#3.1623");
    await page.click("#all");
    assert.equal((await shown(page)).hash, "#-all&3.1623");
    await page.click("#method-prod");
    agrees(await shown(page), ["-prod", "-all", "3.1623"]);
    await move(page, "back");
    let got = await shown(page);
    assert.equal(got.hash, "#-all&3.1623");
    agrees(got, ["-all", "3.1623"]);
    assert.ok(!(await page.$eval("#method-prod", (e) => e.checked)));
    await move(page, "back");
    agrees(await shown(page), ["3.1623"]);
    await move(page, "forward");
    got = await shown(page);
    agrees(got, ["-all", "3.1623"]);
    assert.ok(await page.$eval("#all", (e) => e.checked));
    // A burst of typing is one step back.
    const field = await page.$("aria/Value");
    await clearfield(page, field);
    await field.type("47");
    agrees(await shown(page), ["-all", "47"]);
    await move(page, "back");
    agrees(await shown(page), ["-all", "3.1623"]);
    await page.close();
  });

  it("works over HTTP as from disk", async () => {
    const page = await open(server.url + "#-csv&-e96&0.73205");
    agrees(await shown(page), ["-csv", "-e96", "0.73205"]);
    await page.close();
  });
});
