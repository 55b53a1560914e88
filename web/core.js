// The page's way into the core: loads the WebAssembly module and asks it,
// a command line's words at a time. Everything it hands back is text or
// numbers, nothing of the document.
"use strict";

var valfitcore = (function () {
  let m = null;
  const decoder = new TextDecoder();
  let sink = null; // the writes of the run in progress

  // Loads the core (createValfit, from valfit-core.js). It is compiled as
  // it loads, so it can be asked once this returns.
  /* global createValfit */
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
    ptrs.forEach((p, i) => m.setValue(argv + 4 * i, p, "i32"));
    m.setValue(argv + 4 * all.length, 0, "i32");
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

  // One run, as the command line's: its exit status and what it wrote.
  function run(words) {
    sink = { out: [], err: [] };
    try {
      const status = withargv(words, (argc, argv) => m._webrun(argc, argv));
      return { status, stdout: text(sink.out), stderr: text(sink.err) };
    } finally {
      sink = null;
    }
  }

  // A value word as the command line reads it: the number, whether as a
  // whole number, the text it read as that number (without leading
  // blanks; a whole number as its digits) and where the reading stopped.
  // The text read is ASCII, so the core's byte offsets are the string's.
  function read(word) {
    const p = cstring(word);
    const out = m._malloc(16);
    try {
      const whole = m._webread(p, out, out + 8);
      const number = m.getValue(out, "double");
      const from = m.getValue(out + 8, "i32");
      const stop = m.getValue(out + 12, "i32");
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
      return { product: prod === 1, window: Number(m.getValue(out, "double").toPrecision(3)) };
    } finally {
      m._free(out);
    }
  }

  // The design search (src/design/request.h). request holds its words
  // as keys and values, the circuit first: { circuit: "divider", vin:
  // "24", vout: "3", routhi: "10000", ... }. Gives { code, limit, field,
  // pairs, rows }, each code, limit and field by its name (or null), each
  // row { parts (whole milliohms), ohms, value, error, current, total,
  // rout, power: [part0, part1], leakage, iadj, band: [least, greatest] };
  // for a word not read, { code: "badrequest", word (its key) }.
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
    const room = 5 + 13 * 200;
    const out = m._malloc(8 * room);
    try {
      const n = m._webdesign(p, out, room);
      if (n < 0) {
        // The offset of the word, as the core counted bytes: the words are ASCII.
        const at = -1 - n;
        const word = text.slice(at).split(/[\s]/)[0];
        return { code: "badrequest", limit: null, field: null, pairs: 0, rows: [], word: word.split("=")[0] };
      }
      const x = (i) => m.getValue(out + 8 * i, "double");
      const name = (kind, i) => names[kind][x(i)] ?? null;
      const rows = [];
      for (let r = 0, at = 5; r < x(4); ++r, at += 13) {
        const f = (i) => x(at + i);
        rows.push({ parts: [f(0), f(1)], ohms: [f(0) / 1000, f(1) / 1000], value: f(2), error: f(3),
          current: f(4), total: f(5), rout: f(6), power: [f(7), f(8)], leakage: f(9), iadj: f(10),
          band: [f(11), f(12)] });
      }
      return { code: name(0, 0), limit: name(1, 1), field: name(2, 2), pairs: x(3), rows };
    } finally {
      m._free(out);
      m._free(p);
    }
  }

  // Doubles into the core's memory; freed by the caller.
  function doubles(xs) {
    const p = m._malloc(8 * Math.max(xs.length, 1));
    xs.forEach((x, i) => m.setValue(p + 8 * i, x, "double"));
    return p;
  }

  // The circuit fields in the order webboardstart takes them, each a
  // rational [numerator, denominator] of whole numbers.
  const BOARD_FIELDS = ["vin", "vout", "vref", "iadj", "gain", "rload", "limit"];

  // A board search (design/board.h) in steps: request is { circuits:
  // [{ kind, vin, vout, vref, iadj, gain, rload, limit }], values, perleg,
  // pinned, alternatives }, each rational field [num, den] (a field the
  // circuit does not read may be left out), each value and pin a whole
  // number of milliohms. Returns { step(work), answers(), free() }: step
  // does about `work` units and gives the progress { code, circuit,
  // reason, fewest, done, size, designs, nodes, sets }; answers() gives
  // the answers so far, best first, each { values, parts, worst,
  // worsterror, picks: [{ legs: [{ join, a, b }, ...], parts, value,
  // error }] }. Throws a TypeError for a number that is not whole.
  function board(request) {
    const fields = [];
    for (const c of request.circuits) {
      fields.push(c.kind);
      for (const f of BOARD_FIELDS) fields.push(...(c[f] || [0, 1]));
    }
    const pinned = request.pinned || [];
    const ptrs = [doubles(fields), doubles(request.values), doubles(pinned)];
    let s;
    try {
      s = m._webboardstart(ptrs[0], request.circuits.length, ptrs[1], request.values.length,
        request.perleg, ptrs[2], pinned.length, request.alternatives || 0);
    } finally {
      ptrs.forEach((p) => m._free(p));
    }
    if (!s) throw new TypeError("a board's numbers must be whole numbers below 2^53");
    const names = ["code", "circuit", "reason", "fewest", "done", "size", "designs", "nodes", "sets"];
    function step(work) {
      const out = m._malloc(8 * names.length);
      try {
        m._webboardstep(s, work, out);
        const p = {};
        names.forEach((n, i) => {
          p[n] = m.getValue(out + 8 * i, "double");
        });
        p.fewest = p.fewest === 1;
        p.done = p.done === 1;
        return p;
      } finally {
        m._free(out);
      }
    }
    function answers() {
      const n = m._webboardanswers(s, 0);
      const out = m._malloc(8 * Math.max(n, 1));
      try {
        m._webboardanswers(s, out);
        let at = 0;
        const next = () => m.getValue(out + 8 * at++, "double");
        const all = [];
        while (at < n) {
          const values = Array.from({ length: next() }, next);
          const a = { values, parts: next(), worst: next(), worsterror: next(), picks: [] };
          for (let c = 0; c < request.circuits.length; ++c) {
            const legs = [0, 1].map(() => ({ join: next(), a: next(), b: next() }));
            a.picks.push({ legs, parts: next(), value: next(), error: next() });
          }
          all.push(a);
        }
        return all;
      } finally {
        m._free(out);
      }
    }
    function free() {
      if (s) m._webboardfree(s);
      s = 0;
    }
    return { step, answers, free };
  }

  return { load, run, read, plan, design, board };
})();
