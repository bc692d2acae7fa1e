// The score table's rows for the page: the session's score jobs go to Web
// Workers, each with its own instance of the module, the rows shared out
// between them, and a small share kept for the page, by what they cost (the
// module decides the parts); the rows come back to the session, which stays
// the one owner of the table. Until the workers are ready, or if they cannot
// start, the session scores its rows itself.
"use strict";

const Scoring = (() => {
  // One core stays the page's, which scores the rows the plot draws, draws
  // them and scores its share: on two cores one worker, otherwise two. (On
  // two cores a second worker only takes turns with the page and the
  // painting.)
  const WORKERS = Math.min(2, Math.max(1, (navigator.hardwareConcurrency || 2) - 1));

  const sc = {
    session: null,
    arrived: null, // called after rows were handed to the session
    workers: [],
    ready: 0,
  };

  function start(session, arrived) {
    sc.session = session;
    sc.arrived = arrived;
    sc.workers = Workers.start("score-worker", WORKERS, receive, stop);
  }

  // Posts the workers' parts of the job the session waits for, if any. The
  // session may call this while it takes an edit, so the page's share is
  // scored once the code that made the edit is done.
  function pump() {
    if (!sc.session || sc.ready < WORKERS) {
      return;
    }
    const parts = sc.session.takeScoreParts(WORKERS);
    if (parts.length === 0) {
      return;
    }
    sc.workers.forEach((worker, i) => {
      if (parts[i]) {
        worker.postMessage({ job: parts[i] });
      }
    });
    queueMicrotask(scoreHere);
  }

  // The page's share of the newest job, if it has not been scored yet. With
  // rows still to come from the workers, their arrival draws these.
  function scoreHere() {
    if (sc.session.scoreHere() && sc.session.tableReady) {
      sc.arrived();
    }
  }

  function receive(message) {
    if (message.ready) {
      sc.ready += 1;
      if (sc.ready === WORKERS && sc.session) {
        sc.session.onScoreJob(pump);
        sc.session.scoreElsewhere(true);
      }
      return;
    }
    if (message.error) {
      stop();
      return;
    }
    if (message.rows && sc.session.takeRows(message.rows)) {
      sc.arrived();
    }
  }

  // The workers are gone: the session scores its rows itself again.
  function stop() {
    sc.workers.forEach((worker) => worker.terminate());
    sc.workers = [];
    sc.ready = 0;
    if (sc.session) {
      sc.session.scoreElsewhere(false);
      sc.arrived();
    }
  }

  return { start, pump };
})();
