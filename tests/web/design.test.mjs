// The page's way to the core's design search (valfitcore.design), from
// the built page's scripts: a third part's rows, a stock and values
// excluded, as the request's words and the rows' fields.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { core } from "./scripts.mjs";

const regulator = { circuit: "regulator", vref: "0.6", vout: "3.3", size: "current", target: "60e-6" };

describe("the design search as the page asks it", () => {
  it("gives pairs with no leg doubled unless a third part is asked", () => {
    const got = core.design(regulator);
    assert.equal(got.code, "ok");
    const [best] = got.rows;
    assert.deepEqual([best.parts, best.ohms, best.leg], [[68e6, 15e6], [68e3, 15e3], null]);
    assert.equal(best.power.length, 2);
  });

  it("reads a doubled leg: its part, how, values and their powers", () => {
    for (const [exclude, values] of [[[], [2e6, 43e6]], [[2000], [12e6, 33e6]], [[2000, 12000], [15e6, 30e6]]]) {
      const got = core.design({ ...regulator, third: 1, exclude });
      const [best] = got.rows;
      assert.equal(best.leg.part, 0);
      assert.equal(best.leg.how, "series");
      assert.deepEqual(best.leg.values, values);
      assert.deepEqual([best.parts, best.ohms, best.value, best.error], [[0, 10e6], [45e3, 10e3], 3.3, 0]);
      assert.ok(Math.abs(best.leg.power[0] + best.leg.power[1] - best.power[0]) < 1e-18);
      assert.deepEqual(best.band.map((v) => v.toFixed(4)), ["3.2465", "3.3545"]);
    }
  });

  it("designs from a stock, in any order, with a leg in parallel", () => {
    const request = { circuit: "divider", vin: "12", vout: "3.3", size: "decade", sizepart: 1, sizeexp: 3,
      stock: [100000, 1000, 2200, 4700, 10000, 22000, 47000] };
    assert.deepEqual(core.design(request).rows[0].parts, [2.2e6, 1e6]);
    const [best] = core.design({ ...request, third: 1 }).rows;
    assert.deepEqual(best.leg.values, [2.2e6, 10e6]);
    assert.deepEqual([best.leg.part, best.leg.how, best.parts[0], best.value], [1, "parallel", 4.7e6, 264 / 79.34]);
    assert.equal(best.ohms[1].toFixed(2), "1803.28");
  });

  it("names a list it cannot read by its word", () => {
    for (const [key, value] of [["stock", "1k"], ["exclude", [1000, ""]], ["third", 2]])
      assert.deepEqual([core.design({ ...regulator, [key]: value }).code, core.design({ ...regulator, [key]: value }).word],
        ["badrequest", key]);
  });
});
