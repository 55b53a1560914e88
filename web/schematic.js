// A circuit's drawing, made from its netlist and its layout in the
// circuits' table, as schematics are drawn: IEC 60617 resistors as boxes,
// an op-amp as a triangle with its inputs marked, a regulator as a box
// with its pins named, ground as three bars, the circuit's terminals as
// open circles and a dot where three wires meet; each part named as the
// rows name it, in the text's colour, so that it reads in either theme
// and in print. Each element says what it stands for (its class, and
// data-part or data-terminal), so that its geometry can be read back.
"use strict";

var valfitschematic = (function () {
  /* global valfitdom, valfitcircuits */
  const { svg } = valfitdom;
  const C = valfitcircuits;

  // A resistor's box: long side and short side.
  const long = 20;
  const short = 8;

  // The points where three wire arms meet: each wire end there one arm,
  // each wire passing through two.
  function junctions(wires) {
    const segments = wires.flatMap((w) => w.slice(0, -2).map((_, i) => i % 2 ? null : w.slice(i, i + 4)).filter(Boolean));
    const ends = wires.flatMap((w) => [[w[0], w[1]], [w.at(-2), w.at(-1)]]);
    const within = ([x, y], [x1, y1, x2, y2]) => (x1 === x2 ? x === x1 && y > Math.min(y1, y2) && y < Math.max(y1, y2)
      : y === y1 && x > Math.min(x1, x2) && x < Math.max(x1, x2));
    const seen = new Set();
    const dots = [];
    for (const p of ends) {
      const key = p.join();
      if (seen.has(key)) continue;
      seen.add(key);
      const arms = ends.filter((q) => q.join() === key).length + 2 * segments.filter((s) => within(p, s)).length;
      if (arms >= 3) dots.push(p);
    }
    return dots;
  }

  function drawing(kind) {
    const k = C.kinds[kind];
    const n = k.netlist;
    const l = k.layout;
    const [w, h] = l.box;
    // Sized in em, so that the style sheet scales every drawing alike.
    const s = svg("svg", { viewBox: `0 0 ${w} ${h}`, width: w / 16 + "em", height: h / 16 + "em",
      class: "drawing", role: "img", "aria-label": k.name + ": " + k.formula[1] });
    const name = (x, y, anchor, text, cls, of) => s.append(svg("text",
      { x, y, "text-anchor": anchor, class: cls, ...(of && { "data-of": of }) }, text));
    for (const wire of l.wires) {
      const points = [];
      for (let i = 0; i < wire.length; i += 2) points.push(wire[i] + "," + wire[i + 1]);
      s.append(svg("polyline", { points: points.join(" "), class: "wire" }));
    }
    for (const part of Object.keys(n.parts)) {
      const [x, y, dir] = l.parts[part];
      const [bw, bh] = dir === "v" ? [short, long] : [long, short];
      s.append(svg("rect", { x: x - bw / 2, y: y - bh / 2, width: bw, height: bh, class: "resistor", "data-part": part }));
      name(...l.names[part], part, "name", part);
    }
    for (const [device, d] of Object.entries(n.devices)) {
      const at = l.devices[device];
      if (d.symbol === "regulator") {
        const [x, y, dw, dh] = at;
        s.append(svg("rect", { x, y, width: dw, height: dh, class: "regulator", "data-part": device }));
      }
      else {
        // The op-amp: its inputs on the left edge, its output at the apex.
        const [x, y, dh] = at;
        s.append(svg("polygon", { points: `${x},${y} ${x},${y + dh} ${x + dh * 7 / 8},${y + dh / 2}`,
          class: "opamp", "data-part": device }));
      }
      for (const pin of Object.keys(d.pins))
        if (l.pins[device][pin]) name(...l.pins[device][pin], pin, "pin", device);
    }
    for (const [x, y] of l.grounds) {
      const g = s.appendChild(svg("g", { class: "ground" }));
      for (const [half, dy] of [[9, 0], [6, 4], [3, 8]])
        g.append(svg("line", { x1: x - half, y1: y + dy, x2: x + half, y2: y + dy }));
    }
    for (const t of Object.keys(n.terminals)) {
      const [x, y] = l.terminals[t];
      s.append(svg("circle", { cx: x, cy: y, r: 3, class: "terminal", "data-terminal": t }));
      name(...l.names[t], t, "name", t);
    }
    for (const [x, y] of junctions(l.wires)) s.append(svg("circle", { cx: x, cy: y, r: 2.5, class: "dot" }));
    for (const [x, y, text, anchor] of l.notes) name(x, y, anchor, text, "note");
    return s;
  }

  return { drawing, junctions };
})();
