// A circuit's drawing read back from its SVG (geometry, in the page) and
// checked against the circuit's netlist (check, here): where every wire
// ends, which nets the wires make, where three wires meet, what crosses a
// part, and where each label lies. It knows the symbols as a reader of a
// schematic does: a resistor's ends are the middles of its box's short
// sides; a wire ending on a regulator's box or an op-amp's triangle is a
// pin, named by the nearest pin label inside it, an op-amp's apex its
// output; the middle of a ground symbol's widest bar is its pin, and
// every ground is one net; a terminal is an open circle.

// The drawing's geometry, in its own units: run in the page on the SVG.
export function geometry(svg) {
  const n = (e, a) => Number(e.getAttribute(a));
  const points = (e) => e.getAttribute("points").trim().split(/\s+/).map((p) => p.split(",").map(Number));
  const all = (sel) => [...svg.querySelectorAll(sel)];
  const known = "polyline.wire, rect.resistor, rect.regulator, polygon.opamp, g.ground, g.ground > line, " +
    "circle.terminal, circle.dot, text";
  const v = svg.viewBox.baseVal;
  const scale = svg.getScreenCTM().a;
  return {
    box: [v.x, v.y, v.width, v.height],
    unknown: all("*").filter((e) => !e.matches(known)).map((e) => e.outerHTML.slice(0, 80)),
    wires: all("polyline.wire").map(points),
    resistors: all("rect.resistor").map((e) => ({ name: e.dataset.part, x: n(e, "x"), y: n(e, "y"), w: n(e, "width"), h: n(e, "height") })),
    regulators: all("rect.regulator").map((e) => ({ name: e.dataset.part, x: n(e, "x"), y: n(e, "y"), w: n(e, "width"), h: n(e, "height") })),
    opamps: all("polygon.opamp").map((e) => ({ name: e.dataset.part, points: points(e) })),
    grounds: all("g.ground").map((g) => [...g.querySelectorAll("line")].map((l) => [n(l, "x1"), n(l, "y1"), n(l, "x2"), n(l, "y2")])),
    terminals: all("circle.terminal").map((e) => ({ name: e.dataset.terminal, x: n(e, "cx"), y: n(e, "cy"), r: n(e, "r") })),
    dots: all("circle.dot").map((e) => [n(e, "cx"), n(e, "cy"), n(e, "r")]),
    texts: all("text").map((e) => {
      const b = e.getBBox();
      return { text: e.textContent, cls: e.getAttribute("class"), of: e.dataset.of ?? null,
        box: [b.x, b.y, b.width, b.height], px: parseFloat(getComputedStyle(e).fontSize) * scale };
    }),
  };
}

const eps = 0.5; // how near two points must be to meet, in the drawing's units
const stroke = 0.75; // half a wire's width

const dist = ([x1, y1], [x2, y2]) => Math.hypot(x1 - x2, y1 - y2);
const segmentsof = (w) => w.slice(1).map((p, i) => [w[i], p]);
function tosegment(p, [a, b]) {
  const [dx, dy] = [b[0] - a[0], b[1] - a[1]];
  const t = dx || dy ? Math.max(0, Math.min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / (dx * dx + dy * dy))) : 0;
  return dist(p, [a[0] + t * dx, a[1] + t * dy]);
}
const onwire = (p, w) => segmentsof(w).some((s) => tosegment(p, s) <= eps);
// Strictly inside a wire, not at its ends.
const through = (p, w) => onwire(p, w) && dist(p, w[0]) > eps && dist(p, w.at(-1)) > eps;
const rectedges = ({ x, y, w, h }) => [[[x, y], [x + w, y]], [[x + w, y], [x + w, y + h]],
  [[x + w, y + h], [x, y + h]], [[x, y + h], [x, y]]];
const polyedges = (pts) => pts.map((p, i) => [p, pts[(i + 1) % pts.length]]);
const ends = (r) => r.h > r.w ? [[r.x + r.w / 2, r.y], [r.x + r.w / 2, r.y + r.h]]
  : [[r.x, r.y + r.h / 2], [r.x + r.w, r.y + r.h / 2]];
const center = ([x, y, w, h]) => [x + w / 2, y + h / 2];
// Inside a convex outline, farther than eps from its edges.
function inside(p, edges) {
  const cross = ([a, b]) => (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]);
  const signs = edges.map(cross);
  return (signs.every((s) => s > 0) || signs.every((s) => s < 0)) && edges.every((e) => tosegment(p, e) > eps);
}
const overlap = (a, b) => a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];
const grow = ([x, y, w, h], d) => [x - d, y - d, w + 2 * d, h + 2 * d];
const boxof = (pts) => {
  const xs = pts.map((p) => p[0]);
  const ys = pts.map((p) => p[1]);
  return [Math.min(...xs), Math.min(...ys), Math.max(...xs) - Math.min(...xs), Math.max(...ys) - Math.min(...ys)];
};
// Whether a segment passes through a box: points along it, a tenth of a
// unit apart.
function crosses([a, b], box) {
  const steps = Math.max(1, Math.ceil(dist(a, b) * 10));
  for (let i = 0; i <= steps; ++i) {
    const p = [a[0] + (b[0] - a[0]) * i / steps, a[1] + (b[1] - a[1]) * i / steps];
    if (p[0] > box[0] && p[0] < box[0] + box[2] && p[1] > box[1] && p[1] < box[1] + box[3]) return true;
  }
  return false;
}

// The faults of a drawing g (geometry's) against its circuit's netlist
// and the names its rows give its parts: a list of sentences, empty where
// there is none. minpx: the least label height, in CSS px; shown: the name
// written for a part where it is not the part's own (a board's R5).
export function check(g, netlist, parts, minpx = 0, shown = {}) {
  const faults = [];
  const fault = (t) => faults.push(t);
  if (g.unknown.length) fault(`elements the check does not know: ${g.unknown.join(" ")}`);
  const names = g.texts.filter((t) => t.cls === "name");
  const pinlabels = g.texts.filter((t) => t.cls === "pin");
  const devices = [...g.regulators.map((d) => ({ name: d.name, symbol: "regulator", edges: rectedges(d), apex: null })),
    ...g.opamps.map((d) => ({ name: d.name, symbol: "opamp", edges: polyedges(d.points),
      apex: d.points.reduce((a, p) => p[0] > a[0] ? p : a) }))];

  // The parts drawn are the netlist's, named as the rows name them.
  const same = (a, b) => JSON.stringify([...a].sort()) === JSON.stringify([...b].sort());
  if (!same(g.resistors.map((r) => r.name), Object.keys(netlist.parts)) || !same(Object.keys(netlist.parts), parts))
    fault(`resistors drawn ${g.resistors.map((r) => r.name)}, netlist's ${Object.keys(netlist.parts)}, rows' ${parts}`);
  if (!same(devices.map((d) => d.name + " " + d.symbol), Object.entries(netlist.devices).map(([k, d]) => k + " " + d.symbol)))
    fault(`devices drawn ${devices.map((d) => d.name + " " + d.symbol)}`);
  if (!same(g.terminals.map((t) => t.name), Object.keys(netlist.terminals)))
    fault(`terminals drawn ${g.terminals.map((t) => t.name)}`);
  // Each resistor and terminal named by the label nearest it.
  for (const [what, at] of [...g.resistors.map((r) => [r.name, center([r.x, r.y, r.w, r.h])]),
    ...g.terminals.map((t) => [t.name, [t.x, t.y]])]) {
    const near = names.reduce((a, t) => !a || dist(center(t.box), at) < dist(center(a.box), at) ? t : a, null);
    if (!near || near.text !== (shown[what] ?? what))
      fault(`${what} is not named ${shown[what] ?? what} by the label nearest it (${near && near.text})`);
  }

  // The nets: every part's end, pin, terminal and ground, joined by wires.
  const parent = new Map();
  const find = (k) => {
    if (!parent.has(k)) parent.set(k, k);
    while (parent.get(k) !== k) k = parent.get(k);
    return k;
  };
  const join = (a, b) => parent.set(find(a), find(b));
  g.resistors.forEach((r) => ends(r).forEach((_, i) => find(`R:${r.name}:${i}`)));
  g.terminals.forEach((t) => find(`T:${t.name}`));
  if (g.grounds.length) find("G");
  const groundpin = (lines) => {
    const widest = lines.reduce((a, l) => Math.abs(l[2] - l[0]) > Math.abs(a[2] - a[0]) ? l : a);
    return [(widest[0] + widest[2]) / 2, widest[1]];
  };
  g.wires.forEach((w, i) => {
    const me = `W:${i}`;
    find(me);
    for (const p of [w[0], w.at(-1)]) {
      let touched = false;
      g.wires.forEach((o, j) => {
        if (j !== i && onwire(p, o)) { join(me, `W:${j}`); touched = true; }
      });
      g.resistors.forEach((r) => ends(r).forEach((e, k) => {
        if (dist(p, e) <= eps) { join(me, `R:${r.name}:${k}`); touched = true; }
      }));
      g.terminals.forEach((t) => {
        if (dist(p, [t.x, t.y]) <= t.r + eps) { join(me, `T:${t.name}`); touched = true; }
      });
      g.grounds.forEach((lines) => {
        if (dist(p, groundpin(lines)) <= eps) { join(me, "G"); touched = true; }
      });
      for (const d of devices) {
        if (!d.edges.some((e) => tosegment(p, e) <= eps)) continue;
        touched = true;
        let pin = d.apex && dist(p, d.apex) <= eps ? "out" : null;
        if (!pin) {
          const own = pinlabels.filter((t) => t.of === d.name);
          const near = own.reduce((a, t) => !a || dist(center(t.box), p) < dist(center(a.box), p) ? t : a, null);
          pin = near ? near.text : "?";
        }
        join(me, `P:${d.name}.${pin}`);
      }
      if (!touched) fault(`a wire ends at (${p}) on nothing`);
    }
    // A part's end or a terminal that a wire passes through is joined to it.
    g.resistors.forEach((r) => ends(r).forEach((e, k) => { if (through(e, w)) join(me, `R:${r.name}:${k}`); }));
    g.terminals.forEach((t) => { if (through([t.x, t.y], w)) join(me, `T:${t.name}`); });
  });
  const member = (k) => k.startsWith("R:") ? k.split(":")[1] : k.startsWith("T:") ? k.slice(2)
    : k.startsWith("P:") ? k.slice(2) : k === "G" ? "ground" : null;
  const groups = new Map();
  for (const k of parent.keys()) {
    const m = member(k);
    if (m === null) continue;
    const r = find(k);
    groups.set(r, [...(groups.get(r) ?? []), m]);
  }
  const got = [...groups.values()].map((m) => m.sort().join(" ")).sort();
  const nets = new Map();
  const add = (net, m) => nets.set(net, [...(nets.get(net) ?? []), m]);
  for (const [r, [a, b]] of Object.entries(netlist.parts)) { add(a, r); add(b, r); }
  for (const [t, net] of Object.entries(netlist.terminals)) add(net, t);
  for (const [d, dev] of Object.entries(netlist.devices))
    for (const [pin, net] of Object.entries(dev.pins)) add(net, d + "." + pin);
  add(netlist.ground, "ground");
  const want = [...nets.values()].map((m) => m.sort().join(" ")).sort();
  if (JSON.stringify(got) !== JSON.stringify(want))
    fault(`the wires make the nets [${got.join(" | ")}], the netlist has [${want.join(" | ")}]`);

  // No wire through a part's body.
  const bodies = [...g.resistors.map((r) => ({ name: r.name, edges: rectedges(r) })), ...devices];
  for (const w of g.wires)
    for (const [a, b] of segmentsof(w))
      for (const body of bodies) {
        const steps = Math.max(1, Math.ceil(dist(a, b) * 2));
        for (let i = 0; i <= steps; ++i)
          if (inside([a[0] + (b[0] - a[0]) * i / steps, a[1] + (b[1] - a[1]) * i / steps], body.edges)) {
            fault(`a wire runs through ${body.name}'s body`);
            break;
          }
      }

  // A dot wherever three wires meet, or a wire meets a part's end where
  // another wire does, and nowhere else.
  const points = [...new Map(g.wires.flatMap((w) => [w[0], w.at(-1)]).map((p) => [p.join(), p])).values()];
  const arms = (p) => g.wires.reduce((n, w) => n + (dist(p, w[0]) <= eps || dist(p, w.at(-1)) <= eps ? 1 : through(p, w) ? 2 : 0), 0) +
    g.resistors.flatMap(ends).filter((e) => dist(e, p) <= eps).length;
  for (const p of points)
    if (arms(p) >= 3 && !g.dots.some((d) => dist(d, p) <= eps)) fault(`no dot where three wires meet at (${p})`);
  for (const d of g.dots) if (arms(d) < 3) fault(`a dot at (${d.slice(0, 2)}), where fewer than three wires meet`);

  // Labels: within the drawing, clear of each other, of every part and
  // wire (a pin's label lies inside its own part), and large enough.
  const [bx, by, bw, bh] = g.box;
  const partboxes = [...g.resistors.map((r) => [r.name, [r.x, r.y, r.w, r.h]]),
    ...devices.map((d) => [d.name, boxof(d.edges.map((e) => e[0]))]),
    ...g.terminals.map((t) => [t.name + "'s terminal", [t.x - t.r, t.y - t.r, 2 * t.r, 2 * t.r]]),
    ...g.grounds.map((lines) => ["ground", boxof(lines.flatMap((l) => [[l[0], l[1]], [l[2], l[3]]]))]),
    ...g.dots.map(([x, y, r]) => ["a dot", [x - r, y - r, 2 * r, 2 * r]])];
  g.texts.forEach((t, i) => {
    const [x, y, w, h] = t.box;
    if (x < bx || y < by || x + w > bx + bw || y + h > by + bh) fault(`"${t.text}" lies outside the drawing`);
    g.texts.slice(i + 1).forEach((o) => { if (overlap(t.box, o.box)) fault(`"${t.text}" overlaps "${o.text}"`); });
    for (const [name, box] of partboxes) {
      if (t.cls === "pin" && name === t.of) continue;
      if (overlap(t.box, grow(box, stroke))) fault(`"${t.text}" overlaps ${name}`);
    }
    if (t.cls === "pin") {
      const d = devices.find((x) => x.name === t.of);
      if (!d || !inside(center(t.box), d.edges)) fault(`pin label "${t.text}" lies outside its part`);
    }
    const area = grow(t.box, stroke);
    if (g.wires.some((wire) => segmentsof(wire).some((s) => crosses(s, area)))) fault(`"${t.text}" overlaps a wire`);
    if (t.px < minpx) fault(`"${t.text}" is ${t.px.toFixed(1)} px high, under ${minpx} px`);
  });
  return faults;
}
