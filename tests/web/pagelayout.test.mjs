// The page's layout, accessibility, dark theme, print and start: at a
// phone's width and a desktop's, with axe, in headless Chromium (or what
// of it Firefox can do).
//   (the variables of pagecheck.mjs)
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { join } from "node:path";
import { countshifts, firefox, shifted, violations } from "./browser.mjs";
import { browser, fileurl, open, shots, shown } from "./pagecheck.mjs";

describe("accessibility and layout", () => {
  const states = ["#-prod&-mix&159.15", "#-tab&-debug&2", "#-x", "#-e96", "#", "#0", "#4k7",
    "#-prod&1.0e-8", "#%00"];
  for (const [width, height, name] of [[1280, 900, "desktop"], [360, 740, "phone"]]) {
    it(`has no axe violation at ${width} px, in every state`, async () => {
      for (const hash of states) {
        const page = await open(fileurl + hash);
        await page.setViewport({ width, height });
        assert.deepEqual(await violations(page), [], hash);
        await page.close();
      }
    });

    it(`shows the value and the first three rows, every figure, on the first screen at ${width} \u00d7 ${height}`, async () => {
      for (const hash of ["#-prod&-mix&159.15", "#3.1623", "#-mix&-all&-version&-debug&0.0027",
        "#-prod&-e96&1.0e-8"]) {
        const page = await open(fileurl + hash);
        await page.setViewport({ width, height });
        const m = await page.evaluate(() => {
          const box = (e) => e.getBoundingClientRect();
          const rows = [...document.querySelectorAll("#rows tr")].slice(0, 3);
          const cells = rows.flatMap((r) => [...r.cells]);
          return {
            field: box(document.getElementById("value")).bottom,
            rows: rows.length,
            bottom: Math.max(...cells.map((c) => box(c).bottom)),
            right: Math.max(...cells.map((c) => box(c).right)),
            top: Math.min(...cells.map((c) => box(c).top)),
            scroll: window.scrollY,
          };
        });
        assert.equal(m.rows, 3, hash);
        assert.equal(m.scroll, 0);
        assert.ok(m.field <= height && m.bottom <= height && m.top >= 0,
          `${hash}: field ends at ${m.field} px, third row at ${m.bottom} px`);
        assert.ok(m.right <= width, `${hash}: a row ends at ${m.right} px`);
        if (hash === "#-prod&-mix&159.15")
          await page.screenshot({ path: join(shots, `page-${name}.png`) });
        await page.close();
      }
    });
  }

  it("shows every figure without a sideways scroll down to 320 px, with no text under 12 px", async () => {
    const page = await open(fileurl);
    for (const width of [320, 360, 412, 768, 1280]) {
      await page.setViewport({ width, height: 740 });
      for (const hash of states.concat(["#-prod&99999999", "#-prod&-mix&-all&-version&0.0027",
        "#-mix&-all&0.0000123", "#-csv&-e96&-all&99999999"])) {
        await page.goto(fileurl + hash);
        await page.waitForSelector("html[data-ready]");
        const m = await page.evaluate(() => {
          const t = document.querySelector(".table");
          const texts = [...document.querySelectorAll("#report *")].filter((e) =>
            [...e.childNodes].some((n) => n.nodeType === 3 && n.data.trim() !== ""));
          const p = document.getElementById("printed");
          return { page: document.documentElement.scrollWidth, table: t.scrollWidth - t.clientWidth,
            printed: p.scrollWidth - p.clientWidth,
            smallest: Math.min(...texts.map((e) => parseFloat(getComputedStyle(e).fontSize))) };
        });
        assert.ok(m.page <= width, `${hash}: the page is ${m.page} px wide at ${width} px`);
        assert.ok(m.table <= 0, `${hash}: the table scrolls ${m.table} px sideways at ${width} px`);
        // On a desktop the printed lines are read whole.
        if (width >= 1280)
          assert.ok(m.printed <= 0, `${hash}: the printed text scrolls ${m.printed} px sideways at ${width} px`);
        if (hash === "#-prod&-mix&159.15")
          assert.ok(m.smallest >= 12, `${hash}: text of ${m.smallest} px at ${width} px`);
      }
    }
    await page.close();
  });
});

describe("finish", () => {
  const dark = (page) => page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "dark" }]);

  // Firefox over WebDriver BiDi cannot emulate a colour scheme or print
  // media, nor does it count layout shifts: those are Chromium's.
  const chromium = { skip: firefox && "Chromium's alone" };

  it("has a dark theme with no axe violation in it", chromium, async () => {
    for (const [width, height, name] of [[1280, 900, "desktop"], [360, 740, "phone"]]) {
      for (const hash of ["#-prod&-mix&159.15", "#", "#0", "#4k7", "#-tab&-debug&2", "#%00"]) {
        const page = await browser.newPage();
        await dark(page);
        await page.setViewport({ width, height });
        await page.goto(fileurl + hash);
        await page.waitForSelector("html[data-ready]");
        const ground = await page.evaluate(() => getComputedStyle(document.documentElement).backgroundColor);
        const [r, g, b] = ground.match(/\d+/g).map(Number);
        assert.ok(r + g + b < 150, `a dark ground, not ${ground}`);
        assert.deepEqual(await violations(page), [], `${hash} dark at ${width} px`);
        if (hash === "#-prod&-mix&159.15")
          await page.screenshot({ path: join(shots, `page-dark-${name}.png`) });
        await page.close();
      }
    }
  });

  it("prints the report and its command line, no controls, a 12-row report on one A4 page", chromium, async () => {
    for (const hash of ["#-prod&-mix&159.15", "#-version&-debug&3.1623", "#-mix&-tab&0.0316"]) {
      const page = await open(fileurl + hash);
      assert.equal((await shown(page)).rows.length, 12, hash);
      await page.emulateMediaType("print");
      const seen = await page.evaluate(() => Object.fromEntries(["controls", "report", "cmdline",
        "copy-plain", "rows-as", "help", "printed"].map((id) =>
        [id, document.getElementById(id).getClientRects().length > 0])));
      assert.deepEqual(seen, { controls: false, report: true, cmdline: true, "copy-plain": false,
        "rows-as": false, help: false, printed: false }, hash);
      const pdf = await page.pdf({ format: "A4" });
      const pages = Buffer.from(pdf).toString("latin1").match(/\/Type\s*\/Page[^s]/g).length;
      assert.equal(pages, 1, `${hash}: ${pages} A4 pages`);
      if (hash === "#-prod&-mix&159.15")
        await page.screenshot({ path: join(shots, "page-print.png"), fullPage: true });
      await page.close();
    }
  });

  it("does not shift its layout as it starts", chromium, async () => {
    for (const [width, height] of [[360, 740], [1280, 900]]) {
      for (const hash of ["", "#3.1623", "#4k7", "#-prod&-mix&159.15", "#0", "#-e96", "#-all&-debug&2",
        "#circuit=divider&vin=12&vout=3.3"]) {
        const page = await browser.newPage();
        await page.setViewport({ width, height });
        await countshifts(page);
        await page.goto(fileurl + hash);
        await page.waitForSelector("html[data-ready]");
        await new Promise((r) => setTimeout(r, 250));
        const shift = await shifted(page);
        assert.ok(shift <= 0.02, `${hash} at ${width} px: layout shift ${shift}`);
        await page.close();
      }
    }
  });

  it("describes itself and keeps its policy strict", async () => {
    const page = await open(fileurl + "#4k7");
    const head = await page.evaluate(() => ({
      description: document.querySelector("meta[name=description]")?.content ?? "",
      policy: document.querySelector("meta[http-equiv=Content-Security-Policy]").content,
    }));
    assert.ok(head.description.length > 50);
    for (const rule of ["default-src 'none'", "base-uri 'none'", "form-action 'none'"])
      assert.ok(head.policy.includes(rule), rule);
    await page.setViewport({ width: 360, height: 740 });
    await page.screenshot({ path: join(shots, "page-note.png") });
    await page.close();
  });
});
