// The board's oracle (boardoracle.mjs) on boards worked by hand: the
// fewest distinct values, the parts and the worst error of the first
// answer, and the circuit named where one cannot be met; and the board's
// module (valfit-board.js, the core's board search), asked through
// board.js as the board's page asks it, against the oracle on the same
// boards.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { boards, bounded } from "./boardcases.mjs";
import { bounds, design, series, solve } from "./boardoracle.mjs";
import { board as B, boardcore as core } from "./scripts.mjs";

describe("the board's oracle", () => {
  for (const b of [...boards, ...bounded])
    it(b.name, () => {
      const got = solve(b.circuits, b.values, b.perleg, b.pinned, b.maxsize);
      if (b.unmet !== undefined) return assert.deepEqual(got, { unmet: b.unmet, unmets: [b.unmet], bound: b.bound ?? null });
      assert.deepEqual([got.fewest, got.parts, Math.abs(got.worsterror).toFixed(7)], [b.fewest, b.parts, b.worst.toFixed(7)]);
    });

  it("can fail: a limit below the worked example's worst error, or its 68 k taken away, gives another answer", () => {
    const [example] = boards;
    const tighter = example.circuits.map((c) => ({ ...c, limit: "0.6" }));
    const without = example.values.filter((v) => v !== 68e6);
    for (const got of [solve(tighter, example.values, 1, [], 3), solve(example.circuits, without, 1, [], 3)])
      assert.notDeepEqual([got.fewest, got.parts, got.worsterror?.toFixed(7)], [3, 6, "0.0060606"]);
  });

  it("can fail: each bounded board has another answer without its bounds", () => {
    for (const b of bounded) {
      const plain = b.circuits.map((c) => Object.fromEntries(Object.entries(c).filter(([k]) => !bounds.includes(k))));
      const got = solve(plain, b.values, b.perleg, b.pinned, b.maxsize);
      assert.notDeepEqual([got.fewest, got.parts, Math.abs(got.worsterror ?? 0).toFixed(7)],
        [b.fewest ?? null, b.parts ?? null, (b.worst ?? 0).toFixed(7)], b.name);
    }
  });

  it("finds the worked example's answers in every decade alike", () => {
    const [example] = boards;
    for (const low of [2, 3, 4, 5]) {
      const got = solve(example.circuits, series("E24", low, low + 1), 1, [], 3);
      assert.deepEqual([got.fewest, got.parts, got.worsterror.toFixed(7)], [3, 6, "0.0060606"], "from 10^" + low);
    }
  });

  it("takes its series' values as the decades say, both ends included", () => {
    assert.deepEqual(series("E3", 2, 4), [100e3, 220e3, 470e3, 1e6, 2.2e6, 4.7e6, 10e6]);
    assert.equal(series("E24", 2, 6).length, 97);
  });
});

// A board of the cases as the person would type it.
function typed(b) {
  const circuits = b.circuits.map((c, i) => {
    const { kind, limit, ...fields } = c;
    return { name: "C" + (i + 1), kind, fields, limit };
  });
  const code = (mohm) => String(mohm / 1000);
  return { ...B.example(), circuits, series: b.series, from: b.from ?? "100", to: b.to ?? "1M", perleg: b.perleg,
    stock: b.series === "stock" ? { values: b.values.map((v) => v / 1000) } : null, pinned: b.pinned.map(code), alternatives: 3 };
}

// The board's module's answer to a board, asked through board.js, held
// to the oracle's: the fewest values, the parts and the worst |error|,
// each answer's picks within their limits, of its own values, with the
// pins, its error what the oracle works out, and its bill of materials
// its parts; or the circuit it names as unmet truly without a design.
function agrees(b, search = core.board) {
  const board = typed(b);
  const { request, faults } = B.request(board, () => null, core.series);
  assert.deepEqual(faults, []);
  assert.deepEqual(request.values, b.values, "the series' values, from the core");
  const got = search(request, () => {});
  const o = solve(b.circuits, b.values, b.perleg, b.pinned, b.maxsize);
  if (o.unmet !== undefined) {
    assert.equal(got.progress.code, "unmet");
    assert.ok(o.unmets.includes(got.progress.circuit), "a circuit without a design");
    // The bound that left it none, where one did, named at its field.
    if (got.progress.circuit === o.unmet) assert.equal(got.progress.reason, o.bound);
    const said = B.said(got.progress, board);
    assert.match(said.text, new RegExp("^C" + (got.progress.circuit + 1) + ": " + (o.bound ? ".* leaves no design" : "no design")));
    assert.equal(said.field, got.progress.reason ?? "limit");
    return o;
  }
  assert.deepEqual([got.progress.code, got.progress.fewest], ["done", true]);
  assert.match(B.said(got.progress, board, got.answers[0]).text, /^Proven fewest/);
  const [first] = got.answers;
  assert.deepEqual([first.values.length, first.parts], [o.fewest, o.parts]);
  // The core rounds each error once; the oracle's double may be a bit off.
  const near = (x) => Math.abs(x).toPrecision(12);
  assert.equal(near(first.worsterror), near(o.worsterror));
  for (const a of got.answers) {
    a.picks.forEach((p, i) => {
      const d = design(b.circuits[i], p.legs);
      assert.ok(Math.abs(d.error) <= Number(b.circuits[i].limit) / 100, "within its limit");
      assert.ok(d.bounded, "within its bounds");
      assert.equal(p.error.toPrecision(12), d.error.toPrecision(12));
      for (const l of p.legs) assert.ok(a.values.includes(l.a) && a.values.includes(l.b), "of its own values");
    });
    for (const pin of request.pinned) assert.ok(a.values.includes(pin), "the pins among its values");
    const bom = B.bom(board, a);
    assert.equal(bom.reduce((n, l) => n + l.quantity, 0), a.parts);
    assert.deepEqual(bom.map((l) => l.mohm), a.values);
  }
  return o;
}

// Small boards drawn from a fixed seed: up to three circuits of any kind,
// their figures and limits, E6 or E12 over one or two decades, one or two
// parts per leg, now and then a pin.
function drawn(count, seed) {
  let x = seed;
  const next = () => ((x = (x * 1103515245 + 12345) % 2147483648) / 2147483648);
  const of = (list) => list[Math.floor(next() * list.length)];
  const fig = (lo, hi) => (lo + next() * (hi - lo)).toFixed(2).replace(/\.?0+$/, "");
  const kinds = {
    divider: () => { const vin = of(["5", "12", "24"]); return { vin, vout: fig(0.3, Number(vin) * 0.9), ...(next() < 0.3 ? { rload: "100000" } : {}) }; },
    regulator: () => { const vref = of(["0.6", "0.8", "1.25"]); return { vref, vout: fig(Number(vref) + 0.2, 12) }; },
    adjustable: () => ({ vref: "1.25", vout: fig(1.5, 12), iadj: "0.00005", iadjmax: "0.0001" }),
    noninverting: () => ({ gain: fig(1.2, 40) }),
    inverting: () => ({ gain: fig(0.1, 30) }),
  };
  return Array.from({ length: count }, (_, n) => {
    const name = of(["E6", "E12"]);
    const low = of([2, 3, 4]);
    const high = low + (name === "E6" || next() < 0.5 ? of([1, 2]) : 1);
    const values = series(name, low, high);
    const circuits = Array.from({ length: 1 + Math.floor(next() * 3) }, () => {
      const kind = of(Object.keys(kinds));
      return { kind, ...kinds[kind](), limit: of(["0.5", "1", "2", "5", "10"]) };
    });
    const decade = (e) => ["1", "10", "100", "1k", "10k", "100k", "1M", "10M"][e];
    // A design draws on up to two values a leg, a pin is one more.
    const [perleg, pinned] = [of([1, 2]), next() < 0.3 ? [of(values)] : []];
    return { name: "drawn board " + (n + 1), circuits, series: name, from: decade(low), to: decade(high),
      values, perleg, pinned, maxsize: 2 * perleg * circuits.length + pinned.length };
  });
}

describe("the board's module, through board.js, against the oracle", { skip: core ? false : "the board's page has no module yet" }, () => {
  for (const b of [...boards, ...bounded]) it(b.name, () => agrees(b));

  it("faults a search that answers otherwise", () => {
    const [example] = boards;
    const unmet = boards.find((b) => b.unmet === 1);
    const tampered = (change) => (request, post) => {
      const got = core.board(request, post);
      change(got);
      return got;
    };
    const wrongs = [
      [example, (g) => g.answers[0].values.pop()],
      [example, (g) => (g.answers[0].picks[1].error = -g.answers[0].picks[1].error || 1e-9)],
      [example, (g) => (g.answers[1].picks[0].legs[0].a = 9.1e6)],
      [example, (g) => (g.progress.fewest = false)],
      [unmet, (g) => (g.progress.circuit = 0)],
    ];
    for (const [b, change] of wrongs) assert.throws(() => agrees(b, tampered(change)), assert.AssertionError, String(change));
  });

  it("on small boards drawn at random, every kind of circuit among them", () => {
    const seen = { unmet: 0, met: 0, kinds: new Set() };
    for (const b of drawn(80, 20270102)) {
      const o = agrees(b);
      seen[o.unmet === undefined ? "met" : "unmet"] += 1;
      for (const c of b.circuits) seen.kinds.add(c.kind);
    }
    assert.ok(seen.met >= 20 && seen.unmet >= 1 && seen.kinds.size === 5, JSON.stringify({ ...seen, kinds: [...seen.kinds] }));
  });
});
