// The circuits' long searches, off the page's main thread: a search of
// three parts over many values runs in a worker, its progress shown
// above the rows with a button to stop it; a newer question stops it and
// asks again, so that an older answer never shows.
"use strict";

var valfitcircuitwork = (function () {
  /* global valfitdom, valfitworker, createValfit, valfitcoremake */
  const { $, el } = valfitdom;

  // The values a request's set holds, at most: a stock's count, or its
  // series' per decade (E24 24, the mix E24's and E96's and 5.00) over
  // its decades, the top one's first value too.
  const values = (r) => r.stock ? String(r.stock).split(",").length
    : (r.series === "mix" ? 121 : Number(r.series.slice(1))) * ((r.high ?? 6) - (r.low ?? 2)) + 1;
  // A search of three parts sorts every leg of two values, n² of them
  // for n values; up to 150 values (22,500 legs, E24 over five decades)
  // it takes a few milliseconds in the page's core (bench/web) and runs
  // where it is asked; over more (E96 from 100 Ω to 1 MΩ has 385 values,
  // about 17 ms; E192 769, about 70 ms) it runs in the worker. A search
  // of pairs is quick over any set and always runs where it is asked.
  const long = (r) => r.third === "1" && values(r) > 150;

  // The worker: a core of its own, each request of a job designed in
  // turn, its place in the job said before it starts.
  function main(self) {
    const core = valfitcoremake();
    core.load(createValfit);
    self.onmessage = ({ data: { id, job } }) => self.postMessage({ id, done: job.map((r, progress) => {
      self.postMessage({ id, progress });
      return core.design(r);
    }) });
  }

  // The job asked last, { requests, says, done, at, shown }: says(at) is
  // what the worker does at its at-th request (at -1: that it was
  // stopped), done takes the designs.
  let runner, job, timer;

  // The line above the rows: what the worker is doing, or that it was
  // stopped, with its button; hidden otherwise.
  function line(text, button) {
    let p = $("circuit-work");
    if (!p) {
      p = el("p", { id: "circuit-work", role: "status" });
      p.append(el("span"), el("button", { type: "button" }));
      p.lastChild.onclick = () => runner.busy() ? (runner.stop(), line(job.says(-1), "Search again")) : ask(job, true);
      $("circuit-table").before(p);
    }
    p.hidden = !text;
    p.firstChild.textContent = text;
    p.lastChild.textContent = button;
  }
  const say = () => job.shown && runner.busy() && line(job.says(job.at) + "\u2026 ", "Stop");

  // Asks the worker for a job, a job still in progress stopped first, its
  // answer never handed on; the button stops it, and then asks it again.
  // Unless now, the line shows only once the job has taken a quarter of a
  // second, so that a short one does not move the rows.
  function ask(asked, now) {
    runner ??= valfitworker.runner({ createValfit, valfitcoremake }, main, {
      progress: (at) => say(job.at = at),
      done: (d) => {
        line("");
        job.done(d);
      },
      fail: (m) => line("Stopped: " + m + ". ", "Search again"),
    });
    quiet();
    job = { ...asked, at: 0, shown: now };
    runner.ask(job.requests);
    if (now) say();
    else timer = setTimeout(() => say(job.shown = true), 250);
  }

  // Stops the job in progress, if any, and hides its line.
  function quiet() {
    clearTimeout(timer);
    if (runner?.busy()) runner.stop();
    if ($("circuit-work")) line("");
  }

  return { long, values, ask, quiet };
})();
