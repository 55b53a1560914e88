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
  function values(r) {
    if (r.stock) return String(r.stock).split(",").length;
    const per = r.series === "mix" ? 121 : Number(r.series.slice(1));
    return per * (Number(r.high ?? 6) - Number(r.low ?? 2)) + 1;
  }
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
    self.onmessage = (e) => {
      const { id, job } = e.data;
      const done = [];
      job.forEach((r, at) => {
        self.postMessage({ id, progress: at });
        done.push(core.design(r));
      });
      self.postMessage({ id, done });
    };
  }

  let runner = null;
  let asked = null; // the job in progress: { job, says, done }
  let timer = 0;

  // The line above the rows: what the worker is doing, or that it was
  // stopped, with its button (act.current); hidden otherwise.
  const act = { current: () => {} };
  function line(text, button) {
    let p = $("circuit-work");
    if (!p) {
      p = el("p", { id: "circuit-work", role: "status" });
      p.append(el("span"), el("button", { type: "button" }));
      p.lastChild.addEventListener("click", () => act.current());
      $("circuit-table").before(p);
    }
    p.hidden = !text;
    p.firstChild.textContent = text;
    p.lastChild.textContent = button;
  }

  // Asks the worker for job (design requests), says says(at) while it
  // works on its at-th, and hands the designs to done; a job still in
  // progress is stopped first, its answer never handed on. The button
  // stops the job, and then asks it again. Unless now, the line shows
  // only once the job has taken a quarter of a second, so that a short
  // one does not move the rows.
  function ask(job, says, done, now) {
    runner ??= valfitworker.runner({ createValfit, valfitcoremake }, main, {
      progress: (at) => {
        asked.at = at;
        if (asked.shown) line(asked.says(at) + "\u2026 ", "Stop");
      },
      done: (d) => {
        line("");
        asked.done(d);
      },
      fail: (message) => line("The search stopped: " + message + ". ", "Search again"),
    });
    asked = { job, says, done, at: 0, shown: now };
    clearTimeout(timer);
    if (!now) timer = setTimeout(() => {
      asked.shown = true;
      if (runner.busy()) line(asked.says(asked.at) + "\u2026 ", "Stop");
    }, 250);
    act.current = () => {
      if (runner.busy()) {
        runner.stop();
        line(says(-1), "Search again");
      }
      else ask(job, says, done, true);
    };
    runner.ask(job);
    if (now) line(says(0) + "\u2026 ", "Stop");
  }

  // Stops the job in progress, if any, and hides its line.
  function quiet() {
    clearTimeout(timer);
    if (runner?.busy()) runner.stop();
    if ($("circuit-work")) line("");
  }

  return { long, values, ask, quiet };
})();
