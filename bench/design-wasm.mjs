// The design search's recompute as the page runs it, WebAssembly under
// node: the page's own core (valfit-core.js, core.js) asked as the page
// asks it, over the benchmark's cases (bench/design_bench.cpp), against
// the page's budgets: E96 from 100 ohms to 1 MOhm within 5 ms, E192
// within 20 ms.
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
let fail = 0;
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
