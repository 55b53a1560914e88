// The page opened on addresses and driven through its history: what it
// shows for an address, hostile ones too, back and forward, and what
// every part says of itself; against the native binary, byte for byte.
//   (the variables of pagecheck.mjs)
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { clearfield, move } from "./browser.mjs";
import { address as A, native } from "./scripts.mjs";
import { agrees, fileurl, open, server, setcontrols, shots, shown } from "./pagecheck.mjs";

describe("the page, opened on an address and moved through", () => {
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

  it("names the revision it was built from and the licence", async () => {
    const page = await open(fileurl);
    const licence = readFileSync(new URL("../../LICENSE", import.meta.url), "utf8").split("\n")[0];
    assert.equal(await page.$eval("footer", (e) => e.textContent.trim()),
      `${native(["-version"]).stdout.trim()} · ${licence}`);
    await page.close();
  });
});

