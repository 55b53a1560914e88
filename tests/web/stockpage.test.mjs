// The stock on the page, driven as a person uses it: values pasted and
// typed, a file loaded with a bad line, the stock kept between visits,
// saved and loaded back, carried or named in the address, values left
// out; each fault named at the panel. The rows are held to every pair of
// the stock (circuitoracle.mjs's designs), exactly; the documents'
// example to what the page shows.
//   (the variables of pagecheck.mjs)
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { clearfield, firefox, violations } from "./browser.mjs";
import { native } from "./scripts.mjs";
import { manual } from "./circuitcases.mjs";
import { shown } from "./circuitshown.mjs";
import { browser, fileurl, open, shots } from "./pagecheck.mjs";
import * as O from "./circuitoracle.mjs";

const scratch = mkdtempSync(join(tmpdir(), "valfit-stock-"));
process.on("exit", () => rmSync(scratch, { recursive: true, force: true }));
const file = (name, bytes) => {
  const path = join(scratch, name);
  writeFileSync(path, bytes);
  return path;
};

const divider = "#circuit=divider&vin=12&vout=3.3&size=R2:1k";
const seven = [1000n, 2200n, 4700n, 10000n, 22000n, 47000n, 100000n].map((v) => v * 1000n);

// What the stock's panel shows.
const panel = (page) => page.evaluate(() => {
  const $ = (id) => document.getElementById(id);
  const lines = (id) => [...$(id).children].map((p) => p.className + ": " + p.textContent);
  return { shown: $("stock").getClientRects().length > 0, text: $("stock-text").value, says: lines("stock-says"),
    exclude: lines("stock-exclude-says"), invalid: $("stock-text").getAttribute("aria-invalid") };
});

// Ohms exact of a part shown ("2.2 kΩ"), as BigInt milliohms.
const prefixes = { "": 0, k: 3, M: 6 };
function mohmof(text) {
  const m = /^([0-9.]+) ([kM]?)\u03a9$/.exec(text);
  assert.ok(m, text);
  const q = O.decimal(m[1] + "e" + (prefixes[m[2]] + 3));
  assert.equal(q.d, 1n, text);
  return q.n;
}

// The rows shown are the best designs of the pairs of a set of values (a
// stock, or a series' values, BigInt milliohms): each a pair of the set, its error the i-th best of every pair's, exactly (one row
// a ratio), its Vout and error as the oracle works them out.
function fromset(rows, set, inputs = { vin: "12", vout: "3.3" }) {
  const all = O.designs("divider", inputs, { set });
  const best = O.distinct(all);
  const bypair = new Map(all.map((d) => [d.parts.join("/"), d]));
  const cli = native(["-csv", O.ratio("divider", inputs).word]).stdout.split("\n")
    .filter((l) => l !== "" && !l.startsWith("#")).length - 1;
  assert.equal(rows.length, Math.min(cli, best.length), "as many rows as the command line's, or pairs");
  const size = (x) => (x.n < 0n ? -x.n : x.n);
  rows.forEach((r, i) => {
    const d = bypair.get(r[0].split("\n").map(mohmof).join("/"));
    assert.ok(d, `row ${i}: ${r[0]} a pair of the stock`);
    assert.equal(size(d.exact) * best[i].exact.d, size(best[i].exact) * d.exact.d, `row ${i}: the ${i}th best`);
    const [vout, error] = r[1].split("\n");
    const v = /^([0-9.]+) (m?)V$/.exec(vout);
    assert.ok(v && Math.abs(Number(v[1]) * (v[2] ? 1e-3 : 1) - d.value) < 5e-4 * d.value, `row ${i}: ${vout}`);
    assert.ok(Math.abs(Number(error.replace("\u2212", "-").replace(" %", "")) - d.error * 100) < 5e-5, `row ${i}: ${error}`);
  });
}

// Text as a paste gives it: in one input.
const paste = (page, id, text) => page.evaluate((id, t) => {
  document.getElementById(id).focus();
  document.execCommand("insertText", false, t);
}, id, text);

const upload = async (page, path) => {
  const before = await page.$eval("#stock-says", (e) => e.textContent);
  await (await page.$("#stock-file")).uploadFile(path);
  await page.waitForFunction((b) => document.getElementById("stock-says").textContent !== b, {}, before);
};

describe("a stock on the page", () => {
  it("designs from values pasted, names each line it cannot read, and carries the stock in the address", async () => {
    const page = await open(fileurl + divider);
    await page.select("#series", "stock");
    await clearfield(page, await page.$("#stock-text"));
    const text = "1 k, 2.2k\n4k7; 10 k\u03a9\n22K 47 kOhm\nfoo\n0.5\n100000\n20M\n4.7 k";
    await paste(page, "stock-text", text);
    const got = await panel(page);
    assert.deepEqual(got, { shown: true, text, invalid: null, exclude: [], says: ["read: 7 values, 1 k\u03a9 to 100 k\u03a9.",
      "fault: Line 4: \u201cfoo\u201d, not a value.", "fault: Line 5: \u201c0.5\u201d, below 1 \u03a9.",
      "fault: Line 7: \u201c20M\u201d, above 10 M\u03a9.", "fault: Line 8: \u201c4.7 k\u201d, listed before, kept once."] });
    const all = await shown(page);
    const rows = all.rows;
    fromset(rows, seven);
    assert.deepEqual(rows[0].slice(0, 2), ["2.2 k\u03a9\n1 k\u03a9", "3.750 V\n+13.6364 %"]);
    assert.ok(all.order.startsWith("The rows are the best designs of every pair of the stock,"), all.order);
    assert.deepEqual(await violations(page), []);
    // The documents' example, as the page shows it.
    const sentence = "stock of 1 k, 2.2 k, 4.7 k, 10 k, 22 k, 47 k and 100 k, Vin 12, Vout 3.3, R2 from 1 k\u03a9: " +
      `R1 ${rows[0][0].split("\n")[0]}, R2 ${rows[0][0].split("\n")[1]}, Vout ${rows[0][1].replace("\n", " (")}).`;
    assert.ok(readFileSync(new URL("../../README.md", import.meta.url), "utf8").replace(/\n/g, " ").includes(sentence), sentence);
    assert.ok(manual().replace(/\n(?:\.[^\n]*\n)*/g, " ").includes(sentence), sentence);
    const hash = await page.evaluate(() => location.hash);
    assert.equal(hash, divider + "&stock=1k_2k2_4k7_10k_22k_47k_100k&2.6363636363636362");
    if (!firefox)
      for (const width of [1280, 360]) {
        await page.setViewport({ width, height: 900 });
        await (await page.$("#controls")).screenshot({ path: join(shots, `stock-pasted-${width}.png`) });
      }
    // Reloaded, the stock is as it was typed.
    await page.reload();
    await page.waitForSelector("html[data-ready]");
    assert.deepEqual(await panel(page), got);
    await page.close();
    // Shared, the address gives the values.
    await open(fileurl).then((p) => p.evaluate(() => localStorage.clear()).then(() => p.close()));
    const again = await open(fileurl + hash);
    assert.deepEqual(await panel(again), { ...got, text: "1k\n2k2\n4k7\n10k\n22k\n47k\n100k", says: got.says.slice(0, 1) });
    assert.deepEqual((await shown(again)).rows, rows);
    await again.close();
  });

  it("with a third part, makes one leg of two of the stock's values where no pair comes close", async () => {
    const page = await open(fileurl + divider + "&stock=1k_2k2_4k7_10k_22k_47k_100k&third=1&2.6363636363636362");
    const rows = (await shown(page)).rows;
    const o = O.thirds("divider", { vin: "12", vout: "3.3" }, { set: seven });
    const best = o.rows[0];
    // 4.7 k over 2.2 k in parallel with 10 k: R2 = 1.803 k, 3.3275 V.
    assert.deepEqual([best.leg, best.how, best.values, best.other], [1, "parallel", [2200000n, 10000000n], 4700000n]);
    assert.deepEqual(rows[0].slice(0, 2), ["4.7 k\u03a9\nR2 = 2.2 k \u2225 10 k", `${best.value.toPrecision(4)} V\n+${(best.error * 100).toFixed(4)} %`]);
    await page.close();
  });

  it("loads a distributor's file with a bad line, keeps it between visits, and saves it to a file that loads back", async () => {
    const page = await open(fileurl + divider);
    await page.select("#series", "stock");
    const csv = "\ufeff\"Part\";\"Resistance (Ohms)\";\"Qty\"\r\nR1;\"2,2 k\u03a9\";10\r\nR2;1k;5\r\nR3;junk;1\r\n" +
      "R4;4k7;1\r\nR5;10000;2\r\nR6;22k;1\r\nR7;47k;1\r\nR8;100k;1\r\n";
    await upload(page, file("basic.csv", csv));
    const got = await panel(page);
    assert.equal(got.text, csv.slice(1).replace(/\r\n/g, "\n"), "the file's text, its lines as a text box keeps them");
    assert.deepEqual(got.says, ["read: 7 values, 1 k\u03a9 to 100 k\u03a9, from the column \u201cResistance (Ohms)\u201d.",
      "fault: Line 4: \u201cjunk\u201d, not a value."]);
    const rows = (await shown(page)).rows;
    fromset(rows, seven);
    if (!firefox)
      for (const width of [1280, 360]) {
        await page.setViewport({ width, height: 900 });
        await (await page.$("#controls")).screenshot({ path: join(shots, `stock-file-${width}.png`) });
      }
    // Saved: the values one a line, which load back as the same stock.
    await page.evaluate(() => {
      const made = URL.createObjectURL;
      window.__saved = [];
      URL.createObjectURL = (b) => { window.__saved.push(b); return made.call(URL, b); };
    });
    await page.click("#stock-save");
    const saved = await page.evaluate(() => window.__saved[0].text());
    assert.equal(saved, "2k2\n1k\n4k7\n10k\n22k\n47k\n100k\n");
    await page.close();
    // The next visit, without an address, finds it as it was loaded.
    const next = await open(fileurl);
    await next.click("#method-circuit");
    await next.select("#series", "stock");
    assert.equal((await panel(next)).text, got.text);
    await clearfield(next, await next.$("#stock-text"));
    await upload(next, file("saved.txt", saved));
    assert.deepEqual((await panel(next)).says, ["read: 7 values, 1 k\u03a9 to 100 k\u03a9."]);
    await next.close();
  });

  it("names an address's stock that is not at hand, and opens it once loaded", async () => {
    const page = await open(fileurl + divider + "&stockname=drawer");
    const says = "problem: The stock \u201cdrawer\u201d that the address names is not kept in this browser: load its file, or paste its values.";
    assert.deepEqual((await panel(page)).says, [says]);
    const got = await shown(page);
    // Said at the panel and in the page's alert, not again under the fields.
    assert.deepEqual([got.report, got.status, got.message, got.problems], [false, "not run", says.slice(9), []]);
    // A stock too long for the address: every tenth of the ohms from 1 kΩ.
    const long = Array.from({ length: 70 }, (_, i) => String(1000 + 100 * i)).join("\n");
    await upload(page, file("drawer.txt", long));
    assert.deepEqual((await panel(page)).says, ["read: 70 values, 1 k\u03a9 to 7.9 k\u03a9."]);
    const hash = await page.evaluate(() => location.hash);
    assert.equal(hash, divider + "&stockname=drawer&2.6363636363636362");
    fromset((await shown(page)).rows, long.split("\n").map((v) => BigInt(v) * 1000n));
    await page.close();
    // Kept in this browser under its name, it opens.
    const again = await open(fileurl + hash);
    assert.equal((await panel(again)).text, long);
    assert.ok((await shown(again)).report);
    await again.close();
  });

  it("names an empty stock, one with no value, a file that is not text, and a stock no design of which meets the limits", async () => {
    const page = await open(fileurl + divider + "&stock=1k_2k2");
    const field = await page.$("#stock-text");
    await clearfield(page, field);
    let got = await panel(page);
    assert.deepEqual([got.says, got.invalid], [["problem: The stock is empty: paste or type its values, or load a file."], "true"]);
    assert.equal((await shown(page)).status, "not run");
    await field.type("0.5 20M x");
    assert.deepEqual((await panel(page)).says, ["problem: No line of the stock holds a value.",
      "fault: Line 1: \u201c0.5\u201d, below 1 \u03a9.", "fault: Line 1: \u201c20M\u201d, above 10 M\u03a9.",
      "fault: Line 1: \u201cx\u201d, not a value."]);
    await clearfield(page, field);
    await field.type("1k 2k2");
    await upload(page, file("parts.bin", Buffer.from([0x31, 0x6b, 0x0a, 0x00, 0x32])));
    got = await panel(page);
    assert.deepEqual([got.text, got.says], ["1k 2k2",
      ["problem: parts.bin is not text (line 2: a NUL byte): nothing of it was read. Load a text or CSV file."]]);
    assert.equal((await shown(page)).status, "not run");
    // Typed again, the stock is the text's; R1 + R2 at most 1.5 kΩ leaves
    // none of its pairs.
    await field.type(" ");
    assert.ok((await shown(page)).report);
    await page.click("#circuit-limits-box summary");
    await (await page.$("#circuit-totalhi")).type("1.5k");
    got = await shown(page);
    assert.equal(got.status, "not run");
    assert.deepEqual(got.invalid, ["circuit-totalhi"]);
    assert.match(got.problems[0], /of the stock within the other limits\.$|no two parts allowed can meet it\.$/);
    assert.deepEqual(O.designs("divider", { vin: "12", vout: "3.3" }, { set: [1000000n, 2200000n], total: [null, "1500"] }), []);
    await page.close();
  });

  it("leaves out the values listed, from the stock or the series, and names what it cannot read", async () => {
    const page = await open(fileurl + divider + "&stock=1k_2k2_4k7_10k_22k_47k_100k");
    await page.click("#circuit-limits-box summary");
    await (await page.$("#circuit-exclude")).type("2k2; bogus 9k1");
    assert.deepEqual((await panel(page)).exclude, ["fault: \u201cbogus\u201d, not a value."]);
    const got = await shown(page);
    fromset(got.rows, seven.filter((v) => v !== 2200000n));
    assert.ok(got.hash.includes("&exclude=2k2%3B%20bogus%209k1&"), got.hash);
    // Over E24, 2.2 kΩ and 9.1 kΩ are left out of its values, and no
    // other: its best pair was 24 kΩ / 9.1 kΩ.
    await page.select("#series", "");
    const rows = (await shown(page)).rows;
    fromset(rows, O.values("E24").filter((v) => v !== 2200000n && v !== 9100000n));
    assert.ok(!rows[0][0].includes("9.1 k\u03a9"), rows[0][0]);
    await page.close();
  });

  it("works where the browser's storage is refused", async () => {
    const page = await browser.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    await page.evaluateOnNewDocument(() => Object.defineProperty(window, "localStorage", {
      get() { throw new DOMException("refused", "SecurityError"); } }));
    await page.goto(fileurl + divider);
    await page.waitForSelector("html[data-ready]");
    await page.select("#series", "stock");
    await paste(page, "stock-text", "2k2 1k");
    assert.deepEqual((await panel(page)).says, ["read: 2 values, 1 k\u03a9 to 2.2 k\u03a9."]);
    assert.deepEqual(errors, []);
    await page.close();
  });
});
