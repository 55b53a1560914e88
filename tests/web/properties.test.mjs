// The page's pure scripts as properties over seeded random cases: the
// shown command line read back by a real bash, the controls turned back
// into words against the core's report, the address round trips, the
// value note and the circuits' reading of a field. Each case list is the
// same for a seed; a failure names its seed and its case.
//   VALFIT_BIN             the native valfit
//   VALFIT_PAGE            the page's folder (default: the sources in web/)
//   VALFIT_PROPERTY_SEED   the seed (default 35)
//   VALFIT_PROPERTY_SCALE  how many times the default count of cases
//                          (default 1; a longer run on demand raises it)
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { runInThisContext } from "node:vm";
import * as oracle from "./circuitoracle.mjs";
import { address, circuits, facts, meant, words } from "./scripts.mjs";

const bin = resolve(process.env.VALFIT_BIN ?? "build/ci/valfit");
const seed = Number(process.env.VALFIT_PROPERTY_SEED ?? 35);
const scale = Number(process.env.VALFIT_PROPERTY_SCALE ?? 1);
const count = (n) => Math.max(1, Math.round(n * scale));

// mulberry32: small, fast and the same everywhere, which is all a test's
// generator needs.
function generator(s) {
  let a = s >>> 0;
  const next = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const int = (n) => Math.floor(next() * n);
  const pick = (list) => list[int(list.length)];
  return { next, int, pick };
}

// Lists of words (no NUL in any) through one bash process, which reads
// and runs the script on its standard input line by line, as a person's
// interactive shell runs a pasted line, history expansion ("!") on; in a
// folder of its own, where a word that escaped its quotes can do no harm.
// For each line, the words bash made of it.
const scratch = mkdtempSync(join(tmpdir(), "valfit-properties-"));
process.on("exit", () => rmSync(scratch, { recursive: true, force: true }));
const env = { LANG: "C.UTF-8", PATH: process.env.PATH };
function bashbatch(lines) {
  const script = ["set -H", "set -o history"].concat(lines.map((l) =>
    `set -- ${l}; printf '%d\\0' $#; for w; do printf '%s\\0' "$w"; done`)).join("\n") + "\n";
  const r = spawnSync("bash", ["-s"], { input: script, encoding: "utf8", cwd: scratch, env,
    maxBuffer: 1 << 28 });
  const fields = r.stdout.split("\0");
  const got = [];
  for (let i = 0; i + 1 < fields.length;) {
    const n = Number(fields[i++]);
    got.push(fields.slice(i, i + n));
    i += n;
  }
  return { got, stderr: r.stderr };
}

// The core's outcome for each list of option words and a value, run by one
// bash process that reads the lists NUL-separated, each after its count.
function corebatch(lists) {
  const input = lists.map((l) => [String(l.length), ...l].join("\0") + "\0").join("");
  const loop = `while IFS= read -r -d '' n; do a=(); for ((i = 0; i < n; ++i)); do
    IFS= read -r -d '' w; a+=("$w"); done
    "$VALFIT_BIN" "\${a[@]}" 2>"$T/err"; s=$?
    printf '\\0'; [ -s "$T/err" ] && cat "$T/err"; printf '\\0%d\\0' $s; done`;
  const r = spawnSync("bash", ["-c", loop], { input, encoding: "utf8", cwd: scratch,
    env: { ...env, VALFIT_BIN: bin, T: scratch }, maxBuffer: 1 << 28 });
  assert.equal(r.status, 0, r.stderr);
  const f = r.stdout.split("\0");
  return lists.map((_, i) => ({ out: f[3 * i], err: f[3 * i + 1], status: Number(f[3 * i + 2]) }));
}

// What the command line read for each word, from its parse trace, by one
// bash process: "%g" of the double, or "" where it traced nothing.
function corereads(list) {
  const input = list.map((w) => w + "\0").join("");
  const loop = `while IFS= read -r -d '' w; do
    "$VALFIT_BIN" -debug -h "$w" 2>&1 >/dev/null; printf '\\0'; done`;
  const r = spawnSync("bash", ["-c", loop], { input, encoding: "utf8", cwd: scratch,
    env: { ...env, VALFIT_BIN: bin }, maxBuffer: 1 << 28 });
  assert.equal(r.status, 0, r.stderr);
  return r.stdout.split("\0").slice(0, list.length)
    .map((t) => /^#debug:parse: value=(.*)$/m.exec(t)?.[1] ?? "");
}

// Whether a double is what the trace's six digits say: within half a unit
// of their last digit (C rounds an exact tie to even, JavaScript up).
const named = { inf: Infinity, "-inf": -Infinity, nan: NaN, "-nan": NaN };
function same(x, trace) {
  if (trace === "") return false;
  const t = trace in named ? named[trace] : Number(trace);
  if (Number.isNaN(t)) return Number.isNaN(x);
  if (t === 0 || !Number.isFinite(t)) return Object.is(x, t);
  const unit = 10 ** (Math.floor(Math.log10(Math.abs(t))) - 5);
  return Math.abs(x - t) <= unit / 2 * (1 + 1e-9);
}

// ---- the words of a shown command line ----------------------------------

const printable = Array.from({ length: 95 }, (_, i) => String.fromCharCode(32 + i));
// Characters the shell or a reader treats specially, many times over so
// that words hold several of them.
const special = ["'", "'", "'", "\"", "\"", "\\", "\\", "$", "`", "!", " ", " ", "\n", "\t",
  "*", "?", "[", "]", "{", "}", "~", "#", "&", ";", "|", "<", ">", "(", ")", "=", "%", "^"];
const letters = ["\u00e9", "\u00df", "\u00fc", "\u03a9", "\u00b5", "\u0436", "\u4e2d", "\u05d0",
  "\u0627", "\u{1f600}", "\u{1d400}", "\u00a0", "\u2007"];
// Bidirectional controls and other characters that do not show as
// themselves: format characters, controls, separators, a tag character.
const unseen = ["\u202a", "\u202b", "\u202c", "\u202d", "\u202e", "\u2066", "\u2067", "\u2068",
  "\u2069", "\u200e", "\u200f", "\u061c", "\u200b", "\u200c", "\u200d", "\u2060", "\ufeff",
  "\u00ad", "\u2028", "\u2029", "\u0001", "\u001b", "\u007f", "\u0085", "\u009b", "\u{e0041}"];
const optionlike = ["-prod", "-all", "--", "-", "-e24", "-x", "-h", "--help", "-e192", "-5",
  "-1.5", "-'x'", "-$x", "-\u202eall"];

// A word of 0 to 12 pieces drawn from all of the above; lone halves of a
// surrogate pair are left out, as they cannot reach a command line as
// themselves (a browser hands them on as U+FFFD).
function randomword(r) {
  if (r.int(8) === 0) return r.pick(optionlike) + (r.int(2) ? "" : r.pick(printable));
  const pools = [printable, special, letters, unseen];
  let w = "";
  for (let n = r.int(13); n > 0; --n) w += r.pick(pools[r.int(pools.length)]);
  return w;
}

describe("the shown command line, read back by bash", () => {
  it("gives back exactly the words, for every list of words", () => {
    const r = generator(seed);
    // Every printable ASCII character alone and beside each special one,
    // then random words, in lists of 1 to 8.
    const all = printable.concat(special.map((c, i) => c + printable[i] + c),
      [...printable.join("")].map((c) => `a${c}b${c}`));
    while (all.length < count(10000)) all.push(randomword(r));
    const lists = [];
    for (let i = 0; i < all.length;) {
      const n = 1 + r.int(8);
      lists.push(all.slice(i, i + n));
      i += n;
    }
    const lines = lists.map((l) => words.commandline(l).replace(/^valfit /, ""));
    // What a person reads is what runs: nothing in a shown line is hidden
    // or reorders what follows it.
    for (let i = 0; i < lists.length; ++i)
      assert.doesNotMatch(lines[i], /[\p{Cc}\p{Cf}\p{Cs}\p{Zl}\p{Zp}]/u, `seed ${seed}, list ${i}`);
    const { got, stderr } = bashbatch(lines);
    for (let i = 0; i < lists.length; ++i)
      assert.deepEqual(got[i], lists[i], `seed ${seed}, list ${i}: ${JSON.stringify(lines[i])}\n${stderr}`);
    assert.equal(got.length, lists.length, stderr);
    assert.equal(stderr, "");
  });
});

// ---- the controls --------------------------------------------------------

// The option words that set or clear a bit, from the core's table, as
// the fuzzer's dictionary draws them: keywords, keywords with more after
// them, pairs where the later one overrides, -e24 after -mix, and
// repeats.
const keywords = facts.options.filter((o) => o.set | o.clear).map((o) => o.keyword);
const tails = ["", "", "", "s", "x", "igator", "uctive", "ular", "ging", "1", "-", "=on", ".5"];
const pairs = [["-csv", "-tab"], ["-tab", "-csv"], ["-e96", "-e24"], ["-e24", "-e96"],
  ["-mix", "-e24"], ["-mix", "-e96"], ["-e96", "-mix"]];
const values = ["3.1623", "0.268", "47", "1.5e3", "159.15", "99999999", "1.0e-8", "2.2",
  "0.0047", "1e8", "0", "4k7", "1.5", " 5", "+7", "12.5e-3"];

function randomsoup(r) {
  const soup = [];
  for (let n = r.int(7); n > 0; --n) {
    const k = r.int(10);
    if (k < 6) soup.push("-" + r.pick(keywords) + r.pick(tails));
    else if (k < 8) soup.push(...r.pick(pairs));
    else if (soup.length) soup.push(r.pick(soup)); // a repeat
  }
  // The one value, anywhere among the options. Without one the core
  // prints its usage for no words and a listing for options alone, which
  // no control tells apart.
  soup.splice(r.int(soup.length + 1), 0, r.pick(values));
  return soup;
}

describe("the controls the page sets from a list of words", () => {
  it("turned back into words, give the core's report of the words themselves", () => {
    const r = generator(seed + 1);
    const soups = [["-mix", "-e24", "3.1623"], ["-e24", "-mix", "3.1623"]];
    while (soups.length < count(400)) soups.push(randomsoup(r));
    const back = soups.map((s) => words.wordsofcontrols(words.controlsof(s)));
    const outcomes = corebatch(soups.concat(back));
    // Which values the command line read is traced when it is read: -debug
    // after the value traces no parse, and the controls put it first.
    const parse = /^#debug:parse: .*\n/gm;
    for (let i = 0; i < soups.length; ++i) {
      const a = outcomes[i];
      const b = outcomes[soups.length + i];
      const what = `seed ${seed + 1}: ${JSON.stringify(soups[i])} as ${JSON.stringify(back[i])}`;
      assert.equal(b.status, a.status, what);
      assert.equal(b.out, a.out, what);
      assert.equal(b.err.replace(parse, ""), a.err.replace(parse, ""), what);
    }
  });
});

// ---- the address ---------------------------------------------------------

describe("the address", () => {
  it("holds any list of words, and a circuit ahead of them", () => {
    const r = generator(seed + 2);
    const kinds = Object.keys(circuits.kinds);
    for (let i = 0; i < count(3000); ++i) {
      const list = Array.from({ length: r.int(6) }, () => randomword(r));
      // No words and one empty word make the same empty address.
      if (list.length === 1 && list[0] === "") continue;
      const hash = address.hashof(list);
      assert.deepEqual(address.wordsfromhash(hash), list, `seed ${seed + 2}: ${JSON.stringify(list)}`);
      const kind = r.pick(kinds);
      const by = r.pick([...circuits.sizes(kind)].map(([x]) => x));
      const size = circuits.target(kind, by) ? { by, text: randomword(r) } : { by, exp: r.pick(circuits.decades) };
      const tol = { parts: r.pick(circuits.tolerances.parts) / 100, vref: r.pick(circuits.tolerances.vref) / 100 };
      const s = { kind, texts: {}, size, codes: r.int(2) === 1, tol };
      for (const input of circuits.kinds[kind].inputs) s.texts[input.key] = randomword(r);
      const whole = "#" + address.circuitwords(s).join("&") + (list.length ? "&" + hash.slice(1) : "");
      const a = address.fromaddress(whole);
      assert.deepEqual(a.circuit, s, `seed ${seed + 2}: ${whole}`);
      assert.deepEqual(address.wordsfromhash(a.rest), list, `seed ${seed + 2}: ${whole}`);
    }
  });
});

// ---- the value note and the circuits' reading of a field ----------------

// A text as a person types a value: digits, points and commas, groups, a
// letter code, a unit, an exponent, a sign, blanks of several kinds.
const parts = ["0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "47", "100", "000", ".", ".",
  ",", " ", "\u00a0", "\u202f", "\t", "e", "E", "e-", "e+", "+", "-", "k", "K", "M", "G", "R", "V",
  "m", "u", "n", "p", "\u00b5", "\u03bc", "\u03a9", "\u2126", "F", "Hz", "s", "A", "INF", "NAN",
  "x", "\uff14", "/", "2147483647", "2147483648", "99999999999", "4294967296"];
function randomvalue(r) {
  let t = "";
  for (let n = 1 + r.int(7); n > 0; --n) t += r.pick(parts);
  return t;
}

// A decimal the command line reads whole, from far below 1 to far above,
// so that ratios need an exponent, some of them of one digit.
const randomdecimal = (r) => `${1 + r.int(9)}.${r.int(2) ? r.int(1000) : 0}e${r.int(50) - 25}`;

describe("the value note", () => {
  it("reads as the command line reads, and offers only words read as meant", () => {
    const r = generator(seed + 3);
    const texts = [];
    while (texts.length < count(600)) {
      const t = randomvalue(r);
      if (t[0] !== "-") texts.push(t);
    }
    const notes = texts.map((t) => meant.note(t));
    const offers = notes.filter((n) => n && n.offer).map((n) => n.offer);
    const reads = corereads(texts.concat(offers));
    const offered = new Map(offers.map((o, i) => [o, reads[texts.length + i]]));
    for (let i = 0; i < texts.length; ++i) {
      const t = texts[i];
      const what = `seed ${seed + 3}: ${JSON.stringify(t)}`;
      const read = meant.read(t);
      assert.ok(same(read.number, reads[i]), `${what}: page ${read.number}, command line ${reads[i]}`);
      const m = meant.meant(t);
      const n = notes[i];
      if (n === null) {
        // Read as meant, or read to its end, where the core's own message
        // says what is wrong.
        const as = m && (m.neg ? -1 : 1) * Number(m.digits + "e" + m.exp);
        assert.ok((m && as === read.number) || read.stop >= t.length, what);
        continue;
      }
      assert.ok(n.says.startsWith(`Read as ${read.text}: `), what);
      if (!n.offer) continue;
      const v = (m.neg ? -1 : 1) * Number(m.digits + "e" + m.exp);
      assert.ok(v >= 1e-8 && v < 1e8, what);
      assert.ok(same(v, offered.get(n.offer)), `${what}: the offer ${n.offer}`);
      assert.equal(meant.note(n.offer), null, `${what}: the offer ${n.offer} has a note`);
      assert.equal(meant.read(n.offer).number, v, `${what}: the offer ${n.offer}`);
    }
  });

  it("says what a text with a huge exponent was read as", () => {
    for (const t of ["1e99999999999", "1e2147483648", "47e-99999999999", "2E+12345678901"])
      assert.ok(meant.note(t).says.startsWith(`Read as ${meant.read(t).text}: `), t);
  });
});

describe("the circuits' reading of their fields", () => {
  it("hands the core a word it reads as the circuit's ratio", () => {
    const r = generator(seed + 4);
    const asked = [];
    for (let i = 0; i < count(600); ++i) {
      const kind = r.pick(Object.keys(circuits.kinds));
      const texts = {};
      for (const input of circuits.kinds[kind].inputs)
        texts[input.key] = r.int(10) === 0 ? "" : r.int(3) ? randomvalue(r) : randomdecimal(r);
      const a = circuits.ask({ kind, texts });
      const what = `seed ${seed + 4}: ${kind} ${JSON.stringify(texts)}`;
      // The circuits' tables hold functions, so they stay in the page's
      // realm: the lists are compared as this realm's.
      const inputs = [...circuits.kinds[kind].inputs];
      const read = inputs.map((f) => [f, circuits.field(kind, f.key, texts[f.key])]);
      // A problem is named at a field that has one, or at the target.
      if (a.problem) {
        assert.ok(read.some(([f, x]) => f.key === a.problem.key && x.problem) ||
          a.problem.key === circuits.kinds[kind].target, what);
        continue;
      }
      assert.deepEqual([...(a.missing ?? [])], read.filter(([, x]) => x.empty)
        .map(([f]) => f.label + (f.text ? " " + f.name : "")), what);
      for (const [f, x] of read) if (!x.empty) assert.ok(Object.is(a.inputs[f.key], x.number), what);
      if (a.missing) continue;
      assert.ok(a.word.includes("."), what);
      // Where every field is a plain decimal, the word is the double
      // nearest the exact ratio of the decimals as typed.
      const exact = oracle.ratio(kind, texts);
      if (exact && inputs.every((f) => oracle.decimal(texts[f.key].trim())))
        assert.equal(Number(a.word), exact.value, what);
      asked.push([a.word, what]);
    }
    const reads = corereads(asked.map(([w]) => w));
    asked.forEach(([w, what], i) => assert.ok(same(Number(w), reads[i]), `${what}: ${w} read as ${reads[i]}`));
  });
});
