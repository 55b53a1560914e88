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

  // A leg of two parts in series: two boxes of piece, gap apart (more
  // along a horizontal leg, so that the names over or under them stay
  // apart), the layout stretched along the leg by what they need beyond
  // one box; in parallel: two boxes apart side by side, each shorter by a
  // lead at both ends, the layout stretched across the leg by that and by
  // room for the name mirrored to the pair's other side (across a vertical
  // leg, a horizontal one), after stretching its leg by reach along it, so
  // that the pair's ends keep clear of the nodes and grounds beside them.
  const [piece, gap, apart, lead, room, reach] = [16, [20, 12], 14, 3, [28, 18], 8];
  const each = (o, f) => Object.fromEntries(Object.entries(o).map(([k, v]) => [k, f(v, k)]));

  // The netlist drawn: the circuit's, or with each leg of two parts, Xa on
  // its first net (the layout's upper or left end), a series pair's inner
  // net named by the leg.
  function netlist(kind, { legs = {} } = {}) {
    const n = C.kinds[kind].netlist;
    const parts = {};
    for (const [p, [u, v]] of Object.entries(n.parts))
      Object.assign(parts, !legs[p] ? { [p]: [u, v] } : legs[p] === "series" ? { [p + "a"]: [u, p], [p + "b"]: [p, v] }
        : { [p + "a"]: [u, v], [p + "b"]: [u, v] });
    return { ...n, parts };
  }

  // A layout with a leg of two parts, each such leg in turn: everything
  // past the leg's middle on the axis stretched moves by the stretch, what
  // lies on it to the pair's middle; a device moves whole, as its middle
  // does, with the wire ends on it; a name as what it names, but a
  // terminal's name on the pair's middle stays as far from its near box,
  // clear of the wire joining the pair.
  function stretch(l, [leg, join]) {
    if (join === "parallel") l = stretch(l, [leg, "along"]);
    const [x, y, dir] = l.parts[leg], al = +(dir === "v"), [A, Q] = al ? [y, x] : [x, y], ser = join !== "parallel";
    const i = ser ? al : 1 - al, c = ser ? A : Q, nm = l.names[leg];
    // Under a parallel pair already drawn, a parallel pair takes its places.
    const twin = !ser && Object.values(l.parts).some((p) => p[3] && p[2] === dir && p[i] === c - apart / 2);
    const d = join === "series" ? 2 * piece + gap[i] - long : ser ? reach : twin ? 0 : apart;
    // The room on the pair's near side, where its name is on the far one.
    const e = ser || twin ? 0 : room[i], low = nm[i] > c ? e : 0;
    const mv = (u) => u < c ? u : u > c ? u + d + e : u + low + d / 2;
    const on = (p, f) => p.map((u, j) => j === i ? f(u) : u), by = (s) => (p) => on(p, (u) => u + s);
    const pt = (a, q) => al ? [q, a] : [a, q], shift = {};
    const devices = each(l.devices, (at, k) => {
      const b = at[3] ? at : [...at, at[2]].map((u, j) => j === 2 ? u * 7 / 8 : u), m = b[i] + b[i + 2] / 2;
      return by((shift[k] = [b, mv(m) - m])[1])(at);
    });
    const point = (p) => {
      const o = Object.values(shift).find(([b]) => p.every((u, j) => u >= b[j] && u <= b[j] + b[j + 2]));
      return o ? by(o[1])(p) : on(p, mv);
    };
    const wires = l.wires.map((w) => w.flatMap((u, j) => j % 2 ? [] : point([u, w[j + 1]])));
    const parts = each(l.parts, (p) => on(p, mv));
    const names = each(l.names, (p, k) => {
      const of = l.parts[k] ?? l.terminals[k];
      return by(of[i] === c && !l.parts[k] ? low : mv(of[i]) - of[i])(p);
    });
    if (join !== "along") delete parts[leg], delete names[leg];
    // Over or under a box, a pair's name starts at the box's left end.
    const named = (mid, size) => nm[2] === "middle" ? [mid - size / 2, nm[1], "start"] : nm;
    const ab = (f) => [0, 1].forEach((j) => f(leg + "ab"[j], j));
    if (join === "along") for (const a of [A - long / 2, A + long / 2 + d / 2]) wires.push([...pt(a, Q), ...pt(a + d / 2, Q)]);
    else if (ser) {
      const m = [A - long / 2 + piece / 2, A + long / 2 + d - piece / 2];
      ab((p, j) => {
        parts[p] = [...pt(m[j], Q), dir, piece];
        names[p] = i ? by(m[j] - A)(nm) : named(m[j], piece);
      });
      wires.push([...pt(m[0] + piece / 2, Q), ...pt(m[1] - piece / 2, Q)]);
    }
    else {
      const q = c + low + (d - apart) / 2, size = long - 2 * lead;
      const near = on(named(A, size), twin ? (u) => u + Math.sign(u - c) * apart / 2 : mv), u = near[i];
      // Mirrored: its anchor turned, or its text as far from the box (a
      // baseline 10 over a box's middle, 18 under it).
      const far = i ? [near[0], 2 * q + apart - u + 8, near[2]] : [2 * q + apart - u, near[1], { start: "end", end: "start" }[near[2]]];
      ab((p, j) => {
        parts[p] = [...pt(A, q + j * apart), dir, size];
        names[p] = (u > c) === !!j ? near : far;
      });
      for (const s of [-1, 1])
        wires.push([[long / 2 - lead, 0], [long / 2, 0], [long / 2, apart], [long / 2 - lead, apart]].flatMap(([a, b]) => pt(A + s * a, q + b)));
    }
    // A note beside the leg's middle stays beside it; one before a mirrored
    // name, on its line, drops a line, so as not to read as one phrase.
    const notes = l.notes.map((t) => on(t, (u) => Math.abs(u - c) <= 5 ? u + low + d / 2 : mv(u)))
      .map((t) => low && t[i] < c && t[1 - i] === nm[1 - i] ? (t[1 - i] += 10, t) : t);
    return { ...l, box: by(d + e)(l.box), parts, devices, pins: each(l.pins, (p, k) => each(p, by(shift[k][1]))), wires,
      names, notes, terminals: each(l.terminals, (p) => on(p, mv)), grounds: l.grounds.map((g) => on(g, mv)) };
  }

  // A circuit's drawing; given legs, each leg (a part's name) of two parts,
  // Xa and Xb, by its join ("series" or "parallel"); names, the name shown
  // for a part where it is not its own (a board's R5).
  function drawing(kind, { legs = {}, names = {} } = {}) {
    const k = C.kinds[kind];
    const n = netlist(kind, { legs });
    const l = Object.entries(legs).reduce(stretch, k.layout);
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
      const [x, y, dir, size = long] = l.parts[part];
      const [bw, bh] = dir === "v" ? [short, size] : [size, short];
      s.append(svg("rect", { x: x - bw / 2, y: y - bh / 2, width: bw, height: bh, class: "resistor", "data-part": part }));
      name(...l.names[part], names[part] ?? part, "name", part);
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

  return { drawing, netlist, junctions };
})();
