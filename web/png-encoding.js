// A picture as an opaque PNG of width x height: drawn from the top left over
// black (what lies beyond it stays black), compressed by the browser. Used by
// the picture worker and, where the browser has no canvas in workers, by the
// page itself.

export async function encodeOpaquePng(bitmap, width, height) {
  let canvas;
  if (typeof OffscreenCanvas !== 'undefined') {
    canvas = new OffscreenCanvas(width, height);
  } else if (typeof document !== 'undefined') {
    canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
  } else {
    throw new Error('no canvas to encode on');
  }
  const ctx = canvas.getContext('2d');
  if (!ctx) throw new Error('no 2D canvas to encode on');
  ctx.fillStyle = '#000';
  ctx.fillRect(0, 0, width, height);
  ctx.drawImage(bitmap, 0, 0);
  const blob = canvas.convertToBlob ? await canvas.convertToBlob({ type: 'image/png' })
    : await new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
  if (!blob || blob.type !== 'image/png') throw new Error('the browser gave no PNG');
  return new Uint8Array(await blob.arrayBuffer());
}
