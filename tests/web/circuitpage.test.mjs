// The page's circuits in headless Chromium, driven as a person uses them:
// each circuit through its fields, against the rows the native binary
// prints for the command line the page shows, read in the circuit's terms
// by the page's own circuit script; the address, and the phone's width.
//   VALFIT_PAGE   the built page's folder (build/web/page)
//   VALFIT_BIN    the native valfit
//   VALFIT_SHOTS  where the screenshots go
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdirSync, readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { runInThisContext } from "node:vm";
import { clearfield, launch, move, open as openpage, violations } from "./browser.mjs";
import { bashwords, meant } from "./scripts.mjs";

const pagedir = resolve(process.env.VALFIT_PAGE ?? "build/web/page");
const bin = resolve(process.env.VALFIT_BIN ?? "build/ci/valfit");
const shots = resolve(process.env.VALFIT_SHOTS ?? "build/page-test");
const fileurl = pathToFileURL(join(pagedir, "index.html")).href;
const script = join(pagedir, "circuit.js");
runInThisContext(readFileSync(script, "utf8"), { filename: script });
const C = globalThis.valfitcircuits;

const native = (words) => spawnSync(bin, words, { encoding: "utf8" });

let browser;
const problems = [];
const open = (url) => openpage(browser, url, problems);

before(async () => {
  browser = await launch();
  mkdirSync(shots, { recursive: true });
});

after(async () => {
  await browser?.close();
  assert.deepEqual(problems, [], "errors in the console");
});

// What the page shows of a circuit.
const shown = (page) => page.evaluate(() => {
  const $ = (id) => document.getElementById(id);
  const visible = (id) => $(id).getClientRects().length > 0;
  const report = !$("report").hidden && visible("circuit-report");
  const cells = (id) => report ? [...$(id).rows].map((r) => [...r.cells].map((c) => c.textContent)) : null;
  const fields = {};
  for (const f of document.querySelectorAll("#circuit input"))
    if (visible(f.id)) fields[f.id.replace("circuit-", "")] = f.value;
  return {
    cmdline: $("cmdline").textContent,
    status: $("status").textContent,
    // The core's message, or the page's where nothing was run; an error
    // is shown in the failure box.
    message: !$("message").hidden ? $("message").textContent
      : $("failure").classList.contains("shown") ? $("failure-said").textContent : null,
    help: $("failure").classList.contains("shown") ? $("failure-help").textContent : null,
    report,
    bare: visible("rows"),
    value: visible("value"),
    kind: $("circuit-kind").value,
    fields,
    invalid: [...document.querySelectorAll("#circuit [aria-invalid=true]")].map((e) => e.id),
    problems: [...document.querySelectorAll("#circuit .problem")].map((e) => e.textContent).filter((t) => t),
    columns: cells("circuit-columns"),
    rows: cells("circuit-rows"),
    asked: report ? $("circuit-asked").textContent : null,
    order: report ? $("circuit-order").textContent : null,
    disabled: ["copy-plain", "copy-csv", "copy-tab"].filter((id) => $(id).disabled),
    hash: location.hash,
  };
});

// The rows the page must show for a circuit: the native CSV report of
// its command line, each row read by the page's circuit script.
function expected(kind, inputs, words, decade, codes) {
  const lines = native(["-csv", ...words.filter((w) => !/^-(csv|tab)/.test(w))]).stdout
    .split("\n").filter((l) => l !== "" && !l.startsWith("#")).slice(1);
  return lines.map((l) => {
    const f = l.split(",");
    const r = C.row(kind, inputs, f[1], f[2], decade);
    const cells = [r.parts.map((p) => codes ? p.code : p.text).join("\n"),
      r.text + "\n" + r.errortext, C.percent(Number(f[4]) / 100).slice(0, -2)];
    return kind === "divider" ? cells.concat([r.current.text + "\n" + r.rout.text]) : cells;
  });
}

// A person's circuits: what they choose and type, and the word the page
// must hand the core.
const people = [
  { kind: "divider", fields: { vin: "12", vout: "3.3" }, word: "2.6363636363636367" },
  { kind: "divider", fields: { vin: "5", vout: "1.8" }, series: "-e96", decade: 3, word: "1.7777777777777777" },
  { kind: "regulator", fields: { vref: "0.8", vout: "3.3" }, codes: true, word: "3.124999999999999" },
  { kind: "regulator", fields: { vref: "0.8", vout: "1.2" }, all: true, form: "-tab", word: "0.4999999999999998" },
  { kind: "noninverting", fields: { gain: "20" }, decade: 5, series: "-mix", word: "19.0" },
  { kind: "noninverting", fields: { gain: "101" }, word: "100.0" },
  { kind: "inverting", fields: { gain: "4.7" }, form: "-csv", codes: true, word: "4.7" },
  { kind: "inverting", fields: { gain: "0.0000005" }, word: "5.0e-7" },
  // The core's own range: its message, the page's rows none.
  { kind: "noninverting", fields: { gain: "1.000000000000001" }, word: "1.1102230246251565e-15" },
  { kind: "divider", fields: { vin: "200000000", vout: "1" }, word: "199999999.0" },
  { kind: "divider", fields: { vin: "3.3", vout: "5" },
    problem: ["vout", "Vout must be below Vin: a divider gives a part of its input."] },
  { kind: "regulator", fields: { vref: "1.25", vout: "1.25" },
    problem: ["vout", "Vout must be above Vref: the feedback pair sets Vout to Vref \u00b7 (1 + R1 / R2)."] },
  { kind: "noninverting", fields: { gain: "1" },
    problem: ["gain", "G must be above 1: a non-inverting amplifier's gain is 1 + Rf / Rg."] },
  { kind: "inverting", fields: { gain: "-4.7" },
    problem: ["gain", "|G| must be above 0: enter the gain's size, without its sign."] },
  { kind: "divider", fields: { vin: "abc", vout: "1" },
    problem: ["vin", "Vin must be above 0 V (of a negative supply, its size)."] },
  { kind: "divider", fields: { vin: "12", vout: "" }, missing: "Enter Vout." },
];

// The option words the page puts before the value, in its order.
const options = (p) => [p.series, p.all && "-all", p.form].filter(Boolean);

async function drive(page, p) {
  await page.click("#method-circuit");
  await page.select("#circuit-kind", p.kind);
  await page.select("#series", p.series ?? "");
  await page.click(p.form === "-csv" ? "#form-csv" : p.form === "-tab" ? "#form-tab" : "#form-plain");
  if (await page.$eval("#all", (e) => e.checked) !== Boolean(p.all)) await page.click("#all");
  await page.select("#circuit-decade", String(p.decade ?? 4));
  await page.select("#circuit-codes", p.codes ? "code" : "");
  for (const [key, text] of Object.entries(p.fields)) {
    const field = await page.$(`#circuit-${key}`);
    await clearfield(page, field);
    if (text) await field.type(text);
  }
}

// The page shows what the circuit asks for, as the command line answers.
async function agrees(page, p) {
  const got = await shown(page);
  assert.equal(got.kind, p.kind);
  assert.deepEqual(got.fields, p.fields, "the fields shown");
  assert.ok(!got.value, "no value field beside a circuit");
  assert.ok(!got.bare, "no bare pairs beside a circuit");
  const a = C.fromaddress(got.hash);
  assert.deepEqual({ kind: a.circuit.kind, texts: { ...a.circuit.texts } },
    { kind: p.kind, texts: p.fields }, "the address holds the circuit");
  if (p.problem || p.missing) {
    assert.equal(got.status, "not run");
    assert.equal(got.cmdline, "");
    assert.equal(got.message, p.problem ? p.problem[1] : p.missing);
    assert.deepEqual(got.invalid, p.problem ? [`circuit-${p.problem[0]}`] : []);
    assert.deepEqual(got.problems, p.problem ? [p.problem[1]] : []);
    assert.ok(!got.report);
    assert.equal(got.disabled.length, 3, "nothing to copy");
    return got;
  }
  const words = options(p).concat([p.word]);
  assert.deepEqual(bashwords(got.cmdline), words, "the command line shown is the one run");
  assert.deepEqual(C.fromaddress(got.hash).rest, "#" + words.map(encodeURIComponent).join("&"));
  const run = native(words);
  assert.equal(got.status, "exit status " + run.status);
  assert.deepEqual(got.disabled, []);
  if (run.status !== 0) {
    // The core's message, and the page's line under it in the circuit's
    // terms, at the field of what the circuit gives.
    // The failure box shows it without its closing blank line.
    assert.equal(got.message, run.status > 1 ? run.stdout.replace(/\n+$/, "") : run.stdout);
    assert.equal(got.help, C.outside(p.kind, run.status));
    assert.ok(got.help !== "");
    assert.deepEqual(got.invalid, ["circuit-" + C.kinds[p.kind].target]);
    assert.ok(!got.report);
    return got;
  }
  assert.deepEqual(got.invalid, []);
  assert.ok(got.report, "the circuit's rows");
  const inputs = {};
  for (const [k, t] of Object.entries(p.fields)) inputs[k] = meant.read(t).number;
  assert.deepEqual(got.rows, expected(p.kind, inputs, words, p.decade ?? 4, p.codes));
  const k = C.kinds[p.kind];
  assert.deepEqual(got.columns[0].slice(0, 1), [k.parts.join("\n")]);
  assert.ok(got.asked.endsWith(" = " + p.word + "."), got.asked);
  assert.equal(got.order, k.order);
  await page.evaluate(() => { window.__copied = []; });
  for (const id of ["copy-plain", "copy-csv", "copy-tab"]) await page.click(`#${id}`);
  const bare = words.filter((w) => !/^-(csv|tab)/.test(w));
  assert.deepEqual(await page.evaluate(() => window.__copied),
    [bare, bare.concat(["-csv"]), bare.concat(["-tab"])].map((w) => native(w).stdout),
    "the copies are the command line's bytes");
  return got;
}

describe("circuits on the page", () => {
  it("answers each circuit typed into its fields, and opens on its address again", async () => {
    const page = await open(fileurl);
    for (const p of people) {
      await drive(page, p);
      const got = await agrees(page, p);
      // A shared link opens the same circuit.
      const again = await open(fileurl + got.hash);
      assert.deepEqual(await shown(again), got, got.hash);
      await again.close();
    }
    await page.close();
  });

  it("runs the circuit's own word for an address whose value word was changed by hand", async () => {
    const page = await open(fileurl + "#circuit=divider&vin=12&vout=3.3&-csv&-e96&7");
    const p = { ...people[0], series: "-e96", form: "-csv" };
    const got = await agrees(page, p);
    assert.equal(got.hash, "#circuit=divider&vin=12&vout=3.3&-e96&-csv&2.6363636363636367");
    await page.close();
  });

  it("takes whatever an address's circuit words hold as the fields' text, never as markup", async () => {
    const html = "<img src=x onerror=\"window.__pwned=1\">";
    for (const hash of ["#circuit=divider&vin=" + encodeURIComponent(html) + "&vout=1",
      "#circuit=divider&vin=<img src=x onerror=window.__pwned=1>&vout=1",
      "#circuit=inverting&gain=%E0%A4%A&-x"]) {
      const page = await open(fileurl + hash);
      assert.equal(await page.evaluate(() => window.__pwned), undefined, hash);
      assert.equal(await page.$$eval("img, script:not([src])", (e) => e.length), 0, hash);
      const got = await shown(page);
      assert.equal(got.status, "not run", hash);
      assert.equal(got.invalid.length, 1, hash);
      await page.close();
    }
  });

  it("reads its fields as the value field, with the same note and offer for shorthand", async () => {
    const page = await open(fileurl);
    const typed = { kind: "divider", fields: { vin: "12", vout: "3V3" }, word: "3.0" };
    await drive(page, typed);
    await agrees(page, typed);
    const note = meant.note("3V3");
    assert.equal(note.offer, "3.3");
    const offer = () => page.evaluate(() => {
      const box = document.getElementById("circuit-vout-note");
      return [box.querySelector("p").textContent, box.querySelector("button").hidden
        ? null : box.querySelector("button").textContent];
    });
    assert.deepEqual(await offer(), [note.says, "Use 3.3"]);
    await page.click("#circuit-vout-note button");
    await agrees(page, people[0]);
    assert.deepEqual(await offer(), ["", null]);
    await page.close();
  });

  it("goes back and forward through circuits, and back to a bare ratio", async () => {
    const page = await open(fileurl + "#2.5");
    const divider = people[0];
    await drive(page, divider);
    await agrees(page, divider);
    await page.select("#circuit-kind", "inverting");
    await move(page, "back");
    await agrees(page, divider);
    await page.click("#method-ratio");
    let got = await shown(page);
    assert.ok(got.value && got.bare && !got.report);
    assert.deepEqual(bashwords(got.cmdline), ["2.5"]);
    await move(page, "back");
    await agrees(page, divider);
    await move(page, "forward");
    got = await shown(page);
    assert.equal(got.hash, "#2.5");
    assert.ok(got.value && got.bare);
    await page.close();
  });

  it("keeps every figure on a phone's width, the first rows on its first screen, and has no axe violation", async () => {
    for (const p of people.filter((p) => p.fields.vin !== "abc")) {
      const hash = "#" + C.words({ kind: p.kind, texts: p.fields, decade: p.decade ?? 4,
        codes: Boolean(p.codes) }).concat(options(p), p.word ? [p.word] : []).join("&");
      for (const [width, height, name] of [[1280, 900, "desktop"], [360, 740, "phone"], [320, 740, "narrow"]]) {
        const page = await open(fileurl + hash);
        await page.setViewport({ width, height });
        assert.deepEqual(await violations(page), [], `${hash} at ${width} px`);
        const wide = await page.evaluate(() => [document.documentElement.scrollWidth,
          document.getElementById("circuit-report").scrollWidth,
          document.getElementById("circuit-report").clientWidth,
          document.getElementById("printed").scrollWidth - document.getElementById("printed").clientWidth]);
        assert.ok(wide[0] <= width && wide[1] <= wide[2], `${hash}: ${wide} px wide at ${width} px`);
        // On a desktop the printed lines are read whole.
        if (name === "desktop") assert.ok(wide[3] <= 0, `${hash}: the printed text scrolls ${wide[3]} px sideways`);
        // The circuit's fields and its first three rows, every figure of
        // them, within the phone's first screen.
        const first = await page.evaluate(() => {
          const boxes = [...document.querySelectorAll("#circuit input, #circuit-rows tr:nth-child(-n+3) td")]
            .filter((e) => e.getClientRects().length).map((e) => e.getBoundingClientRect());
          return { rows: document.querySelectorAll("#circuit-rows tr").length,
            bottom: Math.max(...boxes.map((b) => b.bottom)), right: Math.max(...boxes.map((b) => b.right)) };
        });
        if (name === "phone" && first.rows > 0)
          assert.ok(first.bottom <= height && first.right <= width, `${hash}: ${JSON.stringify(first)}`);
        if (p === people.find((q) => q.kind === p.kind) && name !== "narrow")
          await page.screenshot({ path: join(shots, `circuit-${p.kind}-${name}.png`), fullPage: true });
        await page.close();
      }
    }
  });
});
