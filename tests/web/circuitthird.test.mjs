// A third part on the page, driven as a person uses it: the worked
// example; the rows of three parts, their order and their figures
// against every design of three parts worked out apart from the page
// (circuitoracle.mjs's thirds, exact rationals); and the long search in
// the worker: its progress, its stop, and no answer of a question
// stopped or superseded ever shown.
//   (the variables of pagecheck.mjs)
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { join } from "node:path";
import { clearfield, firefox } from "./browser.mjs";
import { address as A, circuits as C, core } from "./scripts.mjs";
import { fileurl, open, server, shots } from "./pagecheck.mjs";
import * as O from "./circuitoracle.mjs";

// The rows shown, each { cells, parts: [{ name, how, values } or { value }] },
// the parts read back from their text as exact milliohms.
const prefix = { "": 1n, k: 1000n, M: 1000000n };
function mohm(text) {
  const m = /^([0-9.]+) ?([kM]?)\u03a9?$/.exec(text);
  assert.ok(m, `a value: ${text}`);
  const r = O.decimal(m[1]);
  const v = r.n * 1000n * prefix[m[2]];
  assert.equal(v % r.d, 0n, text);
  return v / r.d;
}
function partsof(cell) {
  return cell.split("\n").map((line) => {
    const m = /^(R\w+) = (.+) (\+|\u2225) (.+)$/.exec(line);
    if (!m) return { value: mohm(line) };
    return { name: m[1], how: m[3] === "+" ? "series" : "parallel", values: [mohm(m[2]), mohm(m[4])] };
  });
}
const rowsof = (page) => page.evaluate(() => [...document.querySelectorAll("#circuit-rows tr")]
  .map((r) => [...r.cells].map((c) => [...c.childNodes].map((n) => n.textContent).join("\n"))));
const working = (page) => page.evaluate(() => {
  const p = document.getElementById("circuit-work");
  return p && !p.hidden ? p.textContent : null;
});
const idle = (page) => page.waitForFunction(() => document.getElementById("circuit-work")?.hidden !== false);

// The figures of a cell as numbers: "3.300 V" 3.3, "+0.6061 %" 0.6061,
// "3.247–3.355 V" two.
const prefixes = { "": 1, k: 1e3, M: 1e6, m: 1e-3, "\u00b5": 1e-6 };
function numbers(text) {
  return text.replace(/\u2212/g, "-").split(/\u2013|\u2026/).map((t) => {
    const m = /^([-+]?[0-9.]+) ?([kMm\u00b5]?)(V|A|\u03a9|%)?$/.exec(t.trim());
    assert.ok(m, `a figure: ${text}`);
    return Number(m[1]) * prefixes[m[2]];
  });
}
const near = (shown, want, what) => assert.ok(Math.abs(shown - want) <= 5e-4 * Math.abs(want) + 1e-12,
  `${what}: ${shown} shown for ${want}`);

// The page's rows against the oracle, for a circuit asked with a third
// part over a series: the rows of three parts come first, as many as the
// oracle has designs of distinct ratios better than every pair (up to the
// rows shown); each is a design of three parts of the set, its error the
// size of the oracle's at its place, its figures those of its parts;
// then the pairs, the best pair first. Gives the faults, none where the
// page agrees.
export function faults(kind, inputs, series, rows, tol) {
  const out = [];
  const o = O.thirds(kind, inputs, { series });
  const distinct = O.distinct(o.rows);
  const mine = rows.map((r) => ({ cells: r, parts: partsof(r[0]) }));
  const three = mine.filter((r) => r.parts.some((p) => p.how));
  if (!mine.slice(0, three.length).every((r) => three.includes(r))) out.push("a pair before a row of three parts");
  if (three.length !== Math.min(rows.length, distinct.length))
    out.push(`${three.length} rows of three parts for the oracle's ${distinct.length}`);
  const size = (e) => (e.n < 0n ? -e.n : e.n);
  three.forEach((r, i) => {
    const leg = r.parts.findIndex((p) => p.how);
    const { how, values } = r.parts[leg];
    const other = r.parts[1 - leg].value;
    const d = o.rows.find((x) => x.leg === leg && x.how === how && x.other === other &&
      x.values[0] === values[0] && x.values[1] === values[1]);
    if (!d) return out.push(`row ${i}: ${r.cells[0]} is no design of three parts better than every pair`);
    if (!distinct[i] || size(d.exact) * distinct[i].exact.d !== size(distinct[i].exact) * d.exact.d)
      out.push(`row ${i}: ${r.cells[0]}'s error is not the ${i}th best`);
    const [value, error] = r.cells[1].split("\n").map((t) => numbers(t)[0]);
    if (Math.abs(value - d.value) > 5e-4 * Math.abs(d.value)) out.push(`row ${i}: value ${value} for ${d.value}`);
    if (Math.abs(error - d.error * 100) > 6e-5) out.push(`row ${i}: error ${error} for ${d.error * 100}`);
    const [lo, hi] = numbers(r.cells[2].split("\n")[0]);
    const b = O.thirdband(kind, d, inputs, tol);
    if (Math.abs(lo - b.low) > 5e-4 * b.low || Math.abs(hi - b.high) > 5e-4 * b.high)
      out.push(`row ${i}: band ${lo}–${hi} for ${b.low}–${b.high}`);
  });
  const pair = mine[three.length];
  if (pair) {
    const [a, b] = pair.parts.map((p) => p.value);
    const d = O.designs(kind, inputs, { series }).find((x) => x.parts[0] === a && x.parts[1] === b);
    if (!d || size(d.exact) * o.pair.d !== size(o.pair) * d.exact.d) out.push("the first pair is not the best");
  }
  return out;
}

const example = "#circuit=regulator&vref=0.6&vout=3.3&size=pair:60%C2%B5A&vreftol=0&4.5";

describe("a third part on the page", () => {
  it("designs the worked example: 0.6 V to 3.3 V, E24, a leg of two in series gives 3.300 V exactly", async () => {
    const page = await open(fileurl + example);
    const pairs = await rowsof(page);
    assert.deepEqual(pairs[0].slice(0, 3), ["68 k\u03a9\n15 k\u03a9", "3.320 V\n+0.6061 %", "3.266\u20133.375 V\n\u22121.03\u2026+2.27 %"]);
    assert.equal(await page.$eval("#circuit-limits-box", (e) => e.open), false);
    // A person opens the fold and asks for a third part.
    await page.click("#circuit-limits-box summary");
    await page.click("#circuit-third");
    const hash = await page.evaluate(() => location.hash);
    assert.equal(A.fromaddress(hash).circuit.third, true, hash);
    const rows = await rowsof(page);
    // Designs of one ratio are one row: the first is any of those that
    // tie, each of which is a design of the oracle's at 3.300 V exactly.
    const o = O.thirds("regulator", { vref: "0.6", vout: "3.3" }, { series: "E24" });
    const ties = o.rows.filter((d) => d.exact.n === 0n && d.other === 10000000n)
      .map((d) => `R1 = ${d.values.map((v) => Number(v) / 1e6 + " k").join(" + ")}\n10 k\u03a9`);
    for (const t of ["R1 = 12 k + 33 k\n10 k\u03a9", "R1 = 15 k + 30 k\n10 k\u03a9", "R1 = 2 k + 43 k\n10 k\u03a9"])
      assert.ok(ties.includes(t), `${t} ties: ${ties}`);
    assert.ok(ties.includes(rows[0][0]), rows[0][0]);
    assert.deepEqual(rows[0].slice(1, 3), ["3.300 V\n+0.0000 %", "3.247\u20133.355 V\n\u22121.62\u2026+1.65 %"]);
    const band = O.thirdband("regulator", o.rows.find((d) => rows[0][0].includes(d.values.map((v) => Number(v) / 1e6 + " k").join(" + "))),
      { vref: "0.6", vout: "3.3" });
    assert.deepEqual([band.low, band.high].map((v) => v.toFixed(4)), ["3.2465", "3.3545"]);
    assert.deepEqual(faults("regulator", { vref: "0.6", vout: "3.3" }, "E24", rows, { vref: 0 }), []);
    // The parts list gives each part on a line of its own, by its name.
    await page.click("#copy-parts");
    await page.click("#copy-parts-csv");
    const [text, csv] = (await page.evaluate(() => window.__copied)).map((t) => t.split("\n"));
    const names = rows[0][0].match(/\d+(\.\d+)? k/g);
    assert.match(text[2], /^R1 = \S+ k \+ \S+ k {2,}10 k\u03a9 {2,}3\.300 V/);
    assert.deepEqual([text[3], text[4]], [`R1a ${names[0]}\u03a9`, `R1b ${names[1]}\u03a9`]);
    assert.ok(csv[1].endsWith(",part"), csv[1]);
    assert.equal(csv[2], "45000,10000,3.3,0.0000,3.247,3.355,-1.62,1.65,0.00006,");
    const ohms = names.map((n) => String(Number(n.slice(0, -2)) * 1000));
    assert.deepEqual([csv[3], csv[4]].map((l) => l.split(",")).map((c) => [c[0], c.at(-1), c.slice(1, -1).join("")]),
      [[ohms[0], "R1a", ""], [ohms[1], "R1b", ""]]);
    // With a power rating, the row shows each part's dissipation, the
    // leg's two added: in the CSV, the leg's whole.
    await page.select("#circuit-power", "0.25");
    await page.evaluate(() => { window.__copied = []; });
    await page.click("#copy-parts-csv");
    const pcsv = (await page.evaluate(() => window.__copied))[0].split("\n");
    const w = pcsv[1].split(",").indexOf("R1 power (W)");
    const cell = (await rowsof(page))[0].at(-1).split("\n").at(-1);
    const m = /^(\S+) ([\u00b5m])W \+ (\S+) ([\u00b5m])W \u00b7 (\S+) ([\u00b5m])W$/.exec(cell);
    assert.ok(m && w > 0, cell);
    const watts = (x, p) => Number(x) * (p === "m" ? 1e-3 : 1e-6);
    near(watts(m[1], m[2]) + watts(m[3], m[4]), Number(pcsv[2].split(",")[w]), "the leg's dissipation");
    await page.setViewport({ width: 1280, height: 900 });
    await page.screenshot({ path: join(shots, "third-1280.png"), fullPage: true });
    await page.setViewport({ width: 360, height: 740 });
    await page.screenshot({ path: join(shots, "third-360.png"), fullPage: true });
    await page.close();
  });

  // E6 and E12 over the page's decades, 100 Ω to 1 MΩ, every design of
  // three parts tried by the oracle.
  const cases = [
    ["divider", { vin: "12", vout: "3.3" }, "E6", "#circuit=divider&vin=12&vout=3.3&series=E6&third=1&2.6363636363636362", {}],
    ["regulator", { vref: "0.6", vout: "3.3" }, "E12", "#circuit=regulator&vref=0.6&vout=3.3&series=E12&third=1&4.5",
      { vref: 1 }],
    ["noninverting", { gain: "13.7" }, "E12", "#circuit=noninverting&gain=13.7&series=E12&third=1&12.7", {}],
  ];
  it("shows the rows of three parts every design tried gives, in order, with their figures", async () => {
    for (const [kind, inputs, series, hash, tol] of cases) {
      const page = await open(fileurl + hash);
      const rows = await rowsof(page);
      assert.ok(rows.length >= 5, hash);
      assert.ok(rows.some((r) => r[0].includes(" = ")), `${hash}: a row of three parts`);
      assert.deepEqual(faults(kind, inputs, series, rows, tol), [], hash);
      await page.close();
    }
  });

  it("finds the faults the oracle is there to find", () => {
    const [kind, inputs, series, , tol] = cases[1];
    const rows = core.design(C.request(kind, ...(() => {
      const a = C.ask({ kind, texts: inputs });
      return [a.decimals, a.size, C.tolerance(kind), series, 12, {}, "", true];
    })())).rows.map((d) => {
      const r = C.designed(kind, C.ask({ kind, texts: inputs }).inputs, d, 4.5);
      return [r.parts.map((p) => p.text).join("\n"), r.text + "\n" + r.errortext, r.band.text + "\n" + r.band.errortext];
    });
    assert.deepEqual(faults(kind, inputs, series, rows, tol), []);
    const swapped = [rows[1], rows[0], ...rows.slice(2)];
    assert.ok(faults(kind, inputs, series, swapped, tol).some((f) => f.includes("th best")));
    assert.ok(faults(kind, inputs, series, rows.slice(1), tol).length > 0, "a row left out");
    const moved = rows.map((r, i) => i ? r : [r[0].replace(/ \+ | \u2225 /, (j) => (j === " + " ? " \u2225 " : " + ")), r[1], r[2]]);
    assert.ok(faults(kind, inputs, series, moved, tol).some((f) => f.includes("no design")));
    const off = rows.map((r, i) => i ? r : [r[0], r[1].replace(/^[0-9.]+/, "3.100"), r[2]]);
    assert.ok(faults(kind, inputs, series, off, tol).some((f) => f.includes("value")));
  });
});

// The worker's messages to the page held until released, so that a test
// can act while a search is under way whatever the machine's speed.
const hold = (page) => page.evaluate(() => {
  const Made = window.Worker;
  window.__held = [];
  window.__hold = true;
  window.Worker = class extends Made {
    set onmessage(f) {
      super.onmessage = (e) => (window.__hold ? window.__held.push(() => f(e)) : f(e));
    }
  };
});
const release = (page, keep) => page.evaluate((keep) => {
  window.__hold = keep;
  const all = window.__held.splice(0);
  for (const f of all) f();
}, keep);

describe("a long search of three parts", () => {
  const e192 = "#circuit=divider&vin=12&vout=3.3&series=E192&third=1&2.6363636363636362";
  it("runs in the worker, says what it works on, stops, and never shows a stopped or superseded answer", async () => {
    const page = await open(fileurl);
    await hold(page);
    await page.evaluate((h) => { location.hash = h; }, e192);
    await page.waitForFunction(() => document.getElementById("circuit-work")?.hidden === false);
    const pairs = await rowsof(page);
    assert.ok(pairs.every((r) => !r[0].includes(" = ")), "pairs until the worker answers");
    assert.match(await working(page), /^Searching E192 \(769 values\) for three parts; pairs shown meanwhile\u2026 Stop$/);
    await page.setViewport({ width: 1280, height: 900 });
    await page.screenshot({ path: join(shots, "third-working-1280.png") });
    await page.setViewport({ width: 360, height: 740 });
    await page.screenshot({ path: join(shots, "third-working-360.png"), fullPage: true });
    // A keystroke asks again: the older answer, released, is never shown.
    const vout = await page.$("#circuit-vout");
    await clearfield(page, vout);
    await vout.type("3.31");
    const asked = await rowsof(page);
    await release(page, true);
    await release(page, true);
    assert.deepEqual(await rowsof(page), asked, "the superseded search's answer is not shown");
    // Stopped, it says so and shows the pairs alone, even when its
    // answer comes after all.
    await page.click("#circuit-work button");
    assert.equal(await working(page), "Stopped: pairs only. Search again");
    await release(page, false);
    await new Promise((r) => setTimeout(r, 100));
    assert.deepEqual(await rowsof(page), asked, "the stopped search's answer is not shown");
    // Asked again, it answers: the design search's own rows for 3.31 V.
    await page.click("#circuit-work button");
    await idle(page);
    const a = C.ask({ kind: "divider", texts: { vin: "12", vout: "3.31" } });
    const want = core.design(C.request("divider", a.decimals, a.size, C.tolerance("divider"), "E192", asked.length, {}, "", true));
    const got = await rowsof(page);
    assert.deepEqual(got.map((r) => r[0]), want.rows.map((d) => C.designed("divider", a.inputs, d, Number(a.word)))
      .map((r) => r.parts.map((p) => p.text).join("\n")));
    assert.ok(got[0][0].includes(" = "), got[0][0]);
    await page.close();
  });

  it("keeps the page answering typing while it searches, over HTTP too", async () => {
    const page = await open(server.url);
    // Long tasks, where the engine reports them, for the record.
    await page.evaluate(() => {
      window.__long = [];
      if (PerformanceObserver.supportedEntryTypes.includes("longtask"))
        new PerformanceObserver((l) => window.__long.push(...l.getEntries().map((e) => e.duration))).observe({ type: "longtask" });
    });
    await page.evaluate((h) => { location.hash = h; }, e192);
    const vout = await page.$("#circuit-vout");
    await vout.click();
    await page.keyboard.press("End");
    for (const key of ["1", "Backspace", "3", "Backspace", "1"]) await page.keyboard.press(key);
    assert.equal(await page.$eval("#circuit-vout", (e) => e.value), "3.31");
    await idle(page);
    assert.ok((await rowsof(page))[0][0].includes(" = "), "the worker's rows of three parts");
    const long = await page.evaluate(() => window.__long);
    if (!firefox) console.log(`# long tasks while an E192 search of three parts ran: ${JSON.stringify(long)}`);
    await page.close();
  });
});
