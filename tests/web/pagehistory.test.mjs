// The page driven as a person uses it, continued: what was typed,
// history, quoting and the API.
//   (the variables of pagecheck.mjs)
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { clearfield, move } from "./browser.mjs";
import { address as A, meant, native } from "./scripts.mjs";
import { agrees, fileurl, noted, open, setcontrols, shown } from "./pagecheck.mjs";

describe("what was typed is what it computes", () => {
  it("says at the field when the command line reads another number, and offers the one meant", async () => {
    const page = await open(fileurl);
    // typed, the settings, the words they stand for, and those once the
    // offer, if any, is taken
    for (const [typed, p, words, taken] of [
      ["4k7", {}, ["4k7"], ["4700"]],
      ["4.7k", { prod: true }, ["-prod", "4.7k"], ["-prod", "4700"]],
      ["10 000", {}, ["10 000"], ["10000"]],
      ["\uff14\uff17\uff10\uff10", {}, ["\uff14\uff17\uff10\uff10"], ["4700"]],
      ["R47", {}, ["R47"], ["0.47"]],
      ["1e3", { series: "-e96" }, ["-e96", "1e3"], ["-e96", "1000"]],
      ["4,7", {}, ["4,7"], ["4.7"]],
      ["1/3", {}, ["1/3"], null], ["2G2", {}, ["2G2"], null], ["3.3V", {}, ["3.3V"], null],
      ["470R", { prod: true }, ["-prod", "470R"], null], ["4700", {}, ["4700"], null]]) {
      await setcontrols(page, { ...p, value: typed });
      // The page runs what the field holds, and says so where it differs.
      agrees(await shown(page), words);
      const want = meant.note(typed);
      assert.deepEqual(await noted(page), { says: want ? want.says : "",
        offer: want?.offer ? "Use " + want.offer : null }, typed);
      assert.equal(want?.offer ?? null, taken?.at(-1) ?? null, typed);
      if (!taken) continue;
      await page.click("#value-note button");
      const got = await shown(page);
      agrees(got, taken);
      assert.deepEqual(A.wordsfromhash(got.hash), taken);
      assert.equal(await page.$eval("#value", (e) => e.value), want.offer);
      assert.deepEqual(await noted(page), { says: "", offer: null }, "the note goes");
      // Taking the offer is a step of its own.
      await move(page, "back");
      agrees(await shown(page), words);
      assert.equal(await page.$eval("#value", (e) => e.value), typed);
    }
    await page.close();
  });

  it("ties the note to the field and announces it", async () => {
    const page = await open(fileurl + "#4k7");
    const described = await page.$eval("#value", (e) => e.getAttribute("aria-describedby").split(" "));
    assert.ok(described.includes("value-says"));
    assert.equal(await page.$eval("#value-says", (e) => e.getAttribute("aria-live")), "polite");
    assert.equal((await noted(page)).offer, "Use 4700");
    await page.close();
  });
});

describe("history, quoting and the API", () => {
  it("agrees after every move back or forward, the cursor in the field or not", async () => {
    const page = await open(fileurl);
    const field = await page.$("aria/Value");
    const steps = [["3.1623"], ["-all", "3.1623"], ["-all", "47"], ["-all", "0.268"]];
    await field.type("3.1623");
    await page.click("#all");
    for (const v of ["47", "0.268"]) {
      await page.click("h1"); // leaving the field ends a burst of typing
      await clearfield(page, field);
      await field.type(v);
    }
    const check = async (words, where) => {
      const got = await shown(page);
      agrees(got, words);
      assert.deepEqual(A.wordsfromhash(got.hash), words, where);
      assert.equal(await page.$eval("#value", (e) => e.value), words.at(-1), where);
      assert.equal(await page.$eval("#all", (e) => e.checked), words.includes("-all"), where);
    };
    await check(steps[3], "at the end");
    // The cursor stays in the field through the moves back, then leaves it.
    for (let i = 2; i >= 0; --i) {
      await move(page, "back");
      assert.equal(await page.evaluate(() => document.activeElement.id), "value");
      await check(steps[i], `back to ${steps[i].join(" ")}`);
    }
    await page.click("h1");
    for (let i = 1; i <= 3; ++i) {
      await move(page, "forward");
      await check(steps[i], `forward to ${steps[i].join(" ")}`);
    }
    // Typing after a move back starts a step of its own.
    await move(page, "back");
    await field.click();
    await page.keyboard.press("End");
    await page.keyboard.type("5");
    await check(["-all", "475"], "typed after going back");
    await move(page, "back");
    await check(steps[2], "back from what was typed");
    await page.close();
  });

  it("shows words with controls, bidirectional and invisible characters so that bash reads them back", async () => {
    const page = await open(fileurl);
    for (const words of [["\u202e-prod", "1.5"], ["-debug", "\u2067-all\u2069", "2.5"],
      ["1.5\u202e;echo hi"], ["-prod", "\u200b4.7", "\ufeff3"], ["a\nb", "\u0007", "3.3"],
      ["\u061c2", "2\u00ad"]]) {
      await page.goto(fileurl + A.hashof(words));
      await page.waitForSelector("html[data-ready]");
      const got = await shown(page);
      agrees(got, words);
    }
    await page.close();
  });

  it("runs nothing for a word holding NUL, and says why", async () => {
    for (const hash of ["#1.5%002", "#-prod&%00", "#%00-all&3"]) {
      const page = await open(fileurl + hash);
      const got = await shown(page);
      assert.ok(!got.report, hash);
      assert.match(got.message, /NUL.*nothing was run/, hash);
      assert.equal(await page.$eval("#status", (e) => e.textContent), "not run");
      // The copies shown: the circuit's parts list is not, beside a bare ratio.
      assert.deepEqual(await page.$$eval(".copy button", (b) => b.filter((e) => e.getClientRects().length)
        .map((e) => e.disabled)), [true, true, true]);
      assert.equal(got.cmdline.includes("\0"), false);
      await page.close();
    }
  });

  it("takes an array of strings in window.valfit, and throws a TypeError for anything else", async () => {
    const page = await open(fileurl);
    const got = await page.evaluate(() => [
      "3.1623", 3.1623, [3.1623], ["-prod", 47], [null], undefined, { length: 1, 0: "3" },
      new String("3"), [new String("3")],
    ].map((bad) => {
      try {
        window.valfit(bad);
        return "no error";
      } catch (e) {
        return `${e.constructor.name}: ${e.message}`;
      }
    }));
    for (const g of got)
      assert.equal(g, "TypeError: valfit takes the words of a command line as an array of strings, as in valfit([\"-prod\", \"159.15\"])");
    assert.deepEqual(await page.evaluate(() => window.valfit(["-prod", "159.15"])),
      native(["-prod", "159.15"]));
    await page.close();
  });
});
