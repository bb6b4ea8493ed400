// Pointer events on the canvas as the module's pointers: each finger (or the
// mouse) gets the smallest engine pointer id free when it touches, so the
// first finger is pointer 0 and two fingers at once are two pointers.

const DOWN = 0;
const MOVE = 1;
const UP = 2;

// Physical keys the game can be played with, in the order of the module's
// key numbers: the letters, then ";", the space bar and Escape.
const KEYS = [...'ABCDEFGHIJKLMNOPQRSTUVWXYZ'].map((c) => `Key${c}`).concat(['Semicolon', 'Space', 'Escape']);

export class InputHost {
  constructor(canvas, onPointer, onFirstTouch, onKey, onScroll) {
    this.canvas = canvas;
    this.onPointer = onPointer;  // (id, phase, x, y) in canvas pixels, origin top left
    this.onFirstTouch = onFirstTouch;
    this.ids = new Map();  // browser pointerId -> engine id
    const options = { passive: false };
    canvas.addEventListener('pointerdown', (e) => this.down(e), options);
    canvas.addEventListener('pointermove', (e) => this.move(e), options);
    canvas.addEventListener('pointerup', (e) => this.up(e), options);
    canvas.addEventListener('pointercancel', (e) => this.up(e), options);
    canvas.addEventListener('lostpointercapture', (e) => this.up(e), options);
    // No long-press menu, no double-tap zoom, no pinch, no scrolling.
    for (const type of ['contextmenu', 'selectstart', 'dragstart', 'gesturestart', 'dblclick'])
      document.addEventListener(type, (e) => e.preventDefault(), options);
    document.addEventListener('touchmove', (e) => e.preventDefault(), options);
    document.addEventListener('touchstart', (e) => { if (e.touches.length > 1) e.preventDefault(); }, options);
    // The wheel scrolls the game's lists (in notches, up positive), never the
    // page; with Ctrl it would zoom, which is refused too.
    document.addEventListener('wheel', (e) => {
      e.preventDefault();
      if (e.ctrlKey) return;
      const notches = e.deltaMode === 1 ? e.deltaY / 3 : e.deltaMode === 2 ? e.deltaY : e.deltaY / 100;
      if (notches && onScroll) onScroll(...this.point(e), -notches);
    }, options);
    // A keyboard plays as on the desktop (held keys repeat no presses).
    document.addEventListener('keydown', (e) => {
      const key = KEYS.indexOf(e.code);
      if (key < 0 || e.repeat || e.ctrlKey || e.metaKey || e.altKey) return;
      onFirstTouch();
      if (onKey(key)) e.preventDefault();
    });
  }

  point(e) {
    const box = this.canvas.getBoundingClientRect();
    const sx = box.width > 0 ? this.canvas.width / box.width : 1;
    const sy = box.height > 0 ? this.canvas.height / box.height : 1;
    return [(e.clientX - box.left) * sx, (e.clientY - box.top) * sy];
  }

  freeId() {
    const used = new Set(this.ids.values());
    let id = 0;
    while (used.has(id)) id++;
    return id;
  }

  down(e) {
    e.preventDefault();
    if (e.pointerType === 'mouse' && e.button !== 0) return;
    this.onFirstTouch();
    if (this.ids.has(e.pointerId)) return;
    const id = this.freeId();
    this.ids.set(e.pointerId, id);
    try { this.canvas.setPointerCapture(e.pointerId); } catch (error) { /* already gone */ }
    this.onPointer(id, DOWN, ...this.point(e));
  }

  move(e) {
    const id = this.ids.get(e.pointerId);
    if (id === undefined) return;
    e.preventDefault();
    this.onPointer(id, MOVE, ...this.point(e));
  }

  up(e) {
    const id = this.ids.get(e.pointerId);
    if (id === undefined) return;
    e.preventDefault();
    this.ids.delete(e.pointerId);
    this.onPointer(id, UP, ...this.point(e));
  }
}
