// What the page's browser tests share: one browser and one server for a
// test file's cases, the page's shown state, and what the command line
// prints for the same words, which the page must show byte for byte.
//   VALFIT_PAGE   the built page's folder (build/web/page)
//   VALFIT_BIN    the native valfit
//   VALFIT_CASES  the end-to-end table as JSON (from e2e_json)
//   VALFIT_SHOTS  where the screenshots go
import { after, before } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { clearfield, launch, open as openpage, serve } from "./browser.mjs";
import { address as A, bashwords, native, words as W } from "./scripts.mjs";

export const pagedir = resolve(process.env.VALFIT_PAGE ?? "build/web/page");
export const cases = JSON.parse(readFileSync(process.env.VALFIT_CASES, "utf8"));
export const shots = resolve(process.env.VALFIT_SHOTS ?? "build/web-test");
export const fileurl = pathToFileURL(join(pagedir, "index.html")).href;

// The file's browser and server, once its first case starts.
export let browser;
export let server;
const problems = []; // console errors and uncaught exceptions, all pages

export const open = (url) => openpage(browser, url, problems);

// The page led to another address, as a person changes it, once the page
// has taken it in.
export const goto = (page, hash) => page.evaluate((h) => new Promise((done) => {
  if (location.hash === h) return done();
  // Called after the page's own listener, which came first.
  addEventListener("hashchange", () => setTimeout(done), { once: true });
  location.hash = h;
}), hash);

// Everything the page shows of a run.
export const shown = (page) => page.evaluate(() => {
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
    // A circuit's own table stands in place of the bare pairs'.
    circuit: document.querySelector("main").classList.contains("circuit"),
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
export function agrees(got, words) {
  const run = native(words);
  assert.doesNotMatch(got.cmdline, /[\p{Cc}\p{Cf}\p{Zl}\p{Zp}]/u, "a character that does not show");
  assert.deepEqual(bashwords(got.cmdline), words, "the command line shown is the one run");
  assert.equal(got.elements, 0, "markup from the run or the address");
  assert.equal(got.usage, native([]).stdout, "the usage text at hand");
  assert.equal(got.start, words.length === 0, "the start only without words");
  if (run.status === 0) {
    assert.ok(got.report, "a report");
    assert.equal(got.printed, run.stdout, "the report as printed, in the form chosen");
    // A circuit's own table stands in place of the bare pairs': its rows
    // are checked in circuitshown.mjs.
    if (!got.circuit) {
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
    }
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

// A person's settings of the controls, and the words they stand for, in
// the page's order: method, series, -all, form, -debug, -version, value.
export const people = [
  [{ value: "3.1623" }, ["3.1623"]],
  [{ value: "0.268", form: "-tab" }, ["-tab", "0.268"]],
  [{ value: "0.4164", series: "-e96", form: "-csv", all: true }, ["-e96", "-all", "-csv", "0.4164"]],
  [{ value: "47", prod: true }, ["-prod", "47"]],
  [{ value: "159.15", prod: true, series: "-mix" }, ["-prod", "-mix", "159.15"]],
  [{ value: "2", debug: true }, ["-debug", "2"]],
  [{ value: "47", prod: true, debug: true }, ["-prod", "-debug", "47"]],
  [{ value: "3.1623", version: true }, ["-version", "3.1623"]],
  [{ value: "1.0e-8", all: true }, ["-all", "1.0e-8"]],
  [{ value: "0.0027", prod: true, form: "-csv" }, ["-prod", "-csv", "0.0027"]],
  [{ value: "0.0316", series: "-mix" }, ["-mix", "0.0316"]],
  [{ value: "99999999", all: true, form: "-tab" }, ["-all", "-tab", "99999999"]],
  [{ value: "4.7e3", prod: true }, ["-prod", "4.7e3"]],
  [{ value: "25000000.", series: "-e96" }, ["-e96", "25000000."]],
  [{ value: "999.9999999999999", prod: true, series: "-e96", all: true }, ["-prod", "-e96", "-all", "999.9999999999999"]],
  [{ value: "1e3" }, ["1e3"]],
  [{ value: "1.5e3", debug: true }, ["-debug", "1.5e3"]],
  [{ value: "9.91", series: "-e96" }, ["-e96", "9.91"]],
  [{ value: "" }, []],
  [{ value: "", series: "-mix" }, ["-mix"]],
  [{ value: "", prod: true, version: true }, ["-prod", "-version"]],
  [{ value: "0" }, ["0"]],
  [{ value: "abc", debug: true }, ["-debug", "abc"]],
  [{ value: "-5" }, ["-5"]],
  [{ value: " -5" }, [" -5"]],
  [{ value: "1.0e8" }, ["1.0e8"]],
  [{ value: "100000000" }, ["100000000"]],
  [{ value: "9.0e-9" }, ["9.0e-9"]],
  [{ value: "-h", prod: true, series: "-e96" }, ["-prod", "-e96", "-h"]],
  [{ value: "1&2" }, ["1&2"]],
  [{ value: "1.5;echo hi", debug: true }, ["-debug", "1.5;echo hi"]],
  [{ value: "4k7", prod: true }, ["-prod", "4k7"]],
];

export async function setcontrols(page, p) {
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

// A person's settings made on the page, which must show what the command
// line prints for their words, hold them in its address and copy the
// command line's bytes (page.test.mjs, pageperson.test.mjs, each for
// half the people, side by side).
export async function drivenas(page, p, words) {
  await setcontrols(page, p);
  const got = await shown(page);
  agrees(got, words);
  assert.deepEqual(A.wordsfromhash(got.hash), words, "the address holds the words");
  if (words.length === 0) return got; // the start: nothing to copy
  await page.evaluate(() => { window.__copied = []; });
  for (const id of ["copy-plain", "copy-csv", "copy-tab"]) await page.click(`#${id}`);
  const copied = await page.evaluate(() => window.__copied);
  assert.deepEqual(copied, ["", "-csv", "-tab"].map((f) =>
    native(W.inform(words, f)).stdout), words.join(" "));
  return got;
}

// What the field's note says and offers, as a person sees it.
export const noted = (page) => page.evaluate(() => {
  const b = document.querySelector("#value-note button");
  return { says: document.getElementById("value-says").textContent,
    offer: b.hidden ? null : b.textContent };
});

