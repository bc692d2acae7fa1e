// Leave-one-out for the page: the session's jobs go to two Web Workers, each
// with its own instance of the module (built from the module's inline
// script, so that the file holds it once), every other method of a job to
// each, by its index; the cells come back to the session as they arrive.
// While a station is dragged, jobs wait: each frame would replace the last
// one anyway, and the cores are the drag's. Without workers the jobs run
// here, one method per task.
"use strict";

const Loo = (() => {
  const WORKERS = 2;

  const loo = {
    session: null,
    arrived: null, // called after cells were handed to the session
    say: null, // tells the user something
    workers: [],
    id: 0,
    held: false,
    waiting: null, // a job taken while held
    job: null, // the job out: {text, number, methods} as the session handed it out
    remaining: new Set(), // the indices of its methods whose cells are not back
    local: null, // {id, job, methods} when run here
  };

  // callbacks: arrived() after cells were handed to the session, say(text)
  // to tell the user something.
  function start(session, callbacks) {
    loo.session = session;
    loo.arrived = callbacks.arrived;
    loo.say = callbacks.say;
    loo.workers = Workers.start("loo-worker", WORKERS, receive, () =>
      runHere("The leave-one-out workers could not start: leave-one-out runs on the page instead."));
    pump();
  }

  // Posts the job the session waits for, if any; it replaces the one before.
  function pump() {
    if (!loo.session) {
      return;
    }
    const job = loo.session.takeLooJob();
    if (!job) {
      return;
    }
    if (loo.held) {
      loo.waiting = job;
    } else {
      post(job, [...Array(job.methods).keys()]);
    }
  }

  // The job's methods (indices), dealt out in turn to the workers.
  function post(job, methods) {
    loo.id += 1;
    loo.job = job;
    loo.remaining = new Set(methods);
    if (loo.workers.length === 0) {
      runLocally(loo.id, job, methods);
      return;
    }
    const shares = loo.workers.map(() => []);
    methods.forEach((method, i) => shares[i % shares.length].push(method));
    loo.workers.forEach((worker, i) => {
      worker.postMessage({ id: loo.id, job: job.text, number: job.number, methods: shares[i] });
    });
  }

  // While held, the workers stop after the method they are on, and a job
  // waits; released, the newest job goes out, or what is left of the last.
  function hold(on) {
    if (on === loo.held) {
      return;
    }
    loo.held = on;
    if (on) {
      loo.id += 1;
      loo.workers.forEach((worker) => worker.postMessage({ id: loo.id, job: null }));
      loo.local = null;
      return;
    }
    // The session's newest job, else the one that waited, else the rest.
    const newest = loo.session ? loo.session.takeLooJob() : null;
    const waiting = newest || loo.waiting;
    loo.waiting = null;
    if (waiting) {
      post(waiting, [...Array(waiting.methods).keys()]);
    } else if (loo.remaining.size > 0) {
      post(loo.job, [...loo.remaining]);
    }
  }

  function receive(message) {
    if (message.error) {
      runHere(message.error);
      return;
    }
    if (!message.cells) {
      return;
    }
    if (loo.job && message.number === loo.job.number) {
      loo.remaining.delete(message.method);
    }
    if (loo.session.takeLooCells(message.cells)) {
      loo.arrived();
    }
  }

  function runHere(why) {
    if (loo.workers.length === 0) {
      return;
    }
    loo.workers.forEach((worker) => worker.terminate());
    loo.workers = [];
    loo.say(why);
    if (loo.remaining.size > 0 && !loo.held) {
      runLocally(loo.id, loo.job, [...loo.remaining]);
    }
  }

  function runLocally(id, job, methods) {
    loo.local = { id, job, methods };
    setTimeout(localStep, 0);
  }

  function localStep() {
    const local = loo.local;
    if (!local || local.id !== loo.id || local.methods.length === 0) {
      return;
    }
    const method = local.methods.shift();
    receive({ number: local.job.number, method, cells: Module.looReply(local.job.text, method) });
    setTimeout(localStep, 0);
  }

  return { start, pump, hold };
})();
