// The board page's way into its module (valfit-board.js): the stock
// reader and the board search, in steps. Everything it hands back is
// numbers and text, nothing of the document.
"use strict";

// Made by a function of its own, so that a worker can be made from its
// source (valfitworker) and hold a module of its own.
function valfitboardcoremake() {
  let m = null;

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

  // A stock as the core reads it, as core.js's stock gives it.
  /* global valfitstockreader */
  let reader = null;
  function stock(input) {
    reader ??= valfitstockreader(m);
    return reader(input);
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
  const bounds = ["totallo", "totalhi", "currentlo", "currenthi", "routlo", "routhi"];
  const codes = ["running", "done", "nocircuit", "badrequest", "badcircuit", "unreachable", "unmet", "toobig"];
  const reasons = ["kind", "vin", "vout", "vref", "iadj", "gain", "rload", "limit", ...bounds];
  const joins = ["one", "series", "parallel"];
  const said = ["code", "circuit", "reason", "fewest", "done", "size", "designs", "nodes", "sets"];

  // A search of the board request { circuits: [{ kind (its name), vin,
  // vout, vref, iadj, gain, rload, limit, and the bounds totallo ..
  // routhi where set }], values, perleg, pinned,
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
      for (const f of bounds) flat.push(...(c[f] || [0, 0])); // none: a denominator of 0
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
