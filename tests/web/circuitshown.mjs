// What the circuits' browser tests share: what the page shows of a
// circuit, a person's way of filling its fields, and the check that the
// page shows what the command line answers (circuitpage.test.mjs,
// circuittyped.test.mjs and circuittyped2.test.mjs).
import assert from "node:assert/strict";
import { clearfield } from "./browser.mjs";
import { address as A, bashwords, circuits as C, core, native } from "./scripts.mjs";
import { options } from "./circuitcases.mjs";
import { fileurl, open } from "./pagecheck.mjs";

// What the page shows of a circuit.
export const shown = (page) => page.evaluate(() => {
  const $ = (id) => document.getElementById(id);
  const visible = (id) => $(id).getClientRects().length > 0;
  const report = !$("report").hidden && visible("circuit-report");
  const cells = (id) => report ? [...$(id).rows].map((r) => [...r.cells].map((c) => c.textContent)) : null;
  const fields = {};
  for (const f of document.querySelectorAll("#circuit input[type=text]"))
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
    problems: [...document.querySelectorAll("#circuit-says .problem")].map((e) => e.textContent),
    reads: [...document.querySelectorAll("#circuit-says .read")].map((e) => e.textContent),
    hints: [...document.querySelectorAll("#circuit-says .hint")].map((e) => e.textContent),
    columns: cells("circuit-columns"),
    rows: cells("circuit-rows"),
    asked: report ? $("circuit-asked").textContent : null,
    order: report ? $("circuit-order").textContent : null,
    disabled: ["copy-plain", "copy-csv", "copy-tab", "copy-parts", "copy-parts-csv"].filter((id) => $(id).disabled),
    hash: location.hash,
  };
});

// The rows the page must show for a circuit: the design search's (the
// page's core under node, held to every pair in circuit.test.mjs) for its
// fields and the series of its command line, as many as the native
// report of that command line has rows, each read by the page's circuit
// script.
export function expected(kind, asked, words, size, codes) {
  const lines = native(["-csv", ...words.filter((w) => !/^-(csv|tab)/.test(w))]).stdout
    .split("\n").filter((l) => l !== "" && !l.startsWith("#")).slice(1);
  const series = words.includes("-e96") ? "E96" : words.includes("-mix") ? "mix" : "E24";
  const d = core.design(C.request(kind, asked.decimals, size, C.tolerance(kind), series, Math.min(200, lines.length)));
  assert.equal(d.code, "ok");
  return d.rows.map((f) => {
    const r = C.designed(kind, asked.inputs, f, Number(asked.word));
    const cells = [r.parts.map((p) => codes ? p.code : p.text).join("\n"),
      r.text + "\n" + r.errortext, r.band.text + "\n" + r.band.errortext, C.percent(r.ratioerror / 100).slice(0, -2)];
    const k = C.kinds[kind];
    if (k.figures.length) cells.push(k.figures.map((x) => r[x].text).join("\n"));
    return cells;
  });
}

// A CSV file read as a spreadsheet reads it: fields split at commas
// outside quotes, a quote in a quoted field doubled, a record a line.
export function spreadsheet(text) {
  const rows = [[]];
  let cell = "";
  let quoted = false;
  for (let i = 0; i < text.length; ++i) {
    const ch = text[i];
    if (quoted) {
      if (ch === '"' && text[i + 1] === '"') { cell += '"'; ++i; }
      else if (ch === '"') quoted = false;
      else cell += ch;
    }
    else if (ch === '"') quoted = true;
    else if (ch === ",") { rows.at(-1).push(cell); cell = ""; }
    else if (ch === "\n") { rows.at(-1).push(cell); cell = ""; rows.push([]); }
    else cell += ch;
  }
  if (rows.at(-1).length === 0 && cell === "") rows.pop();
  return rows;
}

// The numbers a figure shown stands for, in its unit without a prefix:
// "240 kΩ" and "240k" 240000, "3.299 V" 3.299, "−0.0275 %" −0.0275, a
// band "3.251–3.347 V" two, its error "−1.47…+1.43 %" two.
const prefix = { p: 1e-12, n: 1e-9, "\u00b5": 1e-6, m: 1e-3, "": 1, k: 1e3, M: 1e6, G: 1e9, T: 1e12 };
function figuresof(text) {
  const t = text.replace(/\u2212/g, "-");
  const code = /^([0-9]*)([RkMGTmunp])([0-9]*)$/.exec(t);
  if (code) return [Number((code[1] || "0") + "." + (code[3] || "0")) * ({ R: 1, u: 1e-6 }[code[2]] ?? prefix[code[2]])];
  const band = /^(.+?)(\u2013|\u2026)(.+)$/.exec(t);
  if (band) {
    const unit = / (\S+)$/.exec(band[3]);
    const lo = / /.test(band[1]) || !unit ? band[1] : band[1] + " " + unit[1];
    return [...figuresof(lo), ...figuresof(band[3])];
  }
  const m = /^([-+]?[0-9.]+(?:e[-+]?[0-9]+)?)(?: ?([pnµmkMGT]?)(?:V|A|\u03a9)| ?%)?$/.exec(t);
  assert.ok(m, `a figure: ${text}`);
  return [Number(m[1]) * prefix[m[2] ?? ""]];
}

// The sizing a case asks for: the decade it names, of the part the
// circuit sizes by default.
const sizeof = (p) => ({ by: C.sizing(p.kind).by, exp: p.decade ?? C.sizing(p.kind).exp });

export async function drive(page, p) {
  await page.click("#method-circuit");
  await page.select("#circuit-kind", p.kind);
  await page.select("#series", p.series ?? "");
  await page.click(p.form === "-csv" ? "#form-csv" : p.form === "-tab" ? "#form-tab" : "#form-plain");
  if (await page.$eval("#all", (e) => e.checked) !== Boolean(p.all)) await page.click("#all");
  await page.select("#circuit-decade", String(sizeof(p).exp));
  await page.select("#circuit-codes", p.codes ? "code" : "");
  for (const [key, text] of Object.entries(p.fields)) {
    const field = await page.$(`#circuit-${key}`);
    await clearfield(page, field);
    if (text) await field.type(text);
  }
}

// The page shows what the circuit asks for, as the command line answers.
export async function agrees(page, p) {
  const got = await shown(page);
  assert.equal(got.kind, p.kind);
  assert.deepEqual(got.fields, p.fields, "the fields shown");
  assert.ok(!got.value, "no value field beside a circuit");
  assert.ok(!got.bare, "no bare pairs beside a circuit");
  const a = A.fromaddress(got.hash);
  // A field at its default is left out of the address.
  const defaults = Object.fromEntries(C.kinds[p.kind].inputs.filter((i) => i.text).map((i) => [i.key, i.text]));
  assert.deepEqual({ kind: a.circuit.kind, texts: { ...defaults, ...a.circuit.texts } },
    { kind: p.kind, texts: { ...defaults, ...p.fields } }, "the address holds the circuit");
  // What the page read from each field, where it was not a plain number.
  const asked = C.ask({ kind: p.kind, texts: p.fields });
  assert.deepEqual(got.reads, Object.keys(asked.notes).length ? [Object.values(asked.notes).join("; ")] : []);
  if (p.problem || p.missing) {
    assert.equal(got.status, "not run");
    assert.equal(got.cmdline, "");
    // Fields still empty are no alarm: the form says what to enter.
    assert.equal(got.message, p.problem ? p.problem[1] : null);
    assert.deepEqual(got.hints, p.missing ? [p.missing] : []);
    assert.deepEqual(got.invalid, p.problem ? [`circuit-${p.problem[0]}`] : []);
    assert.deepEqual(got.problems, p.problem ? [p.problem[1]] : []);
    assert.ok(!got.report);
    assert.equal(got.disabled.length, 5, "nothing to copy");
    return got;
  }
  const words = options(p).concat([p.word]);
  assert.deepEqual(bashwords(got.cmdline), words, "the command line shown is the one run");
  assert.deepEqual(A.fromaddress(got.hash).rest, "#" + words.map(encodeURIComponent).join("&"));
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
  assert.deepEqual(got.rows, expected(p.kind, asked, words, sizeof(p), p.codes));
  const k = C.kinds[p.kind];
  assert.deepEqual(got.columns[0].slice(0, 1), [k.parts.join("\n")]);
  // The ratio to six digits above the table; its exact word is the command line's.
  assert.ok(got.asked.endsWith(" = " + asked.ratio + "."), got.asked);
  assert.ok(got.order.startsWith(k.order + " The band is the parts\u2019"), got.order);
  await page.evaluate(() => { window.__copied = []; });
  for (const id of ["copy-plain", "copy-csv", "copy-tab", "copy-parts", "copy-parts-csv"]) await page.click(`#${id}`);
  const bare = words.filter((w) => !/^-(csv|tab)/.test(w));
  const copied = await page.evaluate(() => window.__copied);
  assert.deepEqual(copied.slice(0, 3),
    [bare, bare.concat(["-csv"]), bare.concat(["-tab"])].map((w) => native(w).stdout),
    "the copies are the command line's bytes");
  // The parts list, as text and as CSV: the circuit and its inputs, a
  // header, the rows shown (each cell's figures, the ratio's error left to
  // the command line's copies), the command line.
  const shownrows = got.rows.map((r) => r.flatMap((c, i) => i === 3 ? [] : c.split("\n")));
  const text = copied[3].split("\n");
  const csv = copied[4].split("\n");
  assert.ok(text[0].startsWith(k.name + ": " + got.asked.replace(/:[^:]*$/, "") + "; "), text[0]);
  assert.equal(csv[0], text[0].includes(",") ? '"' + text[0] + '"' : text[0]);
  assert.deepEqual(text.slice(2, -2).map((l) => l.split(/ {2,}/)), shownrows, "the parts list's rows are those shown");
  assert.equal(text[1].split(/ {2,}/).length, shownrows[0].length);
  assert.deepEqual([text.at(-2), text.at(-1)], [got.cmdline, ""]);
  // The CSV read as a spreadsheet reads it: the line of the circuit, the
  // header, a row of plain numbers a pair, each the figure shown in the
  // unit its header names, and the command line.
  const sheet = spreadsheet(copied[4]);
  assert.deepEqual([sheet[0], sheet.at(-1)], [[text[0]], [got.cmdline]]);
  const head = sheet[1];
  const units = { "\u03a9": 1, V: 1, A: 1, "%": 1 };
  const shownhead = text[1].split(/ {2,}/);
  assert.deepEqual(head.map((h) => h.replace(/ (low|high)\b/, "").replace(/ \((.+)\)$/, "")),
    shownhead.flatMap((h) => /^band/.test(h) ? [h, h] : [h]), "the CSV's header: the list's, the band's ends in two");
  for (const h of head) {
    const u = / \((.+)\)$/.exec(h);
    assert.ok(!u || units[u[1]], `a unit of its own: ${h}`);
  }
  const figures = got.rows.map((r) => r.flatMap((c, i) => i === 3 ? [] : c.split("\n")).flatMap(figuresof));
  assert.deepEqual(sheet.slice(2, -1).map((r) => r.length), figures.map((r) => head.length), "a number a column");
  sheet.slice(2, -1).forEach((r, i) => r.forEach((cell, j) => {
    assert.match(cell, /^-?[0-9]+(\.[0-9]+)?(e-?[0-9]+)?$/, `a plain number: ${cell}`);
    const want = figures[i][j];
    assert.ok(Math.abs(Number(cell) - want) <= 1e-12 * Math.abs(want), `${head[j]}: ${cell} for ${want} shown`);
  }));
  return got;
}

// A circuit typed into its fields, which the page must answer as the
// command line does, and whose address, shared, opens it the same.
export async function typed(page, p) {
  await drive(page, p);
  const got = await agrees(page, p);
  const again = await open(fileurl + got.hash);
  assert.deepEqual(await shown(again), got, got.hash);
  await again.close();
}
