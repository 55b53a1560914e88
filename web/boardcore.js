// The board page's way into its module (valfit-board.js): the stock
// reader and the board search, in steps. Everything it hands back is
// numbers and text, nothing of the document.
"use strict";

// Made by a function of its own, so that a worker can be made from its
// source (valfitworker) and hold a module of its own.
function valfitboardcoremake() {
  let m = null;
  const decoder = new TextDecoder();

  // Loads the module (createValfitBoard, from valfit-board.js); it is
  // compiled as it loads, so it can be asked once this returns.
  /* global createValfitBoard */
  function load(create = createValfitBoard) {
    m = create({});
    if (!m.calledRun) throw new Error("the board's module did not start as it loaded");
  }

  // xs as doubles in the module's memory; freed by the caller.
  function doubles(xs) {
    const p = m._malloc(8 * Math.max(xs.length, 1));
    m.HEAPF64.set(xs, p >> 3);
    return p;
  }

  // A stock as the core reads it, from a text or a file's bytes:
  // { code, values: [{ mohm, ohms, line, text }], faults: [{ line, text,
  // why }] }, each value once and in the order read, code and why the
  // core's short names (webstock in webstock.cpp).
  let stocknames = null;
  function stock(input) {
    if (!stocknames) stocknames = [0, 1].map((kind) => {
      const all = [];
      for (let p; (p = m._webstockname(kind, all.length)); ) all.push(m.UTF8ToString(p));
      return all;
    });
    const text = typeof input === "string";
    const bytes = text ? null : new Uint8Array(input);
    const n = text ? m.lengthBytesUTF8(input) : bytes.length;
    const p = m._malloc(n + 1);
    try {
      if (text) m.stringToUTF8(input, p, n + 1);
      else m.HEAPU8.set(bytes, p);
      const at = m._webstock(p, n) >> 3;
      const x = (i) => m.HEAPF64[at + i];
      const str = (i) => decoder.decode(m.HEAPU8.subarray(x(i), x(i) + x(i + 1)));
      const values = [];
      const faults = [];
      let k = 8;
      for (let i = 0; i < x(1); ++i, k += 4) values.push({ mohm: x(k), ohms: x(k) / 1000, line: x(k + 1), text: str(k + 2) });
      for (let i = 0; i < x(2); ++i, k += 4) faults.push({ line: x(k), why: stocknames[1][x(k + 1)], text: str(k + 2) });
      return { code: stocknames[0][x(0)], values, faults };
    } finally {
      m._free(p);
    }
  }

  // The values of a series by its name ("E24", "mix") from 10^low to
  // 10^high ohms, both included, in milliohms; null for no such series.
  let seriesnames = null;
  function series(name, low, high) {
    if (!seriesnames) {
      seriesnames = [];
      for (let p; (p = m._webseriesname(seriesnames.length)); ) seriesnames.push(m.UTF8ToString(p));
    }
    const id = seriesnames.indexOf(name);
    if (id < 0) return null;
    const at = m._webseries(id, low, high) >> 3;
    return Array.from(m.HEAPF64.subarray(at + 1, at + 1 + m.HEAPF64[at]));
  }

  // The circuits' kinds and the fields in the order webboardstart takes
  // them (design/board.h's BK_*), each a rational [numerator, denominator].
  const kinds = ["divider", "regulator", "adjustable", "noninverting", "inverting"];
  const fields = ["vin", "vout", "vref", "iadj", "gain", "rload", "limit"];
  const codes = ["running", "done", "nocircuit", "badrequest", "badcircuit", "unreachable", "unmet", "toobig"];
  const reasons = ["kind", "vin", "vout", "vref", "iadj", "gain", "rload", "limit"];
  const joins = ["one", "series", "parallel"];
  const said = ["code", "circuit", "reason", "fewest", "done", "size", "designs", "nodes", "sets"];

  // A search of the board request { circuits: [{ kind (its name), vin,
  // vout, vref, iadj, gain, rload, limit }], values, perleg, pinned,
  // alternatives } (each field [num, den], one not read may be left out;
  // values and pins whole milliohms), started; null where a number is not
  // whole. Its step(work) does about work units and gives the progress
  // { code, circuit, reason, fewest, done, size, designs, nodes, sets }
  // (code and reason by name, circuit -1 for none); answers() the answers
  // so far, best first, { values, parts, worst, worsterror, picks: [{
  // legs: [{ join, a, b }, { join, a, b }], parts, value, error }] };
  // free() ends it.
  function search(request) {
    const flat = [];
    for (const c of request.circuits) {
      flat.push(kinds.indexOf(c.kind));
      for (const f of fields) flat.push(...(c[f] || [0, 1]));
    }
    const pinned = request.pinned || [];
    const ptrs = [doubles(flat), doubles(request.values), doubles(pinned)];
    let s;
    try {
      s = m._webboardstart(ptrs[0], request.circuits.length, ptrs[1], request.values.length,
        request.perleg, ptrs[2], pinned.length, request.alternatives || 0);
    } finally {
      ptrs.forEach((p) => m._free(p));
    }
    if (!s) return null;
    const out = m._malloc(8 * said.length);
    function step(work) {
      m._webboardstep(s, work, out);
      const p = {};
      said.forEach((n, i) => (p[n] = m.HEAPF64[(out >> 3) + i]));
      p.code = codes[p.code];
      p.reason = reasons[p.reason] ?? null;
      p.fewest = p.fewest === 1;
      p.done = p.done === 1;
      return p;
    }
    function answers() {
      const n = m._webboardanswers(s, 0);
      const at = m._malloc(8 * Math.max(n, 1));
      try {
        m._webboardanswers(s, at);
        let k = at >> 3;
        const next = () => m.HEAPF64[k++];
        const all = [];
        while (k < (at >> 3) + n) {
          const values = Array.from({ length: next() }, next);
          const a = { values, parts: next(), worst: next(), worsterror: next(), picks: [] };
          for (let c = 0; c < request.circuits.length; ++c) {
            const legs = [0, 1].map(() => ({ join: joins[next()], a: next(), b: next() }));
            a.picks.push({ legs, parts: next(), value: next(), error: next() });
          }
          all.push(a);
        }
        return all;
      } finally {
        m._free(at);
      }
    }
    function free() {
      if (s) {
        m._webboardfree(s);
        m._free(out);
      }
      s = 0;
    }
    return { step, answers, free };
  }

  // The board request run to its end, a slice of work at a time, with
  // post({ progress, best }) at most every tenth of a second (best: the
  // best answer so far, or null), and { progress, answers } at the end:
  // all of it in a worker, where nothing else waits for it; or null where
  // a number of the request is not whole.
  function board(request, post, work = 5000) {
    const s = search(request);
    if (!s) return null;
    try {
      let last = 0;
      for (;;) {
        const progress = s.step(work);
        if (progress.code !== "running") return { progress, answers: s.answers() };
        if (Date.now() - last >= 100) {
          last = Date.now();
          post({ progress, best: s.answers()[0] ?? null });
        }
      }
    } finally {
      s.free();
    }
  }

  return { load, stock, series, board, search };
}
