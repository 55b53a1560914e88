// The design search's recompute as the page runs it, WebAssembly under
// node: the page's own core (valfit-core.js, core.js) asked as the page
// asks it, over the benchmark's cases (bench/design_bench.cpp), against
// the page's budgets: E96 from 100 ohms to 1 MOhm within 5 ms, E192
// within 20 ms; with a third part, E24 within 20 ms, E192 within 300 ms
// and a stock of 500 values within 100 ms.
//   node bench/design-wasm.mjs build/web/page
import { readFileSync } from "node:fs";
import { join } from "node:path";

const page = process.argv[2] ?? "build/web/page";
// The core is built for the browser: the little of one it looks for.
globalThis.window = globalThis;
globalThis.self = globalThis;
globalThis.location = { href: "file:///" };
const script = ["valfit-core.js", "core.js"].map((f) => readFileSync(join(page, f), "utf8")).join("\n;\n");
(0, eval)(script + "\n;globalThis.createValfit = createValfit; globalThis.valfitcore = valfitcore;");
globalThis.valfitcore.load(globalThis.createValfit);

const base = { vin: "12", vout: "3.3", vref: "0.8", iadj: "50e-6", gain: "3.1416" };
const cases = [
  ["divider 12 V to 3.3 V", { circuit: "divider" }],
  ["divider into 100 kOhm, 1 uA", { circuit: "divider", rload: "100000", leakage: "1e-6" }],
  ["feedback pin 0.8 V to 3.3 V", { circuit: "regulator" }],
  ["adjustable 1.25 V to 5 V", { circuit: "adjustable", vref: "1.25", vout: "5" }],
  ["gain 3.1416", { circuit: "noninverting" }],
  ["divider, limits leaving nothing", { circuit: "divider", totalhi: "2000", power: "0.03" }],
];
const budget = { E96: 5, E192: 20 };
const thirdbudget = { E24: 20, E192: 300, stock: 100 };
// A stock of 500 values some 2 % apart from 10 ohms, as the native
// benchmark's (design_bench.cpp).
const stock = [10];
while (stock.length < 500) stock.push(stock.at(-1) + Math.max(1, Math.floor(stock.at(-1) / 50)));
let fail = 0;
const timed = (request) => {
  const times = [];
  const start = performance.now();
  while (times.length < 15 || performance.now() - start < 300) {
    const t = performance.now();
    const got = globalThis.valfitcore.design(request);
    times.push(performance.now() - t);
    if (got.code !== "ok" && got.code !== "empty") throw new Error(`${request.circuit}: ${got.code}`);
  }
  times.sort((a, b) => a - b);
  return times[times.length >> 1];
};
for (const series of ["E24", "E192", "stock"])
  for (const [name, words] of cases.slice(0, -1)) {
    const request = { circuit: words.circuit, ...base, ...words, third: 1 };
    if (series === "stock") request.stock = stock;
    else request.series = series;
    const median = timed(request);
    const ok = median <= thirdbudget[series];
    if (!ok) fail = 1;
    console.log(`design recompute, wasm, ${name}, third part, ${series === "stock" ? "a stock of 500" : series}: ` +
      `${median.toFixed(2)} ms (target: ${thirdbudget[series]} ms): ${ok ? "ok" : "MISSED"}`);
  }
for (const series of ["E96", "E192"])
  for (const [name, words] of cases) {
    // The circuit's word first, as the core reads them.
    const request = { circuit: words.circuit, ...base, ...words, series };
    const times = [];
    const start = performance.now();
    while (times.length < 15 || performance.now() - start < 300) {
      const t = performance.now();
      const got = globalThis.valfitcore.design(request);
      times.push(performance.now() - t);
      if (got.code !== "ok" && got.code !== "empty") throw new Error(`${name}: ${got.code}`);
    }
    times.sort((a, b) => a - b);
    const median = times[times.length >> 1];
    const ok = median <= budget[series];
    if (!ok) fail = 1;
    console.log(`design recompute, wasm, ${name}, ${series} 100 Ohm-1 MOhm: ${median.toFixed(2)} ms ` +
      `(target: ${budget[series]} ms): ${ok ? "ok" : "MISSED"}`);
  }
process.exit(fail);
