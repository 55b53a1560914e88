// The board's oracle (boardoracle.mjs) on boards worked by hand: the
// fewest distinct values, the parts and the worst error of the first
// answer, and the circuit named where one cannot be met.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { boards } from "./boardcases.mjs";
import { series, solve } from "./boardoracle.mjs";

describe("the board's oracle", () => {
  for (const b of boards)
    it(b.name, () => {
      const got = solve(b.circuits, b.values, b.perleg, b.pinned, b.maxsize);
      if (b.unmet !== undefined) return assert.deepEqual(got, { unmet: b.unmet });
      assert.deepEqual([got.fewest, got.parts, got.worsterror.toFixed(7)], [b.fewest, b.parts, b.worst.toFixed(7)]);
    });

  it("can fail: a limit below the worked example's worst error, or its 68 k taken away, gives another answer", () => {
    const [example] = boards;
    const tighter = example.circuits.map((c) => ({ ...c, limit: "0.6" }));
    const without = example.values.filter((v) => v !== 68e6);
    for (const got of [solve(tighter, example.values, 1, [], 3), solve(example.circuits, without, 1, [], 3)])
      assert.notDeepEqual([got.fewest, got.parts, got.worsterror?.toFixed(7)], [3, 6, "0.0060606"]);
  });

  it("takes its series' values as the decades say, both ends included", () => {
    assert.deepEqual(series("E3", 2, 4), [100e3, 220e3, 470e3, 1e6, 2.2e6, 4.7e6, 10e6]);
    assert.equal(series("E24", 2, 6).length, 97);
  });
});
