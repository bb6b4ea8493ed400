// Encodes the pictures the page sends ({id, bitmap, width, height}) as PNG
// and answers {id, png} or {id, error}; {id, unsupported} where this worker
// has no canvas, so that the page encodes that picture itself.
import { encodeOpaquePng } from './png-encoding.js';

self.onmessage = async ({ data: { id, bitmap, width, height } }) => {
  if (typeof OffscreenCanvas === 'undefined') {
    self.postMessage({ id, bitmap, unsupported: true }, [bitmap]);
    return;
  }
  try {
    const png = await encodeOpaquePng(bitmap, width, height);
    self.postMessage({ id, png }, [png.buffer]);
  } catch (error) {
    self.postMessage({ id, error: String(error && error.message ? error.message : error) });
  } finally {
    bitmap.close();
  }
};
