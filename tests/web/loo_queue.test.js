// The page's leave-one-out queue on its own, in Node: fake workers and a fake
// session stand in for the module, so the order of the jobs it posts can be
// checked where a browser would make it a matter of timing.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const vm = require("node:vm");

const LOO = fs.readFileSync(path.join(__dirname, "../../web/loo.js"), "utf8");

// A job as the session hands it out: its text is the module's business.
function job(number, methods) {
  return { text: `job ${number}`, number, methods };
}

// loo.js with two fake workers; session.jobs are what takeLooJob hands out,
// session.taken the replies handed back.
function loaded() {
  const posted = [[], []];
  const session = {
    jobs: [],
    taken: [],
    takeLooJob() {
      return this.jobs.shift() || null;
    },
    takeLooCells(cells) {
      this.taken.push(cells);
      return true;
    },
  };
  let workerMessage = null;
  const ran = []; // what the page computed itself
  const context = {
    Workers: {
      start: (id, count, receive) => {
        workerMessage = receive;
        return posted.map((list) => ({ postMessage: (m) => list.push(m), terminate() {} }));
      },
    },
    Module: {
      looReply: (text, method) => {
        ran.push([text, method]);
        return `cells of ${method} here`;
      },
    },
    setTimeout,
  };
  vm.createContext(context);
  vm.runInContext(`${LOO}\nthis.Loo = Loo;`, context);
  const said = [];
  context.Loo.start(session, { arrived: () => {}, say: (text) => said.push(text) });
  // The messages as this realm's objects, for deepEqual.
  const jobsOf = (list) => JSON.parse(JSON.stringify(list.filter((m) => m.job !== null)));
  return { Loo: context.Loo, session, posted, jobsOf, reply: (m) => workerMessage(m), said, ran };
}

test("the newest job goes out when a drag ends, not one that waited during it", () => {
  const { Loo, session, posted, jobsOf } = loaded();
  Loo.hold(true);
  session.jobs.push(job(1, 2));
  Loo.pump(); // taken while held: it waits
  assert.deepEqual(posted.map(jobsOf), [[], []]);
  session.jobs.push(job(2, 2)); // the drag's last edit, not yet pumped
  Loo.hold(false);
  for (const list of posted) {
    const jobs = jobsOf(list);
    assert.equal(jobs.length, 1);
    assert.equal(jobs[0].number, 2);
    assert.equal(jobs[0].job, "job 2");
  }
});

test("a job that waited during a drag goes out when it ends, its methods shared", () => {
  const { Loo, session, posted, jobsOf } = loaded();
  Loo.hold(true);
  session.jobs.push(job(1, 3));
  Loo.pump();
  Loo.hold(false);
  assert.deepEqual(posted.map((list) => jobsOf(list).map((j) => j.methods)), [[[0, 2]], [[1]]]);
  // Holding again stops both workers after the method they are on.
  Loo.hold(true);
  assert.ok(posted.every((list) => list[list.length - 1].job === null));
});

test("after a drag without a new job the methods not yet back go out again", () => {
  const { Loo, session, posted, jobsOf, reply } = loaded();
  session.jobs.push(job(4, 4));
  Loo.pump();
  reply({ number: 4, method: 0, cells: "cells of 0" });
  reply({ number: 3, method: 1, cells: "an older job's" }); // not this job's method 1
  Loo.hold(true);
  Loo.hold(false);
  assert.deepEqual(session.taken, ["cells of 0", "an older job's"]);
  const last = posted.map((list) => jobsOf(list).at(-1));
  assert.deepEqual(last.map((m) => [m.number, m.methods]), [[4, [1, 3]], [4, [2]]]);
});

test("workers that fail say so, and the page computes the methods not yet back", async () => {
  const { Loo, session, reply, said, ran } = loaded();
  session.jobs.push(job(5, 3));
  Loo.pump();
  reply({ number: 5, method: 1, cells: "cells of 1" });
  reply({ error: "The leave-one-out worker stopped: out of memory" });
  assert.deepEqual(said, ["The leave-one-out worker stopped: out of memory"]);
  await new Promise((resolve) => setTimeout(resolve, 50));
  assert.deepEqual(ran, [["job 5", 0], ["job 5", 2]]);
  assert.deepEqual(session.taken, ["cells of 1", "cells of 0 here", "cells of 2 here"]);
});
