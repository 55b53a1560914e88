// The page's pure scripts and its core, as the page loads them, against
// tables of cases and against the native binary's own reading of the
// same words.
//   VALFIT_BIN    the native valfit
//   VALFIT_PAGE   the built page's folder (default: build/web/page)
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { address, bashwords, core, dir, facts, meant, native, overfacts, words } from "./scripts.mjs";

// The value the command line read, from its parse trace (six digits).
function coreread(word) {
  const r = native(["-debug", word]);
  const m = /^#debug:parse: value=(\S+)$/m.exec(r.stderr);
  assert.ok(m, `no parse trace for ${JSON.stringify(word)}`);
  const named = { inf: Infinity, "-inf": -Infinity, nan: NaN, "-nan": NaN };
  return m[1] in named ? named[m[1]] : Number(m[1]);
}
const six = (x) => Number(x.toPrecision(6));

const whole = "a value without \u201c.\u201d is read as a whole number, up to the first character that is not a digit.";
const point = "a value with \u201c.\u201d is read as a decimal number, up to the first character that does not belong to it.";
const outside = ", outside the range: from 1.0e-8 up to, not including, 1.0e8.";

describe("the value note", () => {
  // typed -> [what the command line read, the note's words after "Read as
  // R: ", the word offered]; null: no note, the text is read as meant.
  const cases = [
    // Read as meant: no note.
    ["4700", null], ["3.3V", null], ["470R", null], ["1.5e3", null], ["4.7", null],
    [" 5", null], ["+5", null], ["4700 ", null], ["4700.", null], ["0.47R", null],
    ["0", null], ["-5", null], ["-x", null], ["", null],
    ["99999999999", null], ["1.0e-400", null], // read to the end: the message says why
    // The letter code, the letter in place of the point or after the number.
    ["4k7", ["4", whole, "4700"]],
    ["4K7", ["4", whole, "4700"]],
    ["4k7.", ["4", point, "4700"]],
    ["47k", ["47", whole, "47000"]],
    ["2M2", ["2", whole, "2200000"]],
    ["4.7k", ["4.7", point, "4700"]],
    ["R47", ["0", whole, "0.47"]],
    ["0R47", ["0", whole, "0.47"]],
    ["4R7", ["4", whole, "4.7"]],
    ["3V3", ["3", whole, "3.3"]],
    ["1V8", ["1", whole, "1.8"]],
    ["4k7\u03a9", ["4", whole, "4700"]],
    ["4.7 k\u2126", ["4.7", point, "4700"]],
    ["100nF", ["100", whole, "0.0000001"]],
    ["100 \u00b5F", ["100", whole, "0.0001"]],
    ["2m2", ["2", whole, "0.0022"]],
    ["1.5ms", ["1.5", point, "0.0015"]],
    ["10n", ["10", whole, "0.00000001"]],
    // Groups, a decimal comma, an exponent without a point.
    ["10 000", ["10", whole, "10000"]],
    ["10\u00a0000", ["10", whole, "10000"]],
    ["1\u202f000\u202f000", ["1", whole, "1000000"]],
    ["1 000,5", ["1", whole, "1000.5"]],
    ["4,7", ["4", whole, "4.7"]],
    ["1e3", ["1", whole, "1000"]],
    ["15e2", ["15", whole, "1500"]],
    ["1e-3", ["1", whole, "0.001"]],
    ["1.5e3k", ["1.5e3", point, null]],
    // Characters the command line does not take at all.
    ["\uff14\uff17\uff10\uff10", ["0", whole, "4700"]],
    ["\u00a04700", ["0", whole, "4700"]],
    // No one clear meaning: what was read, and nothing offered.
    ["1/3", ["1", whole, null]],
    ["4\u00b77", ["4", whole, null]],
    ["1,000", ["1", whole, null]],
    ["1.000,5", ["1.000", point, null]],
    ["10 0000", ["10", whole, null]],
    ["abc", ["0", whole, null]],
    ["0x10", ["0", whole, null]],
    ["4k7k", ["4", whole, null]],
    // Meant outside the range: said, and nothing offered.
    ["1e8", ["1", whole + " As written it is 100000000" + outside, null]],
    ["2G2", ["2", whole + " As written it is 2200000000" + outside, null]],
    ["10p", ["10", whole + " As written it is 1.0e-11" + outside, null]],
    [" -5", ["5", "a value without \u201c.\u201d is read as a whole number, without its sign." +
      " As written it is -5, and only a positive value has pairs.", null]],
  ];
  for (const [typed, want] of cases) {
    it(JSON.stringify(typed), () => {
      const got = meant.note(typed);
      if (want === null) {
        assert.equal(got, null);
        return;
      }
      const [read, says, offer] = want;
      assert.deepEqual(got, { says: `Read as ${read}: ${says}`, offer });
    });
  }

  it("gives the range and the examples under the field in forms read as meant", () => {
    const html = readFileSync(join(dir, "index.html"), "utf8");
    const hint = /<p id="value-hint"[^>]*>([^]*?)<\/p>/.exec(html)[1];
    const said = hint.match(/[0-9][0-9.e+-]*[0-9]/g);
    assert.ok(said.length >= 4, hint);
    for (const w of said.filter((w) => w !== "4k7")) {
      assert.equal(meant.note(w), null, w);
      assert.equal(meant.read(w).number, Number(w), w);
    }
  });

  it("reads each text as the command line reads it", () => {
    const texts = cases.map(([t]) => t).filter((t) => t !== "" && t[0] !== "-")
      .concat(["3000000000", " -2147483648", "1.0e400", "+INF", "1e", "1.5e", "1.5e+", ".5", "5.", "\t7"]);
    for (const t of texts) {
      const want = coreread(t);
      const got = meant.read(t).number;
      assert.ok(Object.is(six(got), want) || (Number.isNaN(want) && Number.isNaN(got)),
        `${JSON.stringify(t)}: page ${got}, command line ${want}`);
    }
  });

  it("offers only words the command line reads as the value meant", () => {
    for (const [typed, want] of cases) {
      if (!want || !want[2]) continue;
      const offer = want[2];
      assert.equal(coreread(offer), six(Number(offer)), offer);
      assert.equal(meant.note(offer), null, `the offer ${offer} has no note of its own`);
      assert.equal(offer.includes("."), !Number.isInteger(Number(offer)), typed);
    }
  });
});

describe("the words of a command line", () => {
  const hostile = ["1&2", "#3", "1.5;echo hi", "$(echo x)", "`x`", "a b", "", "'", "\"", "\\",
    "it's", "-prod", "4k7", "caf\u00e9", "\u202e1.5", "1\u2066.5\u2069", "a\nb", "a\tb", "\u0001",
    "\u007f", "\u200b5", "\ufeff5", "5\u00ad", "\u2028", "\u{1f600}", "%41", "1%", "!x", "~", "*",
    "a'\u202eb'c"];

  it("keeps every word through the address", () => {
    assert.equal(address.hashof(["1&2"]), "#1%262");
    assert.deepEqual(address.wordsfromhash(address.hashof(hostile)), hostile);
    assert.deepEqual(address.wordsfromhash("#1&2"), ["1", "2"]);
    assert.deepEqual(address.wordsfromhash("#%E0%A4%A&3"), ["%E0%A4%A", "3"]);
    assert.deepEqual(address.wordsfromhash(""), []);
    assert.deepEqual(address.wordsfromhash("#"), []);
  });

  it("shows a command line that bash reads back to exactly the words run", () => {
    for (const w of hostile) {
      const line = words.commandline(["-debug", w]);
      assert.deepEqual(bashwords(line), ["-debug", w], line);
    }
    assert.deepEqual(bashwords(words.commandline(hostile)), hostile);
  });

  it("shows each word plainly, in quotes, or with escapes where a character would not show", () => {
    for (const [w, shown] of [["1.5", "1.5"], ["-prod", "-prod"], ["1.5;echo hi", "'1.5;echo hi'"],
      ["", "''"], ["it's", "'it'\\''s'"], ["caf\u00e9", "'caf\u00e9'"],
      ["\u202e1.5", "$'\\u202e1.5'"], ["a\nb", "$'a\\u000ab'"], ["x'\u200b\\", "$'x\\'\\u200b\\\\'"],
      ["\u{e0041}", "$'\\U000e0041'"]])
      assert.equal(words.quote(w), shown, JSON.stringify(w));
    // Nothing of a shown line reorders or hides what follows it.
    for (const w of hostile)
      assert.doesNotMatch(words.quote(w), /[\u202a-\u202e\u2066-\u2069\u200b-\u200f]/u);
  });

  it("tells the words a command line cannot hold", () => {
    assert.equal(words.runnable(["-prod", "4\u00007"]), false);
    assert.equal(words.runnable(["-prod", "47"]), true);
  });

  it("replaces the row form as the command line reads it", () => {
    for (const [given, form, want] of [
      [["-tabs", "3"], "", ["3"]],
      [["-csvx", "-prod", "3"], "-tab", ["-prod", "3", "-tab"]],
      [["-tab", "-csv", "3"], "-csv", ["3", "-csv"]],
      [["-prod", "3"], "-csv", ["-prod", "3", "-csv"]],
      [["-ta", "3"], "", ["-ta", "3"]],
    ])
      assert.deepEqual(words.inform(given, form), want, given.join(" "));
  });

  it("sets the controls as the command line reads the words", () => {
    const c = words.controlsof;
    const none = { prod: false, e96: false, mix: false, form: "", all: false, debug: false,
      version: false, value: "" };
    for (const [given, want] of [
      [["1.5", "2.5"], { value: "2.5" }],
      [["-prod", "-mix", "159.15"], { prod: true, mix: true, value: "159.15" }],
      [["-e96", "-e24", "3"], { value: "3" }],
      [["-tabs", "-csv", "3"], { form: "-csv", value: "3" }],
      [["-csv", "-tabular", "3"], { form: "-tab", value: "3" }],
      [["-allx", "-debugging", "-versions"], { all: true, debug: true, version: true }],
      [[" -5"], { value: " -5" }],
      [["-x", ""], { value: "" }],
    ])
      assert.deepEqual(c(given), { ...none, ...want }, given.join(" "));
    // And back: the controls stand for the words, in the page's order.
    for (const given of [["-prod", "-mix", "-all", "-tab", "-debug", "-version", "3"],
      ["-e96", "-csv", "0.268"], ["-prod"], []])
      assert.deepEqual(words.wordsofcontrols(c(given)), given);
  });
});

describe("the page follows the core's facts", () => {
  // A core whose -csv were -comma, whose range ended at 1.0e7 and whose
  // statuses were numbered otherwise: the page says what that core would.
  const other = structuredClone(facts);
  other.options.find((o) => o.keyword === "csv").keyword = "comma";
  other.above = "1.0e7";
  other.status.toolarge = 9;
  const o = overfacts(other);

  it("reads and replaces the option words by the core's table", () => {
    assert.equal(o.words.controlsof(["-comma", "3"]).form, "-csv");
    assert.equal(o.words.controlsof(["-csv", "3"]).form, "");
    assert.deepEqual(o.words.inform(["-comma", "-all", "3"], "-tab"), ["-all", "3", "-tab"]);
    assert.equal(words.controlsof(["-comma", "3"]).form, "", "the core's own table");
  });

  it("says the core's range and takes its statuses", () => {
    assert.match(o.note("2e7").says, /outside the range: from 1\.0e-8 up to, not including, 1\.0e7\./);
    assert.equal(o.circuits.outside("divider", 9),
      "The ratio R1 / R2 = Vin / Vout \u2212 1 comes out at 1.0e7 or above: Vout is too small beside Vin.");
    assert.equal(o.circuits.outside("divider", facts.status.toolarge), "");
  });
});

describe("the core's plan of a report", () => {
  it("gives the window its header prints and the method of its columns, and none without a report", () => {
    for (const w of [["3.1623"], ["-prod", "159.15"], ["-all", "-e96", "0.4164"], ["-mix", "-all", "-prod", "2"],
      ["-csv", "-debug", "1.0e-8"], ["-version", "99999999"], ["0"], ["-x", "3"], []]) {
      const run = native(["-csv", ...w]);
      const plan = core.plan(w);
      if (run.status !== 0) {
        assert.equal(plan, null, w.join(" "));
        continue;
      }
      const within = /within (\S+) %/.exec(run.stdout);
      const columns = run.stdout.split("\n").find((l) => l !== "" && !l.startsWith("#")).split(",");
      assert.deepEqual(plan, { product: columns[2] === "*mul", window: Number(within[1]) }, w.join(" "));
    }
  });
});

describe("the core's rows as data", () => {
  // The binary's own -csv report of the words: its header lines, the
  // value, and each row's fields after the value.
  function printed(w) {
    const r = native([...w, "-csv"]);
    if (r.status !== 0) return null;
    const lines = r.stdout.split("\n").slice(0, -1);
    const head = lines.filter((l) => l.startsWith("#"));
    const body = lines.filter((l) => !l.startsWith("#")).slice(1).map((l) => l.split(","));
    return { head, within: Number(/within (\S+) %/.exec(r.stdout)[1]), product: /^Product/m.test(r.stdout.replace(/^# \S+ /gm, "")),
      value: body.length ? body[0][0] : null, rows: body.map((f) => f.slice(1)) };
  }
  const names = ["a", "b", "value", "error", "derived"];

  it("hands back each row the binary prints, its figures and texts, and none where the words give no report", () => {
    for (const w of [["3.1623"], ["-prod", "159.15"], ["-e96", "0.4164"], ["-all", "-e96", "0.4164"],
      ["-mix", "-all", "-prod", "2"], ["-mix", "-all", "-version", "1.0e-6"], ["-tab", "-debug", "1.0e-8"],
      ["-version", "99999999"], ["-prod", "-all", "0.012345"], ["-csv", "47000"], ["-prod", "7.77e7"], ["1"],
      ["0"], ["-x", "3"], [], ["-h"], ["-e192", "3"], ["-5"], ["1e8"], ["-prod"]]) {
      const got = core.rows(w);
      const want = printed(w);
      const what = w.join(" ");
      if (!want) {
        assert.equal(got, null, what);
        continue;
      }
      assert.equal(got.product, want.product, what);
      assert.equal(got.window, want.within, what);
      assert.equal(got.head, want.head.join("\n") + "\n", what);
      assert.equal(got.asked.text, want.value ?? got.asked.text, what);
      assert.equal(got.rows.length, want.rows.length, what);
      got.rows.forEach((row, i) => {
        assert.deepEqual(names.map((n) => row.text[n]), want.rows[i], `${what}, row ${i}`);
        // The figures are the doubles the texts print: the pair's values
        // exactly, the others to the digits shown.
        assert.equal(row.a, Number(want.rows[i][0]), `${what}, row ${i}`);
        assert.equal(row.b, Number(want.rows[i][1]), `${what}, row ${i}`);
        for (const [n, j] of [["value", 2], ["derived", 4]])
          assert.equal(Number(row[n].toPrecision(6)), Number(want.rows[i][j]), `${what}, row ${i}, ${n}`);
        assert.equal((row.error < 0 ? "" : "+") + row.error.toFixed(6), want.rows[i][3], `${what}, row ${i}`);
      });
    }
  });

  it("runs once for the report shown and its rows", () => {
    for (const w of [["-prod", "159.15"], ["-tab", "-all", "3.1623"], ["0"], ["-debug", "2"]]) {
      const r = core.report(w);
      assert.deepEqual({ status: r.status, stdout: r.stdout, stderr: r.stderr }, native(w), w.join(" "));
      assert.deepEqual(r.rows, core.rows(w), w.join(" "));
    }
  });
});
