// What every script of the page may use by name: elements by id, the
// browser's language and its decimal separator, attributes written only
// when they change, and the address's two prefixes. Nothing here calls
// back into the page's other scripts.
"use strict";

const Util = (() => {
  const EXPLORE = "#explore";
  const LESSON = "#lesson";

  function element(id) {
    return document.getElementById(id);
  }

  let chosenLanguage = null;

  // The browser's language where Intl takes its tag; otherwise (a tag such
  // as "C", which some browsers report) undefined, Intl's default language.
  function language() {
    if (chosenLanguage === null) {
      const wanted = navigator.language || undefined;
      try {
        new Intl.NumberFormat(wanted); // throws a RangeError for a tag it refuses
        chosenLanguage = { tag: wanted };
      } catch (error) {
        chosenLanguage = { tag: undefined };
      }
    }
    return chosenLanguage.tag;
  }

  let separator = null;

  // The decimal separator of the browser's language.
  function decimalSeparator() {
    if (separator === null) {
      const parts = new Intl.NumberFormat(language()).formatToParts(0.5);
      const decimal = parts.find((part) => part.type === "decimal");
      separator = decimal ? decimal.value : ".";
    }
    return separator;
  }

  // Sets an attribute (null: removes it) only when its value changes: a
  // frame of a drag leaves most elements as they were.
  function updateAttribute(node, name, value) {
    const text = value === null ? null : String(value);
    const shown = node.shownAttributes || (node.shownAttributes = {});
    if (shown[name] === text) {
      return;
    }
    shown[name] = text;
    if (text === null) {
      node.removeAttribute(name);
    } else {
      node.setAttribute(name, text);
    }
  }

  return { element, language, decimalSeparator, updateAttribute, EXPLORE, LESSON };
})();
