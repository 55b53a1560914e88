// Long work off the page's main thread, one job at a time, in a worker
// made from a blob of the page's own scripts' source: a worker made from
// a file is refused where the page is opened from disk, and the source is
// already in the page, so it costs no bytes more.
"use strict";

var valfitworker = (function () {
  // A worker that runs main(self) after each of sources ({ name: function
  // }) is bound to its name. Its own scripts are the page's, so they run
  // under its Content-Security-Policy (worker-src blob:).
  function make(sources, main) {
    // The core's loader looks for the address of the script it came
    // from; a blob's worker has none.
    const text = ['"use strict";var _scriptDir;'];
    for (const [name, f] of Object.entries(sources)) text.push(`var ${name}=${f};`);
    text.push(`(${main})(self);`);
    const url = URL.createObjectURL(new Blob([text.join("\n")], { type: "text/javascript" }));
    const w = new Worker(url);
    return { w, url };
  }

  // One job at a time: ask(job) posts job to a worker running
  // main(self) over sources; a job still running is stopped first, its
  // worker ended and another made, since a worker cannot be interrupted
  // and its answer would be to an older question. The worker answers a
  // message { id, job } with any number of { id, progress } and then
  // one { id, done } or { id, fail }; on.progress(progress),
  // on.done(done) and on.fail(message) hear those of the newest job only.
  // stop() ends the job in progress, and busy() says whether there is one.
  function runner(sources, main, on) {
    let worker = null;
    let id = 0;
    let busy = false;
    function end() {
      if (worker) {
        worker.w.terminate();
        URL.revokeObjectURL(worker.url);
      }
      worker = null;
      busy = false;
    }
    function heard(e) {
      const d = e.data;
      if (!busy || d.id !== id) return;
      if ("progress" in d) return on.progress?.(d.progress);
      busy = false;
      if ("done" in d) on.done(d.done);
      else on.fail(String(d.fail));
    }
    function ask(job) {
      if (busy) end();
      if (!worker) {
        worker = make(sources, main);
        worker.w.onmessage = heard;
        worker.w.onerror = (e) => {
          e.preventDefault();
          const was = busy;
          end();
          if (was) on.fail(e.message || "the worker stopped");
        };
      }
      busy = true;
      worker.w.postMessage({ id: ++id, job });
    }
    return { ask, stop: end, busy: () => busy };
  }

  return { make, runner };
})();
