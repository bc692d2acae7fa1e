// The page's start and its two views: the tour, and the explorer, which the
// address opens with #explore (on the default setup), #explore=SETUP (a
// link that carries a setup) or #lesson=LESSON (a link that plays a lesson
// in it). Going from one to the other is a step in the browser's history;
// edits in the explorer only rewrite the address.
"use strict";

var Module = {
  onRuntimeInitialized: function () {
    try {
      App.start();
    } catch (error) {
      App.startFailed(error);
    }
  },
  onAbort: function () {
    App.showNotice("This browser cannot run the tour: it needs WebAssembly with exceptions.");
  },
};

const App = (() => {
  const { element, EXPLORE, LESSON } = Util;

  let view = null; // "tour" or "explorer", once started

  function wantsExplorer(hash) {
    return hash === EXPLORE || hash.startsWith(EXPLORE + "=") || hash.startsWith(LESSON + "=");
  }

  function showNotice(text) {
    const loading = element("loading");
    loading.textContent = text;
    loading.hidden = false;
    element("Form1").hidden = true;
    element("tour-bar").hidden = true;
    element("explorer").hidden = true;
  }

  // A fault before the first screen is shown instead of an empty page.
  function startFailed(error) {
    showNotice(`The page could not start: ${error && error.message ? error.message : String(error)}`);
    throw error;
  }

  function start() {
    performance.mark("module-ready");
    element("loading").hidden = true;
    element("explore-button").addEventListener("click", () => go("explorer"));
    element("ended-explore").addEventListener("click", () => go("explorer"));
    element("ex-open-tour").addEventListener("click", () => go("tour"));
    // The lesson player over the explorer's session, its files and links.
    Lessons.init({
      session: Explorer.session,
      view: Explorer.view,
      refresh: Explorer.refresh,
      onRender: Explorer.onRender,
      forgetFile: Explorer.forgetFile,
      say: Explorer.say,
      alert: Explorer.alert,
      showLesson: Files.showLesson,
      mayDropChanges: Files.mayDropChanges,
      chosenText: Files.chosenText,
      openExplorer: () => go("explorer"),
    });
    window.addEventListener("popstate", route);
    window.addEventListener("hashchange", route);
    route();
  }

  // Shows the view the address asks for.
  function route() {
    const hash = location.hash;
    if (wantsExplorer(hash)) {
      if (view !== "explorer") {
        Tour.hide();
      }
      view = "explorer";
      document.documentElement.dataset.view = view;
      if (hash.startsWith(LESSON + "=")) {
        const first = Explorer.session() === null;
        Explorer.show("");
        Lessons.openLink(hash.slice(LESSON.length + 1), first);
      } else if (Explorer.show(hash.slice(EXPLORE.length + 1))) {
        Lessons.close(); // a link to another setup leaves the lesson
      }
    } else {
      if (view === "explorer") {
        Explorer.hide();
      }
      view = "tour";
      document.documentElement.dataset.view = view;
      Tour.show();
    }
  }

  function go(target) {
    const plain = location.pathname + location.search;
    history.pushState(null, "", target === "explorer" ? plain + Explorer.address() : plain);
    route();
  }

  // What the loading notice says while the module starts.
  if (wantsExplorer(location.hash)) {
    element("loading").textContent = location.hash.startsWith(LESSON + "=") ? "Loading the lesson\u2026"
      : "Loading the explorer\u2026";
  }

  return { showNotice, start, startFailed };
})();
