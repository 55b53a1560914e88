// The page's speed, measured with its own Performance API entries: the
// mark "valfit-first-report" (from navigation start) and the measure
// "valfit-recompute" (one run of the core and the redrawing it causes);
// and how far its layout shifts as it starts, at a phone's width and a
// desktop's, added up as Lighthouse adds them, and as Lighthouse itself
// measures it in its desktop and mobile runs.
//   node bench/web.mjs PAGE-DIR RUNS
import { readFileSync, statSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { countshifts, launch, serve, shifted } from "../tests/web/browser.mjs";
import { layoutshift, runs as lighthouseruns } from "../tests/web/lighthouse.mjs";

const [dir, runsarg] = process.argv.slice(2);
const runs = Number(runsarg) || 20;
const url = pathToFileURL(join(dir, "index.html")).href;
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
let failed = false;
const verdict = (ok) => {
  failed ||= !ok;
  return ok ? "ok" : "MISSED";
};

const browser = await launch();
const first = [];
const recompute = [];
const circuit = [];
const sizes = [[360, 740], [1280, 900]];
const shift = sizes.map(() => 0);
for (let i = 0; i < runs; ++i) {
  const page = await browser.newPage();
  const size = i % sizes.length;
  await page.setViewport({ width: sizes[size][0], height: sizes[size][1] });
  await countshifts(page);
  await page.goto(url + "#-mix&-all&-csv&3.1623");
  await page.waitForSelector("html[data-ready]");
  first.push(await page.evaluate(() =>
    performance.getEntriesByName("valfit-first-report")[0].startTime));
  await new Promise((r) => setTimeout(r, 250));
  shift[size] = Math.max(shift[size], await shifted(page));
  // Keystrokes into the value, each recomputing the whole report.
  const field = await page.$("#value"); // not aria/: that turns on the accessibility tree
  await field.click();
  await page.keyboard.press("End");
  // A person types several keys; the first few after a load also pay for
  // the script engine's warming up.
  for (const key of ["1", "Backspace", "2", "Backspace", "3", "Backspace"]) {
    await page.keyboard.press(key);
    recompute.push(await page.evaluate(() => {
      const m = performance.getEntriesByName("valfit-recompute");
      return m[m.length - 1].duration;
    }));
  }
  // And a circuit's, which reads every row in its terms, with its band,
  // and runs the core once more for each other series.
  await page.goto(url + "#circuit=divider&vin=12&vout=3.3&-all&2.6363636363636362");
  await page.waitForSelector("html[data-ready]");
  const vout = await page.$("#circuit-vout");
  await vout.click();
  await page.keyboard.press("End");
  for (const key of ["1", "Backspace", "2", "Backspace", "3", "Backspace"]) {
    await page.keyboard.press(key);
    circuit.push(await page.evaluate(() => {
      const m = performance.getEntriesByName("valfit-recompute");
      return m[m.length - 1].duration;
    }));
  }
  await page.close();
}
// The board's page on the benchmark board: the time from its search
// asked to its answer proven fewest (the page's measure
// "valfit-board-search"), over each value set and parts per leg.
const boardurl = pathToFileURL(join(dir, "board.html")).href;
const rail = (name, vout) => ({ name, kind: "regulator", fields: { vref: "0.6", vout }, limit: "1" });
const benchboard = (series, perleg) => ({ circuits: [rail("3V3", "3.3"), rail("1V8", "1.8"), rail("1V2", "1.2"),
  rail("5V", "5"), { name: "12V sense", kind: "divider", fields: { vin: "12", vout: "3.3" }, limit: "1" },
  { name: "gain", kind: "noninverting", fields: { gain: "11" }, limit: "1" }],
series, stock: null, from: "100", to: "1M", perleg, tolerance: "1", pinned: [], alternatives: 5 });
const boardcases = [["E24", 1, 200, 5], ["E24", 2, 2000, 3], ["E96", 1, 10000, 3]];
const boardfigures = [];
for (const [series, perleg, target, times] of boardcases) {
  const took = [];
  for (let i = 0; i < times; ++i) {
    const page = await browser.newPage();
    await page.goto(boardurl);
    await page.waitForSelector("html[data-ready]");
    const fragment = await page.evaluate((b) => valfitboard.encode(b), benchboard(series, perleg));
    await page.goto(boardurl + "#" + fragment.replace(/^#/, ""));
    await page.reload();
    await page.waitForSelector("html[data-ready]");
    await page.waitForFunction(() => performance.getEntriesByName("valfit-board-search").length, { timeout: 120000 });
    took.push(await page.evaluate(() => performance.getEntriesByName("valfit-board-search")[0].duration));
    await page.close();
  }
  boardfigures.push([series, perleg, median(took), target]);
}

// A third part's designs, the page's own core asked in the page as the
// worker asks it: the slowest of five circuits, the median of each one's
// runs, over E24 from 100 Ω to 1 MΩ, E192 and a stock of 500 values some
// 2 % apart from 10 Ω (given by the request's words, as design-wasm.mjs
// gives it).
const third = {};
{
  const page = await browser.newPage();
  await page.goto(url);
  await page.waitForSelector("html[data-ready]");
  const base = { vin: "12", vout: "3.3", vref: "0.8", iadj: "50e-6", gain: "3.1416", third: 1 };
  const circuits = [{ circuit: "divider" }, { circuit: "divider", rload: "100000", leakage: "1e-6" },
    { circuit: "regulator" }, { circuit: "adjustable", vref: "1.25", vout: "5" }, { circuit: "noninverting" }];
  const stock = [10];
  while (stock.length < 500) stock.push(stock.at(-1) + Math.max(1, Math.floor(stock.at(-1) / 50)));
  for (const [set, words] of [["E24", { series: "E24" }], ["E192", { series: "E192" }], ["stock", { stock: stock.join(",") }]])
    third[set] = Math.max(...await page.evaluate((requests) => requests.map((r) => {
      const times = [];
      const start = performance.now();
      while (times.length < 9 || performance.now() - start < 300) {
        const t = performance.now();
        if (valfitcore.design(r).code !== "ok") throw new Error(r.circuit);
        times.push(performance.now() - t);
      }
      return times.sort((a, b) => a - b)[times.length >> 1];
    }), circuits.map((c) => ({ circuit: c.circuit, ...base, ...c, ...words }))));
  await page.close();
}
const server = await serve(dir);
const lighthouse = {};
for (const run of Object.keys(lighthouseruns))
  lighthouse[run] = await layoutshift(browser, server.url + "#-mix&-all&-csv&3.1623", run);
server.close();
await browser.close();

// A page's files: its HTML and every file it loads.
const filesof = (html) => [html, ...[...readFileSync(join(dir, html), "utf8")
  .matchAll(/<(?:script src|link [^>]*href)="([^"#]+)"/g)].map((m) => m[1])];

const f = median(first);
const r = median(recompute);
console.log(`page: valfit -mix -all -csv 3.1623 (51 lines), ${runs} loads from file://`);
console.log(`  navigation start to the first report drawn, median: ${f.toFixed(1)} ms (target <= 150): ${verdict(f <= 150)}`);
console.log(`  one recompute after a keystroke, median of ${recompute.length}: ${r.toFixed(2)} ms of script (target <= 2): ${verdict(r <= 2)}`);
const c = median(circuit);
console.log(`  one recompute of a divider's fields (-all, every other series run too), median of ${circuit.length}: ${c.toFixed(2)} ms of script (target <= 2): ${verdict(c <= 2)}`);
for (const [set, target, what] of [["E24", 20, "E24 from 100 \u03a9 to 1 M\u03a9"], ["E192", 300, "E192"],
  ["stock", 100, "a stock of 500 values"]])
  console.log(`  a third part's designs in the page's core, ${what}, the slowest of five circuits: ${third[set].toFixed(2)} ms (target <= ${target}): ${verdict(third[set] <= target)}`);
for (const [n, [w, h]] of sizes.entries())
  console.log(`  layout shift as it starts at ${w} x ${h}, the most of ${Math.ceil((runs - n) / sizes.length)} loads: ${shift[n].toFixed(4)} (target <= 0.02): ${verdict(shift[n] <= 0.02)}`);
for (const [run, shift] of Object.entries(lighthouse))
  console.log(`  layout shift, Lighthouse 12's ${run} run over HTTP: ${shift.toFixed(4)} (target <= 0.02): ${verdict(shift <= 0.02)}`);
for (const html of ["index.html", "board.html"]) {
  const files = [...new Set(filesof(html))];
  const bytes = files.reduce((n, f) => n + statSync(join(dir, f)).size, 0);
  console.log(`  ${html} and what it loads, ${files.length} files: ${bytes} bytes = ${(bytes / 1024).toFixed(1)} KiB (target <= 256): ${verdict(bytes <= 256 * 1024)}`);
}
console.log("board page: the benchmark board (regulators from 0.6 V to 3.3, 1.8, 1.2 and 5 V, a divider from 12 V to 3.3 V, a gain of 11, each within 1 %, 100 Ω to 1 MΩ), asked to proven fewest, median:");
for (const [series, perleg, ms, target] of boardfigures)
  console.log(`  ${series}, ${perleg === 1 ? "one part" : "up to two parts"} per leg: ${ms.toFixed(0)} ms (target <= ${target}): ${verdict(ms <= target)}`);
process.exit(failed ? 1 : 0);
