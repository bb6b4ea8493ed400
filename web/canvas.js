// Drawing for the module: card pictures decoded by the browser, boxes,
// clips, tints and text on the page's 2D canvas. The module works in the
// canvas's own pixels (CSS pixels times the device pixel ratio), origin top
// left.
import { cssColor } from './memory.js';
import { PictureEncoder } from './pictures.js';

const MAX_TINTS = 96;

export const FONT_FAMILY = '"Speed Sans", "Noto Sans CJK JP", "Hiragino Sans", "Yu Gothic", "Meiryo", sans-serif';

// An offscreen canvas where the browser has them, else a detached element.
export function makeCanvas(width, height) {
  if (typeof OffscreenCanvas !== 'undefined') return new OffscreenCanvas(width, height);
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  return canvas;
}

export class CanvasHost {
  constructor(canvas, memory, manifest, log) {
    this.canvas = canvas;
    this.ctx = canvas.getContext('2d');
    this.memory = memory;
    this.log = log;
    this.pictures = manifest.pictures || {};
    this.images = [];    // handle -> {name, width, height, bitmap, failed}
    this.handles = new Map();
    this.tints = new Map();  // "handle:rgb" -> canvas
    this.fonts = new Map();  // "size:bold" -> css font
    this.clipped = false;
    this.encoder = new PictureEncoder(canvas, log);
  }

  font(size, bold) {
    const key = `${size}:${bold}`;
    let css = this.fonts.get(key);
    if (!css) {
      css = `${bold ? 700 : 400} ${size}px ${FONT_FAMILY}`;
      this.fonts.set(key, css);
    }
    return css;
  }

  // The picture's handle; its bytes are fetched and decoded in the
  // background (drawing it before then draws nothing). -1 when the site has
  // no such picture.
  find(name) {
    if (this.handles.has(name)) return this.handles.get(name);
    const key = name in this.pictures ? name : `cards/${name}` in this.pictures ? `cards/${name}` : null;
    if (!key) {
      this.handles.set(name, -1);
      return -1;
    }
    // The game names a card "s01", the preloading its file "cards/s01": one
    // picture, fetched and decoded once.
    if (this.handles.has(key)) {
      const known = this.handles.get(key);
      this.handles.set(name, known);
      return known;
    }
    const [width, height] = this.pictures[key];
    const handle = this.images.length;
    const entry = { name: key, width, height, bitmap: null, failed: false };
    this.images.push(entry);
    this.handles.set(name, handle);
    this.handles.set(key, handle);
    this.fetch(entry);
    return handle;
  }

  async fetch(entry) {
    try {
      const response = await fetch(`assets/${entry.name}.png`);
      if (!response.ok) throw new Error(`HTTP ${response.status}`);
      entry.bitmap = await createImageBitmap(await response.blob());
    } catch (error) {
      entry.failed = true;
      this.log(1, `Sprite assets/${entry.name}.png could not be loaded: ${error.message}`);
    }
  }

  // Starts loading every picture of the site (they are small).
  preloadAll() {
    for (const name of Object.keys(this.pictures)) this.find(name);
  }

  // The picture multiplied by a colour, kept for the colours drawn lately
  // (a colour that changes every frame must not keep a canvas per frame).
  tinted(handle, entry, rgb) {
    const key = `${handle}:${rgb}`;
    let canvas = this.tints.get(key);
    if (canvas) {
      this.tints.delete(key);
      this.tints.set(key, canvas);
      return canvas;
    }
    if (this.tints.size >= MAX_TINTS) this.tints.delete(this.tints.keys().next().value);
    const { width, height } = entry.bitmap;
    canvas = makeCanvas(width, height);
    const ctx = canvas.getContext('2d');
    ctx.drawImage(entry.bitmap, 0, 0);
    ctx.globalCompositeOperation = 'multiply';
    ctx.fillStyle = `#${rgb.toString(16).padStart(6, '0')}`;
    ctx.fillRect(0, 0, width, height);
    ctx.globalCompositeOperation = 'destination-in';
    ctx.drawImage(entry.bitmap, 0, 0);
    this.tints.set(key, canvas);
    return canvas;
  }

  path(x, y, w, h, radius) {
    const ctx = this.ctx;
    ctx.beginPath();
    const r = Math.min(radius, w / 2, h / 2);
    if (r <= 0) {
      ctx.rect(x, y, w, h);
    } else if (ctx.roundRect) {
      ctx.roundRect(x, y, w, h, r);
    } else {
      ctx.moveTo(x + r, y);
      ctx.arcTo(x + w, y, x + w, y + h, r);
      ctx.arcTo(x + w, y + h, x, y + h, r);
      ctx.arcTo(x, y + h, x, y, r);
      ctx.arcTo(x, y, x + w, y, r);
      ctx.closePath();
    }
  }

  imports() {
    const ctx = this.ctx;
    const memory = this.memory;
    return {
      canvas_begin: (width, height) => {
        // A picture asked for in the last frame is of that frame.
        if (this.encoder.uncopied.length) this.encoder.copyAsked();
        if (this.canvas.width !== width || this.canvas.height !== height) {
          this.canvas.width = width;
          this.canvas.height = height;
        }
        this.clipped = false;
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.globalAlpha = 1;
        ctx.globalCompositeOperation = 'source-over';
        // What the game leaves undrawn shows the page's felt.
        ctx.clearRect(0, 0, width, height);
      },
      canvas_clip: (x, y, w, h) => {
        if (this.clipped) ctx.restore();
        ctx.save();
        ctx.beginPath();
        ctx.rect(x, y, w, h);
        ctx.clip();
        this.clipped = true;
      },
      canvas_unclip: () => {
        if (this.clipped) ctx.restore();
        this.clipped = false;
      },
      canvas_fill: (x, y, w, h, radius, rgba) => {
        ctx.globalAlpha = 1;
        ctx.fillStyle = cssColor(rgba);
        if (radius > 0) {
          this.path(x, y, w, h, radius);
          ctx.fill();
        } else {
          ctx.fillRect(x, y, w, h);
        }
      },
      canvas_stroke: (x, y, w, h, radius, lineWidth, rgba) => {
        ctx.globalAlpha = 1;
        ctx.strokeStyle = cssColor(rgba);
        ctx.lineWidth = lineWidth;
        // The line lies inside the box, as the desktop draws it.
        const half = lineWidth / 2;
        this.path(x + half, y + half, w - lineWidth, h - lineWidth, Math.max(0, radius - half));
        ctx.stroke();
      },
      // flip: 1 mirrors left-right, 2 upside down.
      // 2 drawn, 1 never to be drawn (unknown or failed), 0 still loading.
      canvas_image: (handle, x, y, w, h, rgba, flip) => {
        const entry = this.images[handle];
        if (!entry || entry.failed) return 1;
        if (!entry.bitmap) return 0;
        const rgb = rgba >>> 8;
        const source = rgb === 0xffffff ? entry.bitmap : this.tinted(handle, entry, rgb);
        ctx.globalAlpha = (rgba & 255) / 255;
        if (flip) {
          ctx.save();
          ctx.translate(x + (flip & 1 ? w : 0), y + (flip & 2 ? h : 0));
          ctx.scale(flip & 1 ? -1 : 1, flip & 2 ? -1 : 1);
          ctx.drawImage(source, 0, 0, w, h);
          ctx.restore();
        } else {
          ctx.drawImage(source, x, y, w, h);
        }
        ctx.globalAlpha = 1;
        return 2;
      },
      // One run of text: its left end at x, its baseline at y, drawn `scaleX`
      // times as wide as laid out (a card turning narrows it).
      canvas_text: (ptr, len, x, y, size, bold, rgba, scaleX, outlineRgba, outlineWidth) => {
        const text = memory.text(ptr, len);
        ctx.font = this.font(size, bold);
        ctx.textBaseline = 'alphabetic';
        ctx.textAlign = 'left';
        ctx.globalAlpha = 1;
        const draw = (fn) => {
          if (scaleX === 1) {
            fn(x, y);
          } else {
            ctx.save();
            ctx.translate(x, y);
            ctx.scale(scaleX, 1);
            fn(0, 0);
            ctx.restore();
          }
        };
        if (outlineWidth > 0 && (outlineRgba & 255)) {
          ctx.strokeStyle = cssColor(outlineRgba);
          ctx.lineWidth = outlineWidth * 2;
          ctx.lineJoin = 'round';
          draw((tx, ty) => ctx.strokeText(text, tx, ty));
        }
        ctx.fillStyle = cssColor(rgba);
        draw((tx, ty) => ctx.fillText(text, tx, ty));
      },
      text_advance: (ptr, len, size, bold) => {
        ctx.font = this.font(size, bold);
        return ctx.measureText(memory.text(ptr, len)).width;
      },
      // Writes ascent and descent (pixels, as int32) at out.
      text_metrics: (size, bold, out) => {
        ctx.font = this.font(size, bold);
        // The box is the first face's, whatever the text: a letter the
        // bundled face has keeps the browser from looking for another face
        // at every new size.
        const m = ctx.measureText('M');
        const view = new DataView(memory.exports.memory.buffer);
        view.setInt32(out, Math.ceil(m.fontBoundingBoxAscent ?? size * 0.88), true);
        view.setInt32(out + 4, Math.ceil(m.fontBoundingBoxDescent ?? size * 0.24), true);
      },
      image_find: (ptr, len) => this.find(memory.text(ptr, len)),
      // Width << 16 | height from the site's list of pictures; 0 if unknown.
      image_size: (handle) => {
        const entry = this.images[handle];
        return entry ? (entry.width << 16) | entry.height : 0;
      },
      // The canvas as it stands, compressed as PNG outside the frames.
      picture_start: (width, height) => this.encoder.start(width, height),
      picture_state: (job) => this.encoder.state(job),
      picture_take: (job, ptr, length) => this.encoder.take(job, memory.u8(), ptr, length),
      picture_drop: (job) => this.encoder.drop(job),
      // The canvas's pixels, RGBA top row first, into w*h*4 bytes at ptr.
      canvas_read: (ptr, w, h) => {
        if (w <= 0 || h <= 0 || w !== this.canvas.width || h !== this.canvas.height) return 0;
        const pixels = ctx.getImageData(0, 0, w, h).data;
        memory.u8().set(pixels, ptr);
        return 1;
      },
    };
  }
}
