// The circuits as one object, for the address, the view and the tests:
// the table (circuittable.js) and what reads it, the fields
// (circuitfields.js), the figures (circuitfigures.js) and the rows
// (circuitrows.js). Nothing here touches the page.
"use strict";

var valfitcircuits = (function () {
  /* global valfitcircuittable, valfitcircuitfields, valfitcircuitfigures, valfitcircuitrows, valfitrational */
  const T = valfitcircuittable;
  const Fi = valfitcircuitfields;
  const F = valfitcircuitfigures;
  const R = valfitcircuitrows;
  return {
    kinds: T.kinds, decades: T.decades.map(([d]) => d), decadewords: T.decades, tolerances: T.tolerances, series: T.series, powers: T.powers,
    sizes: R.sizes, sizing: R.sizing, target: R.target, tolerance: R.tolerance, corners: R.corners, row: R.row,
    request: R.request, designed: R.designed,
    signs: Fi.signs, word: Fi.word, field: Fi.field, readtarget: Fi.target, ask: Fi.ask, outside: Fi.outside,
    hint: Fi.hint, refused: Fi.refused,
    part: F.part, figure: F.figure, percent: F.percent, plain: F.plain, plainpercent: F.plainpercent,
    nearest: valfitrational.nearest,
  };
})();
