// The page in headless Chromium, driven as a person uses it, against the
// native binary's output for the same command line, byte for byte.
//   VALFIT_PAGE   the built page's folder (build/web/page)
//   VALFIT_BIN    the native valfit
//   VALFIT_CASES  the end-to-end table as JSON (from e2e_json)
//   VALFIT_SHOTS  where the screenshots go
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdirSync, readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { clearfield, firefox, launch, move, open as openpage, serve, violations } from "./browser.mjs";
import { bashwords, circuits as C, meant, words as W } from "./scripts.mjs";

const pagedir = resolve(process.env.VALFIT_PAGE ?? "build/web/page");
const bin = resolve(process.env.VALFIT_BIN ?? "build/ci/valfit");
const cases = JSON.parse(readFileSync(process.env.VALFIT_CASES, "utf8"));
const shots = resolve(process.env.VALFIT_SHOTS ?? "build/web-test");
const fileurl = pathToFileURL(join(pagedir, "index.html")).href;

// What the command line gives for these words.
function native(words) {
  const r = spawnSync(bin, words, { encoding: "utf8" });
  return { status: r.status, stdout: r.stdout, stderr: r.stderr };
}

let browser;
let server;
const problems = []; // console errors and uncaught exceptions, all pages

const open = (url) => openpage(browser, url, problems);

// Everything the page shows of a run.
const shown = (page) => page.evaluate(() => {
  const text = (id) => document.getElementById(id).textContent;
  const hidden = (id) => document.getElementById(id).hidden;
  const failed = document.getElementById("failure").classList.contains("shown");
  return {
    cmdline: text("cmdline"),
    start: !hidden("start"),
    report: !hidden("report"),
    message: !hidden("message") ? text("message") : failed ? text("failure-said") : null,
    failed,
    printed: hidden("printed") ? null : text("printed"),
    caption: text("caption"),
    columns: [...document.querySelectorAll("#columns th")].map((e) => e.textContent),
    rows: [...document.querySelectorAll("#rows tr")].map((r) =>
      [...r.children].map((c) => c.textContent)),
    // Each row's bar, in the row's error cell: which way it points.
    bars: [...document.querySelectorAll("#rows tr")].map((r) =>
      r.cells[2]?.querySelector("svg rect")?.getAttribute("class") ?? null),
    bounds: document.querySelectorAll("#rows td:nth-child(3) svg line.bound").length,
    trace: hidden("trace") ? null : text("trace-text"),
    usage: text("usage"),
    hash: location.hash,
    elements: document.querySelectorAll("#message *, #trace-text *, #caption *, #for *, #rows td > :not(svg), " +
      "#cmdline *, #printed *, #failure *, #usage *").length - 2, // the failure's own two lines
  };
});

// The column headers the page shows, in words, by the report's method.
const headers = {
  "/den": ["Pair", "Ratio", "Error %", "In parallel"],
  "*mul": ["Pair", "Product", "Error %", "Geometric mean"],
};

// The page shows what the command line prints for words.
function agrees(got, words) {
  const run = native(words);
  assert.doesNotMatch(got.cmdline, /[\p{Cc}\p{Cf}\p{Zl}\p{Zp}]/u, "a character that does not show");
  assert.deepEqual(bashwords(got.cmdline), words, "the command line shown is the one run");
  assert.equal(got.elements, 0, "markup from the run or the address");
  assert.equal(got.usage, native([]).stdout, "the usage text at hand");
  assert.equal(got.start, words.length === 0, "the start only without words");
  if (run.status === 0) {
    assert.ok(got.report, "a report");
    assert.equal(got.printed, run.stdout, "the report as printed, in the form chosen");
    const lines = native(W.inform(words, "-csv")).stdout.split("\n").filter((l) => l);
    const head = lines.filter((l) => l.startsWith("#"));
    const body = lines.filter((l) => !l.startsWith("#"));
    const columns = body[0].split(",");
    const rows = body.slice(1).map((l) => l.split(","));
    assert.equal(got.caption, head.join("\n"));
    assert.deepEqual(got.columns, headers[columns[2]]);
    const times = columns[2] === "*mul" ? " \u00d7 " : " / ";
    assert.deepEqual(got.rows, rows.map((r) => [r[1] + times + r[2], r[3], r[4], r[5]]));
    assert.deepEqual(got.bars, rows.map((r) => (r[4].startsWith("-") ? "below" : "above")));
    assert.equal(got.bounds, 2 * rows.length);
  } else {
    assert.ok(!got.report, "no report");
    assert.equal(got.printed, null);
    // The failure box shows it without its closing blank line.
    if (words.length > 0) assert.equal(got.message, got.failed ? run.stdout.replace(/\n+$/, "") : run.stdout);
    assert.equal(got.failed, run.status > 1, "an error shown as one");
  }
  assert.equal(got.trace, run.stderr === "" ? null : run.stderr);
}

before(async () => {
  browser = await launch();
  server = await serve(pagedir);
  mkdirSync(shots, { recursive: true });
});

after(async () => {
  await browser?.close();
  server?.close();
  assert.deepEqual(problems, [], "errors in the console");
});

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

// A person's settings of the controls; the words they stand for, in the
// page's order: method, series, -all, form, -debug, -version, value.
const people = [
  { value: "3.1623" },
  { value: "0.268", form: "-tab" },
  { value: "0.4164", series: "-e96", form: "-csv", all: true },
  { value: "47", prod: true },
  { value: "159.15", prod: true, series: "-mix" },
  { value: "2", debug: true },
  { value: "47", prod: true, debug: true },
  { value: "3.1623", version: true },
  { value: "1.0e-8", all: true },
  { value: "0.0027", prod: true, form: "-csv" },
  { value: "0.0316", series: "-mix" },
  { value: "99999999", all: true, form: "-tab" },
  { value: "4.7e3", prod: true },
  { value: "25000000.", series: "-e96" },
  { value: "999.9999999999999", prod: true, series: "-e96", all: true },
  { value: "1e3" },
  { value: "1.5e3", debug: true },
  { value: "9.91", series: "-e96" },
  { value: "" },
  { value: "", series: "-mix" },
  { value: "", prod: true, version: true },
  { value: "0" },
  { value: "abc", debug: true },
  { value: "-5" },
  { value: " -5" },
  { value: "1.0e8" },
  { value: "100000000" },
  { value: "9.0e-9" },
  { value: "-h", prod: true, series: "-e96" },
  { value: "1&2" },
  { value: "1.5;echo hi", debug: true },
  { value: "4k7", prod: true },
];

function wordsofperson(p) {
  const w = [];
  if (p.prod) w.push("-prod");
  if (p.series) w.push(p.series);
  if (p.all) w.push("-all");
  if (p.form) w.push(p.form);
  if (p.debug) w.push("-debug");
  if (p.version) w.push("-version");
  if (p.value) w.push(p.value);
  return w;
}

async function setcontrols(page, p) {
  await page.click(p.prod ? "#method-prod" : "#method-ratio");
  await page.select("#series", p.series ?? "");
  for (const id of ["all", "debug", "version"]) {
    const on = await page.$eval(`#${id}`, (e) => e.checked);
    if (on !== Boolean(p[id])) await page.click(`#${id}`);
  }
  const field = await page.$("aria/Value");
  await clearfield(page, field);
  if (p.value) await field.type(p.value);
  // The row form sits with the command line, which shows once there are words.
  const form = p.form === "-csv" ? "#form-csv" : p.form === "-tab" ? "#form-tab" : "#form-plain";
  if (!(await page.$eval(form, (e) => e.checked))) await page.click(form);
}

describe("the page, driven as a person uses it", () => {
  it("shows for every setting what the command line prints, and copies its bytes", async () => {
    const page = await open(fileurl);
    for (const p of people) {
      const words = wordsofperson(p);
      await setcontrols(page, p);
      const got = await shown(page);
      agrees(got, words);
      assert.deepEqual(W.wordsfromhash(got.hash), words, "the address holds the words");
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

// What the field's note says and offers, as a person sees it.
const noted = (page) => page.evaluate(() => {
  const b = document.querySelector("#value-note button");
  return { says: document.getElementById("value-says").textContent,
    offer: b.hidden ? null : b.textContent };
});

describe("what was typed is what it computes", () => {
  it("says at the field when the command line reads another number, and offers the one meant", async () => {
    const page = await open(fileurl);
    // typed, the settings, and whether the offer is taken
    for (const [typed, p] of [["4k7", {}], ["4.7k", { prod: true }], ["10 000", {}],
      ["\uff14\uff17\uff10\uff10", {}], ["R47", {}], ["1e3", { series: "-e96" }], ["4,7", {}],
      ["1/3", {}], ["2G2", {}], ["3.3V", {}], ["470R", { prod: true }], ["4700", {}]]) {
      await setcontrols(page, { ...p, value: typed });
      const words = wordsofperson({ ...p, value: typed });
      // The page runs what the field holds, and says so where it differs.
      agrees(await shown(page), words);
      const want = meant.note(typed);
      assert.deepEqual(await noted(page), { says: want ? want.says : "",
        offer: want?.offer ? "Use " + want.offer : null }, typed);
      if (!want?.offer) continue;
      await page.click("#value-note button");
      const taken = wordsofperson({ ...p, value: want.offer });
      const got = await shown(page);
      agrees(got, taken);
      assert.deepEqual(W.wordsfromhash(got.hash), taken);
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
      assert.deepEqual(W.wordsfromhash(got.hash), words, where);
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
      await page.goto(fileurl + W.hashof(words));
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
      agrees(got, W.wordsfromhash(got.hash));
      await page.close();
    }
  });
});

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
    assert.ok(links.some((h) => C.fromaddress(h).circuit?.kind === "divider"), "the divider's example opens the circuit");
    for (const href of links) {
      await page.click(`#start a[href="${href}"]`);
      await page.waitForFunction((h) => location.hash === h, {}, href);
      // A circuit's example opens the circuit, on the words its address
      // ends with.
      const a = C.fromaddress(href);
      assert.equal(await page.$eval("#method-circuit", (e) => e.checked), a.circuit !== null, href);
      const words = W.wordsfromhash(a.rest);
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
    for (const [typed, prod, help, invalid] of [
      ["0", false, /zero has no ratio/, true], ["0", true, /zero has no product/, true],
      ["abc", false, /zero has no ratio/, true], ["100000000", false, /below 1\.0e8/, true],
      ["9.0e-9", false, /1\.0e-8 or more/, true], ["-5", false, /negative/, true],
      ["-x", false, /not an option the command line knows/, false]]) {
      await setcontrols(page, { value: typed, prod });
      const words = wordsofperson({ value: typed, prod });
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
      agrees(got, W.wordsfromhash(got.hash));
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
        // The page's layout shifts as Lighthouse adds them up, from the start.
        await page.evaluateOnNewDocument(() => {
          window.__shift = 0;
          new PerformanceObserver((l) => {
            for (const e of l.getEntries()) if (!e.hadRecentInput) window.__shift += e.value;
          }).observe({ type: "layout-shift", buffered: true });
        });
        await page.goto(fileurl + hash);
        await page.waitForSelector("html[data-ready]");
        await new Promise((r) => setTimeout(r, 250));
        const shift = await page.evaluate(() => window.__shift);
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
