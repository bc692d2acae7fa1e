// The gestures on the explorer's plot: a press on an empty place adds a
// station, a drag moves one (mouse, touch or pen), the keyboard moves the
// station whose slider has the focus, and the pointer's place is read out.
// A finger moves a station only when it starts sideways or after a short
// hold: a swipe up or down scrolls the page. A drag's moves reach the
// session at most once a frame, and not before the table of the last one is
// shown.
"use strict";

const PlotGestures = (() => {
  // A finger that rests this long on a station takes it, whichever way it
  // then moves (milliseconds); before that, the way it first moves this far
  // (pixels) decides: sideways it takes the station, up or down it scrolls.
  const HOLD = 350;
  const WAY = 6;

  const gestures = {
    svg: null,
    drawing: null, // the plot's frame(), stations() and focusStation(index)
    host: null, // the explorer's gestures and readout
    drag: null, // {pointerId, index, gesture, pendingX, frame}
    press: null, // {pointerId, x, y, slack}: a press on an empty place
    touch: null, // {pointerId, index, x, y, timer}: a finger on a station, not yet a drag
    hoverX: null,
  };

  // What the drawing shows now: the world's frame on the page (null until
  // the plot is first drawn) and the stations.
  const frame = () => gestures.drawing.frame();
  const stations = () => gestures.drawing.stations();
  // How near a station a press must be to take it, and how far a press may
  // move and still count as a click, in pixels, by the kind of pointer: a
  // finger is less precise.
  const reach = (pointer) => gestures.drawing.style().reach[pointer];
  const pickOf = (event) => reach(kind(event)).pick;

  function focusStation(index) {
    gestures.drawing.focusStation(index);
  }

  // --- Pointer gestures.

  function local(event) {
    const box = gestures.svg.getBoundingClientRect();
    return { x: event.clientX - box.left, y: event.clientY - box.top };
  }

  function kind(event) {
    return reach(event.pointerType) ? event.pointerType : "mouse";
  }

  function inPlot(point, pick) {
    const area = frame().area;
    return point.x >= area.left - pick && point.x <= area.right + pick &&
      point.y >= area.top && point.y <= area.bottom;
  }

  // The station nearest the point and not more than the pick distance away.
  function stationUnder(point, pick) {
    if (!inPlot(point, pick)) {
      return null;
    }
    const index = gestures.host.stationNear(frame().worldX(point.x), pick * frame().worldPerPixel);
    return index < 0 ? null : index;
  }

  function hover(x) {
    gestures.hoverX = x;
    gestures.host.readout(x);
  }

  function startDrag(pointerId, index) {
    gestures.drag = { pointerId, index, gesture: gestures.host.newGesture(), pendingX: null, frame: 0 };
    gestures.press = null;
    focusStation(index);
    gestures.host.select(stations()[index].x);
  }

  function dropTouch() {
    if (gestures.touch) {
      clearTimeout(gestures.touch.timer);
      gestures.touch = null;
    }
  }

  function pointerDown(event) {
    if (!frame() || event.button !== 0 || gestures.drag || gestures.touch) {
      return;
    }
    const point = local(event);
    const pick = pickOf(event);
    const index = stationUnder(point, pick);
    if (event.pointerType === "touch" && inPlot(point, pick)) {
      hover(frame().worldX(point.x)); // the values under the finger
    }
    if (index !== null && event.pointerType === "touch") {
      // Not a drag yet: a swipe up or down scrolls the page.
      gestures.press = null;
      const touch = { pointerId: event.pointerId, index, x: point.x, y: point.y };
      touch.timer = setTimeout(() => {
        if (gestures.touch === touch) {
          gestures.touch = null;
          startDrag(touch.pointerId, touch.index);
        }
      }, HOLD);
      gestures.touch = touch;
    } else if (index !== null) {
      event.preventDefault();
      gestures.svg.setPointerCapture(event.pointerId);
      startDrag(event.pointerId, index);
    } else if (inPlot(point, pick)) {
      event.preventDefault();
      gestures.svg.setPointerCapture(event.pointerId);
      gestures.press = { pointerId: event.pointerId, x: point.x, y: point.y, slack: reach(kind(event)).slack };
      gestures.svg.focus({ preventScroll: true });
    }
  }

  function pointerMove(event) {
    if (!frame()) {
      return;
    }
    const point = local(event);
    const pick = pickOf(event);
    const touch = gestures.touch;
    if (touch && event.pointerId === touch.pointerId) {
      const dx = point.x - touch.x;
      const dy = point.y - touch.y;
      if (Math.hypot(dx, dy) < WAY) {
        return;
      }
      dropTouch();
      if (Math.abs(dx) <= Math.abs(dy)) {
        return; // a swipe up or down: the page scrolls
      }
      startDrag(event.pointerId, touch.index);
    }
    if (event.pointerType !== "touch" || gestures.drag) {
      hover(inPlot(point, pick) ? frame().worldX(point.x) : null);
    }
    const drag = gestures.drag;
    if (drag && event.pointerId === drag.pointerId) {
      // Moves are gathered: the session hears of the last one once a frame,
      // and not before the table of the one before is shown.
      drag.pendingX = frame().worldX(point.x);
      scheduleDrag();
      return;
    }
    const press = gestures.press;
    if (press && event.pointerId === press.pointerId &&
      Math.hypot(point.x - press.x, point.y - press.y) > press.slack) {
      gestures.press = null;
    }
    const under = stationUnder(point, pick);
    const movable = under !== null && !stations()[under].fixed;
    gestures.svg.style.cursor = movable ? "ew-resize" : inPlot(point, pick) ? "crosshair" : "";
  }

  function scheduleDrag() {
    const drag = gestures.drag;
    if (drag && !drag.frame && drag.pendingX !== null && gestures.host.tableReady()) {
      drag.frame = requestAnimationFrame(() => {
        drag.frame = 0;
        flushDrag();
      });
    }
  }

  // The table of the last edit is shown: a move that waited goes next.
  function tableShown() {
    scheduleDrag();
  }

  function flushDrag() {
    const drag = gestures.drag;
    if (!drag || drag.pendingX === null) {
      return;
    }
    const x = drag.pendingX;
    drag.pendingX = null;
    // A frame of a drag: the session's edit, its table and the redraw.
    gestures.host.frameStarted(performance.now());
    gestures.host.drag(drag.index, x, drag.gesture);
  }

  function endDrag() {
    const drag = gestures.drag;
    if (drag.frame) {
      cancelAnimationFrame(drag.frame);
      drag.frame = 0;
    }
    flushDrag();
    gestures.drag = null;
    gestures.host.gestureEnded();
  }

  function pointerUp(event) {
    if (gestures.touch && event.pointerId === gestures.touch.pointerId) {
      const index = gestures.touch.index;
      dropTouch();
      focusStation(index); // a tap selects the station
      gestures.host.select(stations()[index].x);
      return;
    }
    if (gestures.drag && event.pointerId === gestures.drag.pointerId) {
      endDrag();
      return;
    }
    const press = gestures.press;
    if (press && event.pointerId === press.pointerId) {
      gestures.press = null;
      gestures.host.add(frame().worldX(press.x));
    }
  }

  function pointerCancel(event) {
    if (gestures.touch && event.pointerId === gestures.touch.pointerId) {
      dropTouch();
    }
    if (gestures.drag && event.pointerId === gestures.drag.pointerId) {
      endDrag();
    }
    gestures.press = null;
  }

  // --- The keyboard: the slider's keys on a station, Delete, Escape.

  function keyDown(event) {
    const target = event.target.closest && event.target.closest(".station");
    const index = target ? Number(target.dataset.index) : gestures.host.selectedIndex();
    if (event.key === "Escape") {
      gestures.host.select(null);
      event.preventDefault();
      return;
    }
    if (index === null || index === undefined || event.ctrlKey || event.metaKey || event.altKey) {
      return;
    }
    const station = stations()[index];
    const step = event.shiftKey ? 10 : 1;
    let to = null;
    switch (event.key) {
      case "ArrowLeft":
      case "ArrowDown":
        to = station.x - step;
        break;
      case "ArrowRight":
      case "ArrowUp":
        to = station.x + step;
        break;
      case "PageDown":
        to = station.x - 10;
        break;
      case "PageUp":
        to = station.x + 10;
        break;
      case "Home":
        to = station.least;
        break;
      case "End":
        to = station.most;
        break;
      case "Delete":
      case "Backspace":
        event.preventDefault();
        gestures.host.remove(index);
        return;
      default:
        return;
    }
    event.preventDefault();
    gestures.host.move(index, to);
  }

  // host: newGesture(), select(x or null), focusStation(index),
  // selectedIndex(), add(x), drag(index, x, gesture), gestureEnded(),
  // move(index, to), remove(index), readout(x or null), tableReady() and
  // frameStarted(time).
  function init(svg, drawing, host) {
    gestures.svg = svg;
    gestures.drawing = drawing;
    gestures.host = host;
    svg.addEventListener("pointerdown", pointerDown);
    svg.addEventListener("pointermove", pointerMove);
    svg.addEventListener("pointerup", pointerUp);
    svg.addEventListener("pointercancel", pointerCancel);
    // The values under a finger stay until the next tap.
    svg.addEventListener("pointerleave", (event) => {
      if (event.pointerType !== "touch") {
        hover(null);
      }
    });
    // A finger that has taken a station keeps it, also when it then moves up
    // or down: the page does not scroll under it.
    svg.addEventListener("touchmove", (event) => {
      if (gestures.drag && event.cancelable) {
        event.preventDefault();
      }
    }, { passive: false });
    svg.addEventListener("keydown", keyDown);
    svg.addEventListener("focusin", (event) => {
      const station = event.target.closest && event.target.closest(".station");
      if (station) {
        host.focusStation(Number(station.dataset.index));
      }
    });
  }

  return {
    init,
    tableShown,
    hoverX: () => gestures.hoverX,
    dragging: () => gestures.drag !== null,
  };
})();
