// The page driven as a person uses it, continued: what was typed,
// history, quoting, the API, hostile addresses and what every part says
// of itself.
//   (the variables of pagecheck.mjs)
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { join } from "node:path";
import { clearfield, move } from "./browser.mjs";
import { address as A, meant, native } from "./scripts.mjs";
import { agrees, fileurl, noted, open, setcontrols, shots, shown } from "./pagecheck.mjs";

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
      assert.deepEqual(await page.$$eval(".copy button", (b) => b.map((e) => e.disabled)),
        [true, true, true]);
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

describe("hostile addresses", () => {
  const payloads = [
    "#" + encodeURIComponent("<img src=x onerror=\"window.__pwned=1\">"),
    "#<img src=x onerror=window.__pwned=1>",
    "#\"><script>window.__pwned=1</script>",
    "#-debug&" + encodeURIComponent("\"><script>window.__pwned=1</script>1.5"),
    "#javascript:window.__pwned=1",
    "#-prod&javascript%3Awindow.__pwned%3D1",
    "#%E0%A4%A&3",
    "#-mix&" + "7".repeat(100 * 1024) + ".5",
    "#-x&" + "<b>".repeat(30000),
  ];
  it("shows them as text, runs nothing and shows what the command line prints", async () => {
    for (const hash of payloads) {
      const page = await open(fileurl + hash);
      const got = await shown(page);
      assert.equal(await page.evaluate(() => window.__pwned), undefined, hash.slice(0, 60));
      assert.equal(await page.$$eval("img, script:not([src])", (e) => e.length), 0);
      agrees(got, A.wordsfromhash(got.hash));
      await page.close();
    }
  });
});

describe("every part explains itself", () => {
  it("opens on a start with examples, and keeps the usage text at hand", async () => {
    const page = await open(fileurl);
    assert.ok(await page.$eval("#start", (e) => !e.hidden));
    assert.ok(await page.$eval("#command", (e) => e.hidden), "no command line, no exit status");
    assert.equal(await page.$eval("#usage", (e) => e.textContent), native([]).stdout);
    await page.click("#help summary");
    assert.ok(await page.$eval("#help", (e) => e.open));
    await page.screenshot({ path: join(shots, "page-start.png") });
    const links = await page.$$eval("#start a", (a) => a.map((e) => e.getAttribute("href")));
    assert.ok(links.length >= 2);
    assert.ok(links.some((h) => A.fromaddress(h).circuit?.kind === "divider"), "the divider's example opens the circuit");
    for (const href of links) {
      await page.click(`#start a[href="${href}"]`);
      await page.waitForFunction((h) => location.hash === h, {}, href);
      // A circuit's example opens the circuit, on the words its address
      // ends with.
      const a = A.fromaddress(href);
      assert.equal(await page.$eval("#method-circuit", (e) => e.checked), a.circuit !== null, href);
      const words = A.wordsfromhash(a.rest);
      agrees(await shown(page), words);
      assert.equal(native(words).status, 0, href);
      await move(page, "back");
      agrees(await shown(page), []);
    }
    await page.close();
  });

  it("shows an error as one, seen and heard, with what to change", async () => {
    const page = await open(fileurl);
    // typed (with -prod or not) -> the page's own line under the command line's
    for (const [typed, prod, words, help, invalid] of [
      ["0", false, ["0"], /zero has no ratio/, true], ["0", true, ["-prod", "0"], /zero has no product/, true],
      ["abc", false, ["abc"], /zero has no ratio/, true],
      ["100000000", false, ["100000000"], /below 1\.0e8/, true],
      ["9.0e-9", false, ["9.0e-9"], /1\.0e-8 or more/, true], ["-5", false, ["-5"], /negative/, true],
      ["-x", false, ["-x"], /not an option the command line knows/, false]]) {
      await setcontrols(page, { value: typed, prod });
      const got = await shown(page);
      agrees(got, words);
      const e = await page.evaluate(() => {
        const f = document.getElementById("failure");
        const v = document.getElementById("value");
        return { role: f.getAttribute("role"), help: document.getElementById("failure-help").textContent,
          invalid: v.getAttribute("aria-invalid"), described: v.getAttribute("aria-describedby"),
          border: parseFloat(getComputedStyle(f).borderLeftWidth),
          mark: getComputedStyle(document.getElementById("failure-said"), "::before").content };
      });
      assert.equal(e.role, "alert");
      assert.match(e.help, help, typed);
      assert.equal(e.invalid, invalid ? "true" : null, typed);
      assert.ok(e.described.split(" ").includes("failure"));
      assert.ok(e.border >= 4 && e.mark !== "none", "a mark and a border, not colour alone");
    }
    await page.screenshot({ path: join(shots, "page-error.png") });
    // Said once: keystrokes that keep the same error leave the alert as it was.
    await setcontrols(page, { value: "0" });
    await page.evaluate(() => {
      window.__said = 0;
      new MutationObserver((m) => { window.__said += m.length; })
        .observe(document.getElementById("failure"), { childList: true, subtree: true, characterData: true });
    });
    await page.type("#value", "00");
    assert.equal(await page.evaluate(() => window.__said), 0);
    await setcontrols(page, { value: "3.1623" });
    assert.ok(!(await shown(page)).failed);
    assert.equal(await page.$eval("#value", (e) => e.getAttribute("aria-invalid")), null);
    await page.close();
  });

  it("shows the text the command line prints, in the form chosen", async () => {
    const page = await open(fileurl + "#-prod&4.7e3");
    for (const id of ["form-csv", "form-tab", "form-plain"]) {
      await page.click(`#${id}`);
      const got = await shown(page);
      agrees(got, A.wordsfromhash(got.hash));
    }
    await page.close();
  });

  it("gives every field a keyboard on which 4k7, 3V3 and R47 can be typed, left as typed", async () => {
    const page = await open(fileurl);
    const fields = await page.$$eval("#controls input[type=text]", (all) => all.map((e) =>
      [e.id, ...["inputmode", "autocapitalize", "autocorrect", "spellcheck"].map((a) => e.getAttribute(a))]));
    assert.ok(fields.length >= 3, "the value field and a circuit's");
    for (const f of fields) assert.deepEqual(f.slice(1), ["text", "off", "off", "false"], f[0]);
    await page.close();
  });

  it("names the revision it was built from", async () => {
    const page = await open(fileurl);
    assert.equal(await page.$eval("footer", (e) => e.textContent.trim()), native(["-version"]).stdout.trim());
    await page.close();
  });
});

