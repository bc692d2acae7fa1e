// The explorer's files and links: setups opened from a file and saved as
// one, the table, the curves and the plot exported, and the address, which
// carries the setup (#explore=SETUP) and follows every edit in place; while
// a lesson plays it carries the lesson instead (#lesson=LESSON).
"use strict";

const Files = (() => {
  // Browsers allow a page only so many rewrites of its address in a while:
  // during a drag the address follows at most this often (milliseconds).
  const ADDRESS_EVERY = 250;

  const files = {
    host: null, // the explorer: its session, view, messages and plot
    session: null,
    waitingTable: false, // Export Table waits for leave-one-out
    shownLink: null,
    lessonLink: null, // the lesson's part of the address while one plays
    addressAt: -Infinity,
    addressTimer: 0,
  };

  // host: session, view(), open(text, name), refresh(), say(text),
  // alert(text), fit(), visible(), and the plot's svgText(scene, points)
  // and pngBlob(scene, points).
  function init(host) {
    files.host = host;
    files.session = host.session;
    const on = (id, what) => Util.element(id).addEventListener("click", what);
    on("ex-open", openSetup);
    on("ex-save", saveSetup);
    on("ex-export-table", exportTable);
    on("ex-export-curves", exportCurves);
    on("ex-export-plot", togglePlotFormats);
    on("ex-export-png", () => exportPlot("png"));
    on("ex-export-svg", () => exportPlot("svg"));
    on("ex-copy-link", copyLink);
    Util.element("ex-file").addEventListener("change", fileChosen);
    Util.element("ex-plot-formats").addEventListener("keydown", (event) => {
      if (event.key === "Escape") {
        closePlotFormats();
        Util.element("ex-export-plot").focus();
      }
    });
  }

  function download(name, data, type) {
    const blob = data instanceof Blob ? data : new Blob([data], { type });
    const url = URL.createObjectURL(blob);
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    link.hidden = true;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  // --- Setups.

  // With unsaved changes, asks first as the desktop does: true to go on.
  function mayDropChanges() {
    if (!files.host.view().modified) {
      return Promise.resolve(true);
    }
    const dialog = Util.element("ex-unsaved");
    return new Promise((resolve) => {
      dialog.addEventListener("close", () => {
        if (dialog.returnValue === "save") {
          saveSetup();
          resolve(true);
        } else {
          resolve(dialog.returnValue === "discard");
        }
      }, { once: true });
      dialog.returnValue = "cancel";
      dialog.showModal();
    });
  }

  async function openSetup() {
    if (await mayDropChanges()) {
      const input = Util.element("ex-file");
      input.value = "";
      input.click();
    }
  }

  // The file chosen in the picker with the given id, at most 1 MB: {name,
  // text}, or {name, error} for a file that is not UTF-8 text; or null after
  // saying why it cannot be read. what names the kind of file. A file that is
  // not UTF-8 goes to the reader as its bytes (problemsOf), which says where
  // it fails as the desktop does: the browser would put a replacement
  // character in its place and read on.
  async function chosenText(inputId, what, problemsOf) {
    const file = Util.element(inputId).files[0];
    if (!file) {
      return null;
    }
    if (file.size > Module.largestFile) {
      files.host.alert(Module.tooLargeText(file.name, what));
      return null;
    }
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      files.host.alert(`${file.name}: cannot be read (${error.message})`);
      return null;
    }
    try {
      return { name: file.name, text: new TextDecoder("utf-8", { fatal: true }).decode(bytes) };
    } catch (error) {
      return { name: file.name, error: problemsOf(bytes) || "the file is not UTF-8 text" };
    }
  }

  async function fileChosen() {
    const chosen = await chosenText("ex-file", "a setup file", (bytes) => Module.setupError(bytes));
    if (!chosen) {
      return;
    }
    const error = chosen.error || files.host.open(chosen.text, chosen.name);
    if (error) {
      files.host.alert(`${chosen.name}: ${error}`);
      return;
    }
    files.host.say(`Opened ${chosen.name}.`);
  }

  function saveSetup() {
    download("setup.json", files.session.setupText(), "application/json");
    files.session.markSaved();
    files.host.refresh();
    files.host.say("Saved setup.json.");
  }

  // --- Exports.

  function exportTable() {
    if (files.host.view().looReady) {
      writeTable();
    } else if (!files.waitingTable) {
      files.waitingTable = true;
      files.host.say("Waiting for the leave-one-out column\u2026 The table is exported when it is ready.");
    }
  }

  function writeTable() {
    files.waitingTable = false;
    download("scores.csv", files.session.scoresCsv(), "text/csv");
    files.host.say("Exported the table to scores.csv.");
  }

  function exportCurves() {
    download("curves.csv", files.session.curvesCsv(), "text/csv");
    let done = "Exported the curves to curves.csv.";
    for (const fault of files.session.curvesFaults().split("\n")) {
      if (fault) {
        done += ` ${fault} Its columns are empty.`;
      }
    }
    files.host.say(done);
  }

  function togglePlotFormats() {
    const list = Util.element("ex-plot-formats");
    if (list.hidden) {
      list.hidden = false;
      Util.element("ex-export-plot").setAttribute("aria-expanded", "true");
      Util.element("ex-export-png").focus();
    } else {
      closePlotFormats();
    }
  }

  function closePlotFormats() {
    Util.element("ex-plot-formats").hidden = true;
    Util.element("ex-export-plot").setAttribute("aria-expanded", "false");
  }

  async function exportPlot(format) {
    closePlotFormats();
    Util.element("ex-export-plot").focus();
    const scene = JSON.parse(files.session.scene(files.host.fit()));
    const points = files.session.points();
    try {
      if (format === "svg") {
        download("plot.svg", files.host.svgText(scene, points), "image/svg+xml");
      } else {
        download("plot.png", await files.host.pngBlob(scene, points));
      }
      files.host.say(`Exported the plot to plot.${format}.`);
    } catch (error) {
      files.host.alert(`plot.${format}: ${error.message}`);
    }
  }

  // After every change: a table waiting for leave-one-out is written once
  // the column is complete; the address follows the setup.
  function afterChange(view) {
    if (files.waitingTable && view.looReady) {
      writeTable();
    }
    followAddress();
  }

  // --- Links.

  function address() {
    if (files.lessonLink !== null) {
      return Util.LESSON + "=" + files.lessonLink;
    }
    return Util.EXPLORE + "=" + encodeURIComponent(files.session.linkText());
  }

  // What the address shows: the lesson's link (percent-encoded, so never
  // "{...}"), or the setup's.
  function shownKey() {
    return files.lessonLink !== null ? files.lessonLink : files.session.linkText();
  }

  // The address is a link to the lesson (its part after "#lesson=") while
  // one plays; null: to the setup again.
  function showLesson(part) {
    files.lessonLink = part;
    Util.element("ex-link-row").hidden = true;
    Util.element("ex-link-label").textContent = part === null ? "Link to this setup" : "Link to this lesson";
    Util.element("ex-copy-link").setAttribute("aria-description",
      `Copy a link that opens this ${part === null ? "setup" : "lesson"}`);
    writeAddress();
  }

  function followAddress() {
    if (!files.host.visible()) {
      return;
    }
    const link = shownKey();
    if (link === files.shownLink || files.addressTimer) {
      return;
    }
    const wait = files.addressAt + ADDRESS_EVERY - performance.now();
    if (wait <= 0) {
      writeAddress();
    } else {
      files.addressTimer = setTimeout(writeAddress, wait);
    }
  }

  function writeAddress() {
    clearTimeout(files.addressTimer);
    files.addressTimer = 0;
    if (!files.host.visible()) {
      return;
    }
    files.shownLink = shownKey();
    files.addressAt = performance.now();
    history.replaceState(history.state, "", location.pathname + location.search + address());
  }

  // The setup a link's part after "#explore=" carries: {text} or {error}.
  function linkSetup(part) {
    try {
      const text = decodeURIComponent(part);
      if (text.length > Module.largestFile) {
        return { error: Module.tooLargeText("the link's setup", "a setup") };
      }
      return { text };
    } catch (error) {
      return { error: "the link's setup is not properly encoded (a % not followed by two hexadecimal digits)" };
    }
  }

  async function copyLink() {
    writeAddress();
    const url = location.href;
    const what = files.lessonLink === null ? "setup" : "lesson";
    const row = Util.element("ex-link-row");
    const field = Util.element("ex-link");
    field.value = url;
    try {
      await navigator.clipboard.writeText(url);
      row.hidden = true;
      files.host.say(`Copied the link to this ${what}.`);
      return;
    } catch (error) {
      // Without the clipboard: the link in a field, selected for copying.
    }
    row.hidden = false;
    field.focus();
    field.select();
    let copied = false;
    try {
      copied = document.execCommand("copy");
    } catch (error) {
      copied = false;
    }
    files.host.say(copied ? `Copied the link to this ${what}.`
      : `The link to this ${what} is in the field below: copy it from there.`);
  }

  return { init, afterChange, address, linkSetup, writeAddress, showLesson, mayDropChanges, chosenText };
})();
