// The score table: every row of the session's table with its RMS, maximum
// and leave-one-out errors as the session's view writes them (in the
// browser's decimal separator), in the tour's order or
// sorted by the column whose header was clicked last (a click sorts
// ascending, the next descending, the third brings the tour's order back).
// A row of a tour method chooses it; the chosen and the compared rows are
// marked. A method that cannot run says why in plain words; the exact fault
// is the cell's title.
"use strict";

const Table = (() => {
  const table = {
    body: null,
    heads: [],
    sort: { column: null, ascending: true }, // null: the tour's order
    rows: null, // the session's view of the table's rows
    host: null,
    titlesShown: true, // whether the cells' titles show table.rows
  };

  function init(host) {
    table.host = host;
    table.body = document.getElementById("ex-rows");
    table.heads = Array.from(document.querySelectorAll("#ex-table thead th"));
    table.heads.forEach((head, column) => {
      head.querySelector("button").addEventListener("click", () => sortBy(column));
    });
    table.body.addEventListener("click", (event) => {
      const tr = event.target.closest("tr");
      if (!tr || !table.rows) {
        return;
      }
      const r = table.rows[Number(tr.dataset.row)];
      if (r && r.tourValues) {
        host.choose(r.entry);
      }
    });
    showSort();
  }

  function sortBy(column) {
    const sort = table.sort;
    if (sort.column !== column) {
      sort.column = column;
      sort.ascending = true;
    } else if (sort.ascending) {
      sort.ascending = false;
    } else {
      sort.column = null;
    }
    showSort();
    if (table.rows) {
      show(table.rows, table.titlesShown);
    }
  }

  function showSort() {
    table.heads.forEach((head, column) => {
      if (column === table.sort.column) {
        head.setAttribute("aria-sort", table.sort.ascending ? "ascending" : "descending");
      } else {
        head.removeAttribute("aria-sort");
      }
    });
  }

  // What a column sorts by: the methods' names, the numbers, and a row
  // without a number last.
  function sortKey(r, column) {
    if (column === 0) {
      return r.label;
    }
    const key = r.sortKeys[column - 1];
    return key === null ? Infinity : key;
  }

  function order(rows) {
    const { column, ascending } = table.sort;
    if (column === null) {
      return rows.map((r, row) => row);
    }
    const keys = rows.map((r) => sortKey(r, column));
    const compare = column === 0 ? (a, b) => a.localeCompare(b, undefined, { sensitivity: "base" })
      : (a, b) => (a < b ? -1 : a > b ? 1 : 0);
    return rows
      .map((r, row) => row)
      .sort((i, j) => (ascending ? compare(keys[i], keys[j]) : compare(keys[j], keys[i])) || i - j);
  }

  function slot(index) {
    let tr = table.body.children[index];
    if (!tr) {
      tr = document.createElement("tr");
      const th = document.createElement("th");
      th.scope = "row";
      tr.appendChild(th);
      table.body.appendChild(tr);
    }
    return tr;
  }

  function showMethod(th, r) {
    const shown = (r.tourValues ? "button:" : "text:") + r.label;
    if (th.shownMethod === shown) {
      return;
    }
    th.shownMethod = shown;
    if (r.tourValues) {
      const button = document.createElement("button");
      button.type = "button";
      button.className = "ex-choose";
      button.textContent = r.label;
      th.replaceChildren(button);
    } else {
      th.replaceChildren(document.createTextNode(r.label));
    }
  }

  // A cell's text changes in its text node: cheaper than a new node.
  function showText(td, text) {
    const node = td.firstChild;
    if (node && node.nodeType === Node.TEXT_NODE && node === td.lastChild) {
      if (node.data !== text) {
        node.data = text;
      }
    } else if (td.textContent !== text) {
      td.textContent = text;
    }
  }

  const update = Util.updateAttribute;

  // A row's cells keep their elements while their kinds and spans stay:
  // while a station is dragged only the numbers change. Their titles (the
  // numbers to nine digits) may wait until the drag ends.
  function showCells(tr, list, titles) {
    const layout = JSON.stringify(list.map(({ kind, span }) => [kind, span]));
    if (tr.shownLayout === layout) {
      list.forEach(({ text, title }, i) => {
        const td = tr.children[i + 1];
        showText(td, text);
        if (titles && td.shownTitle !== title) {
          td.shownTitle = title;
          td.title = title;
        }
      });
      return;
    }
    tr.shownLayout = layout;
    while (tr.children.length > 1) {
      tr.lastElementChild.remove();
    }
    for (const { text, title, kind, span } of list) {
      const td = document.createElement("td");
      td.textContent = text;
      td.className = kind;
      td.shownTitle = title;
      if (title) {
        td.title = title;
      }
      if (span > 1) {
        td.colSpan = span;
      }
      tr.appendChild(td);
    }
  }

  // Each row of the table in a line of its own, in the sorted order; a line
  // keeps its elements (and the focus) while what it shows is the same.
  // While a station is dragged the titles may wait: titles false.
  function show(rows, titles = true) {
    table.rows = rows;
    table.titlesShown = titles;
    const shown = order(rows);
    shown.forEach((row, index) => {
      const r = rows[row];
      const tr = slot(index);
      if (tr.dataset.row !== String(row)) {
        tr.dataset.row = String(row);
      }
      const chosen = r.chosen;
      tr.classList.toggle("chosen", chosen);
      tr.classList.toggle("compared", !chosen && r.compared);
      tr.classList.toggle("own", !r.tourValues);
      const th = tr.firstElementChild;
      showMethod(th, r);
      const compared = !chosen && r.compared;
      update(tr, "aria-current", chosen ? "true" : null);
      update(th, "aria-description",
        chosen ? "the chosen method" : compared ? "the compared method" : null);
      showCells(tr, r.cells, titles);
    });
    while (table.body.children.length > shown.length) {
      table.body.lastElementChild.remove();
    }
  }

  // The titles that waited during a drag.
  function showTitles() {
    if (table.rows && !table.titlesShown) {
      show(table.rows);
    }
  }

  return { init, show, showTitles };
})();
