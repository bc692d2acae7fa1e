// Which of the page's scripts name which, read from their text in Node: the
// two that wire the page together (app.js, explorer.js) hand the others what
// they call, and the others name only the shared helpers (Util) and the
// WebAssembly module. Every script is inlined into the page, Util first.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");

const WEB = path.join(__dirname, "../../web");

// The page's modules each script may name, besides itself and Module.
const ALLOWED = {
  "util.js": [],
  "app.js": ["Util", "Tour", "Explorer", "Lessons", "Files"],
  "explorer.js": ["Util", "PlotDraw", "PlotGestures", "Table", "Files", "Loo", "Scoring"],
  "tour.js": ["Util"],
  "plot_draw.js": ["Util"],
  "plot_gestures.js": [],
  "table.js": ["Util"],
  "files.js": ["Util"],
  "lessons.js": ["Util"],
  "workers.js": [],
  "loo.js": ["Workers"],
  "scoring.js": ["Workers"],
  "loo_worker.js": [],
  "score_worker.js": [],
};

const scripts = fs.readdirSync(WEB).filter((name) => name.endsWith(".js")).sort();
const read = (name) => fs.readFileSync(path.join(WEB, name), "utf8");

// The code without its comments and the text of its strings; a template's
// ${...} parts stay, being code.
function code(text) {
  return text.replace(/\/\/[^\n]*|\/\*[\s\S]*?\*\/|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*'|`(?:\\.|[^`\\])*`/g,
    (token) => (token.startsWith("`") ? (token.match(/\$\{[^}]*\}/g) || []).join(" ") : " "));
}

// The page's modules: the capitalised names the scripts define at their top.
const modules = new Map();
for (const name of scripts) {
  for (const [, global] of read(name).matchAll(/^(?:const|let|var) ([A-Z]\w*) = /gm)) {
    if (global !== "Module") {
      modules.set(global, name);
    }
  }
}

function named(text, own) {
  const body = code(text);
  return [...modules.keys()].filter((global) => global !== own && new RegExp(`\\b${global}\\b`).test(body));
}

test("a name counts in code and in a template's ${...}, not in a comment or a string", () => {
  const sample = '// Explorer.say()\nconst a = "Explorer.view";\nFiles.say(`at ${Table.x} in Explorer`);';
  assert.deepEqual(named(sample, null).sort(), ["Files", "Table"]);
});

test("each script names only the modules it may, and only the wiring names Explorer", () => {
  assert.deepEqual(scripts, Object.keys(ALLOWED).sort(), "every script is listed with what it may name");
  const wrong = [];
  for (const name of scripts) {
    const own = [...modules].filter(([, file]) => file === name).map(([global]) => global)[0];
    for (const global of named(read(name), own)) {
      if (!ALLOWED[name].includes(global)) {
        wrong.push(`${name} names ${global}`);
      }
    }
  }
  assert.deepEqual(wrong, []);
  assert.ok(modules.has("Explorer") && modules.has("Util"));
});

test("the page inlines every script once, Util before the others", () => {
  const html = fs.readFileSync(path.join(WEB, "page.html"), "utf8");
  const inlined = [...html.matchAll(/@SCRIPT ([a-z_]+\.js)@/g)].map(([, name]) => name);
  assert.deepEqual([...inlined].sort(), scripts);
  assert.equal(inlined[0], "util.js");
});
