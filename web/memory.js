// Text and bytes between the page and the module's memory. The module's
// memory may grow during any call, so views are made afresh each time.

export class Memory {
  constructor() {
    this.exports = null;
    this.decoder = new TextDecoder();
    this.encoder = new TextEncoder();
  }

  bind(exports) { this.exports = exports; }

  u8() { return new Uint8Array(this.exports.memory.buffer); }

  text(ptr, len) { return this.decoder.decode(this.u8().subarray(ptr, ptr + len)); }

  bytes(ptr, len) { return this.u8().slice(ptr, ptr + len); }

  // Copies into a new block of the module's heap, writes the length at
  // lenPtr and returns the block (the module frees it); 0 when the heap is full.
  give(bytes, lenPtr) {
    const data = typeof bytes === 'string' ? this.encoder.encode(bytes) : bytes;
    const ptr = this.exports.speed_alloc(Math.max(1, data.length));
    if (!ptr) return 0;
    this.u8().set(data, ptr);
    new DataView(this.exports.memory.buffer).setUint32(lenPtr, data.length, true);
    return ptr;
  }

  // Copies a zero-terminated UTF-8 text into a new heap block.
  giveText(text) {
    const data = this.encoder.encode(text);
    const ptr = this.exports.speed_alloc(data.length + 1);
    if (!ptr) return 0;
    const u8 = this.u8();
    u8.set(data, ptr);
    u8[ptr + data.length] = 0;
    return ptr;
  }
}

// 0xRRGGBBAA as the canvas writes a colour.
export function cssColor(rgba) {
  const r = (rgba >>> 24) & 255;
  const g = (rgba >>> 16) & 255;
  const b = (rgba >>> 8) & 255;
  const a = (rgba & 255) / 255;
  return `rgba(${r},${g},${b},${a})`;
}
