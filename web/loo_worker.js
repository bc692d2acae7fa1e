// A leave-one-out worker, started from a Blob of this script followed by the
// module's script: its own instance of the module computes the methods of
// the jobs the page posts (their indices in the job), one at a time. Between
// two methods it lets the page's messages in, so that a newer job (or none)
// stops the rest of an older one. Each method's cells go back under the
// job's number with the method's index.
"use strict";

var Module = {
  onRuntimeInitialized: function () {
    looWorker.ready = true;
    looWorker.schedule();
  },
  onAbort: function (what) {
    self.postMessage({ error: "The leave-one-out worker stopped: " + what });
  },
};

const looWorker = {
  ready: false,
  job: null, // {id, text, number, methods, done}
  scheduled: false,
  channel: new MessageChannel(),

  take(message) {
    if (message.job === null) {
      this.job = null;
      return;
    }
    this.job = { id: message.id, text: message.job, number: message.number, methods: message.methods, done: 0 };
    this.schedule();
  },

  schedule() {
    if (!this.scheduled) {
      this.scheduled = true;
      this.channel.port2.postMessage(null);
    }
  },

  next() {
    this.scheduled = false;
    const job = this.job;
    if (!this.ready || !job) {
      return;
    }
    if (job.done >= job.methods.length) {
      this.job = null;
      return;
    }
    const method = job.methods[job.done];
    job.done += 1;
    const cells = Module.looReply(job.text, method);
    self.postMessage({ id: job.id, number: job.number, method, cells });
    this.schedule();
  },
};

looWorker.channel.port1.onmessage = () => looWorker.next();
self.onmessage = (event) => looWorker.take(event.data);
