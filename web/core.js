// The page's way into the core: loads the WebAssembly module and asks it,
// a command line's words at a time. Everything it hands back is text or
// numbers, nothing of the document.
"use strict";

// Made by a function of its own, so that a worker can be made from its
// source (valfitworker, with valfitstockreader's) and hold a core of its own.
function valfitcoremake() {
  let m = null;
  const decoder = new TextDecoder();
  let sink = null; // the writes of the run in progress

  // Loads the core (createValfit, from valfit-core.js). It is compiled as
  // it loads, so it can be asked once this returns.
  /* global createValfit, valfitstockreader */
  function load(create = createValfit) {
    m = create({
      // A copy of each write: the view is into the core's memory.
      write: (fd, bytes) => {
        if (sink) (fd === 2 ? sink.err : sink.out).push(bytes.slice());
      },
    });
    if (!m.calledRun) throw new Error("the core did not start as it loaded");
  }

  // A C string of the core's memory holding w; freed by the caller.
  function cstring(w) {
    const n = m.lengthBytesUTF8(w) + 1;
    const p = m._malloc(n);
    m.stringToUTF8(w, p, n);
    return p;
  }

  // f called with the argument count and vector of a command line's
  // words after the program's name.
  function withargv(words, f) {
    const all = ["valfit"].concat(words);
    const ptrs = all.map(cstring);
    const argv = m._malloc(4 * (all.length + 1));
    ptrs.forEach((p, i) => (m.HEAP32[(argv >> 2) + i] = p));
    m.HEAP32[(argv >> 2) + all.length] = 0;
    try {
      return f(all.length, argv);
    } finally {
      ptrs.forEach((p) => m._free(p));
      m._free(argv);
    }
  }

  const text = (chunks) => {
    const all = new Uint8Array(chunks.reduce((n, c) => n + c.length, 0));
    let at = 0;
    for (const c of chunks) {
      all.set(c, at);
      at += c.length;
    }
    return decoder.decode(all);
  };

  // One run, as the command line's: its exit status and what it wrote;
  // with an export that hands data back (exported(argc, argv, data), as
  // webrows), that too, in data, or null where it gave none.
  function runof(words, exported) {
    sink = { out: [], err: [] };
    try {
      if (!exported) {
        const status = withargv(words, (argc, argv) => m._webrun(argc, argv));
        return { status, stdout: text(sink.out), stderr: text(sink.err) };
      }
      const out = m._malloc(16);
      try {
        const status = withargv(words, (argc, argv) => exported(argc, argv, out));
        return { status, stdout: text(sink.out), stderr: text(sink.err), data: data(out) };
      } finally {
        m._free(out);
      }
    } finally {
      sink = null;
    }
  }

  // What an export handed back at out (webdata in webrun.cpp): the JSON
  // object of what it is, and its rows, { field: figure, ..., text: {
  // field: text, ... } } by the names of its fields; or null.
  function data(out) {
    const [about, figure, text, textlength] = m.HEAP32.subarray(out >> 2, (out >> 2) + 4);
    if (about === 0) return null;
    const d = JSON.parse(m.UTF8ToString(about));
    const fields = d.fields;
    const figures = m.HEAPF64.subarray(figure >> 3, (figure >> 3) + d.rows * fields.length);
    const texts = decoder.decode(m.HEAPU8.subarray(text, text + textlength)).split("\t");
    const rows = [];
    for (let r = 0, k = 0; r < d.rows; ++r) {
      const row = {};
      const shown = {};
      for (const name of fields) {
        row[name] = figures[k];
        shown[name] = texts[k++];
      }
      row.text = shown;
      rows.push(row);
    }
    delete d.fields;
    d.rows = rows;
    return d;
  }

  const run = (words) => runof(words, null);

  // One run, as run gives it, and in rows the report it made, as rows
  // gives it: the report shown and its rows from the same run.
  function report(words) {
    const r = runof(words, m._webrows);
    return { status: r.status, stdout: r.stdout, stderr: r.stderr, rows: r.data };
  }

  // The report the words give as data, or null where they give none:
  // { product, window (in percent, as the header prints it), head (the
  // header's lines), asked: { number, text } (the value), rows }, each row
  // { a, b, value, error, derived, text: { a, b, value, error, derived } }:
  // the first and second value, what the pair gives, its error in percent
  // and the parallel value or the geometric mean, as the doubles the row
  // prints, and the text the command line prints for each in its columns.
  const rows = (words) => report(words).rows;

  // A value word as the command line reads it: the number, whether as a
  // whole number, the text it read as that number (without leading
  // blanks; a whole number as its digits) and where the reading stopped.
  // The text read is ASCII, so the core's byte offsets are the string's.
  function read(word) {
    const p = cstring(word);
    const out = m._malloc(16);
    try {
      const whole = m._webread(p, out, out + 8);
      const number = m.HEAPF64[out >> 3];
      const from = m.HEAP32[(out >> 2) + 2];
      const stop = m.HEAP32[(out >> 2) + 3];
      return { number, whole: whole === 1, text: whole ? String(number) : word.slice(from, stop), stop };
    } finally {
      m._free(out);
      m._free(p);
    }
  }

  // The report the words ask for: { product, window } (the window in
  // percent, as the header prints it), or null where they give none.
  function plan(words) {
    const out = m._malloc(8);
    try {
      const prod = withargv(words, (argc, argv) => m._webplan(argc, argv, out));
      if (prod < 0) return null;
      return { product: prod === 1, window: Number(m.HEAPF64[out >> 3].toPrecision(3)) };
    } finally {
      m._free(out);
    }
  }

  // A stock as the core reads it, from a text or a file's bytes (a
  // Uint8Array or an ArrayBuffer): { values: [{ mohm, ohms, line, text }],
  // faults: [{ line, text, why }], code, header }, each value once and in
  // the order read, its ohms a number and mohm the exact count of
  // milliohms; code and why are the core's short names ("read", "empty",
  // "novalue", "nottext"; "unread", "low", "high", "inexact", "comma",
  // "twice", "nocell", "quote", "nul", "utf8"), and header, where a table's
  // column was read, { line, name, column, separator }, else null.
  let reader = null;
  function stock(input) {
    reader ??= valfitstockreader(m);
    return reader(input);
  }

  // The design search (src/design/request.h). request holds its words
  // as keys and values, the circuit first: { circuit: "divider", vin:
  // "24", vout: "3", routhi: "10000", third: 1, stock: [1000, 2200],
  // exclude: [4700], ... } (a list's ohms joined by commas). Gives { code,
  // limit, field, pairs, rows }, each code, limit and field by its name
  // (or null), each row { parts (whole milliohms, 0 for a doubled leg),
  // ohms (a doubled leg's its resistance), value, error, current, total,
  // rout, power: [part0, part1] (a doubled leg's its whole), leakage,
  // iadj, band: [least, greatest], leg }, leg null for two parts, else {
  // part: 0 or 1, how: "series" or "parallel", values: [mΩ, mΩ] (the
  // smaller first), power: [W, W] }; for a word not read, { code:
  // "badrequest", word (its key) }.
  let names = null;
  function design(request) {
    if (!names) {
      names = [];
      for (let kind = 0; kind < 3; ++kind) {
        const all = [];
        for (let p; (p = m._webdesignname(kind, all.length)); ) all.push(m.UTF8ToString(p));
        names.push(all);
      }
    }
    const words = Object.entries(request).map(([k, v]) => k + "=" + v);
    const text = words.join("\n");
    const p = cstring(text);
    const row = 20; // DESIGN_ROW
    const room = 5 + row * 200;
    const out = m._malloc(8 * room);
    try {
      const n = m._webdesign(p, out, room);
      if (n < 0) {
        // The offset of the word, as the core counted bytes: the words are ASCII.
        const at = -1 - n;
        const word = text.slice(at).split(/[\s]/)[0];
        return { code: "badrequest", limit: null, field: null, pairs: 0, rows: [], word: word.split("=")[0] };
      }
      const x = (i) => m.HEAPF64[(out >> 3) + i];
      const name = (kind, i) => names[kind][x(i)] ?? null;
      const rows = [];
      for (let r = 0, at = 5; r < x(4); ++r, at += row) {
        const f = (i) => x(at + i);
        const part = f(13);
        const ohms = [f(0) / 1000, f(1) / 1000];
        if (part >= 0) ohms[part] = f(19);
        rows.push({ parts: [f(0), f(1)], ohms, value: f(2), error: f(3),
          current: f(4), total: f(5), rout: f(6), power: [f(7), f(8)], leakage: f(9), iadj: f(10),
          band: [f(11), f(12)],
          leg: part < 0 ? null : { part, how: f(14) ? "parallel" : "series", values: [f(15), f(16)],
            power: [f(17), f(18)] } });
      }
      return { code: name(0, 0), limit: name(1, 1), field: name(2, 2), pairs: x(3), rows };
    } finally {
      m._free(out);
      m._free(p);
    }
  }

  return { load, run, report, rows, read, plan, stock, design };
}

var valfitcore = valfitcoremake();
