// The board's oracle (boardoracle.mjs) on boards worked by hand: the
// fewest distinct values, the parts and the worst error of the first
// answer, and the circuit named where one cannot be met; and the board's
// module (valfit-board.js, the core's board search), asked through
// board.js as the board's page asks it, against the oracle on the same
// boards.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { boards } from "./boardcases.mjs";
import { design, series, solve } from "./boardoracle.mjs";
import { board as B, boardcore as core } from "./scripts.mjs";

describe("the board's oracle", () => {
  for (const b of boards)
    it(b.name, () => {
      const got = solve(b.circuits, b.values, b.perleg, b.pinned, b.maxsize);
      if (b.unmet !== undefined) return assert.deepEqual(got, { unmet: b.unmet });
      assert.deepEqual([got.fewest, got.parts, Math.abs(got.worsterror).toFixed(7)], [b.fewest, b.parts, b.worst.toFixed(7)]);
    });

  it("can fail: a limit below the worked example's worst error, or its 68 k taken away, gives another answer", () => {
    const [example] = boards;
    const tighter = example.circuits.map((c) => ({ ...c, limit: "0.6" }));
    const without = example.values.filter((v) => v !== 68e6);
    for (const got of [solve(tighter, example.values, 1, [], 3), solve(example.circuits, without, 1, [], 3)])
      assert.notDeepEqual([got.fewest, got.parts, got.worsterror?.toFixed(7)], [3, 6, "0.0060606"]);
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

describe("the board's module, through board.js, against the oracle", { skip: core ? false : "the board's page has no module yet" }, () => {
  for (const b of boards)
    it(b.name, () => {
      const board = typed(b);
      const { request, faults } = B.request(board, () => null, core.series);
      assert.deepEqual(faults, []);
      assert.deepEqual(request.values, b.values, "the series' values, from the core");
      const got = core.board(request, () => {});
      const o = solve(b.circuits, b.values, b.perleg, b.pinned, b.maxsize);
      if (o.unmet !== undefined) {
        assert.deepEqual([got.progress.code, got.progress.circuit], ["unmet", o.unmet]);
        assert.match(B.said(got.progress, board).text, new RegExp("^C" + (o.unmet + 1) + ": no design"));
        return;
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
          assert.equal(p.error.toPrecision(12), d.error.toPrecision(12));
          for (const l of p.legs) assert.ok(a.values.includes(l.a) && a.values.includes(l.b), "of its own values");
        });
        for (const pin of request.pinned) assert.ok(a.values.includes(pin), "the pins among its values");
        const bom = B.bom(board, a);
        assert.equal(bom.reduce((n, l) => n + l.quantity, 0), a.parts);
        assert.deepEqual(bom.map((l) => l.mohm), a.values);
      }
    });
});
