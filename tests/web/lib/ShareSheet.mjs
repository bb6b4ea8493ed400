// The browser's share sheet imitated in the page (an init script): it keeps what it was handed (the
// picture decoded), or refuses once `refuse` is set; the clipboard always
// refuses, as where the page has no right to it. Pictures come back with
// their size, opacity, a count of their colours and their bytes (base64).
export function shareSheet() {
  window.shared = [];
  window.refuseShare = false;
  navigator.canShare = () => true;
  navigator.share = async (data) => {
    if (window.refuseShare) throw new DOMException('not allowed', 'NotAllowedError');
    const files = [];
    for (const file of data.files ?? []) {
      const bitmap = await createImageBitmap(file);
      const small = new OffscreenCanvas(40, 80);
      const ctx = small.getContext('2d');
      ctx.drawImage(bitmap, 0, 0, 40, 80);
      const pixels = ctx.getImageData(0, 0, 40, 80).data;
      const colours = new Set();
      let opaque = true;
      for (let i = 0; i < pixels.length; i += 4) {
        colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
        opaque &&= pixels[i + 3] === 255;
      }
      const bytes = new Uint8Array(await file.arrayBuffer());
      let binary = '';
      for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      files.push({
        type: file.type, width: bitmap.width, height: bitmap.height, colours: colours.size, opaque, png: btoa(binary),
      });
    }
    window.shared.push({ text: data.text, url: data.url, files });
  };
  Object.defineProperty(navigator, 'clipboard', {
    value: { writeText: () => Promise.reject(new DOMException('denied', 'NotAllowedError')) },
  });
  document.execCommand = () => false;
}

// The first share the imitated sheet took: {text, url, files}.
export async function shared(game, timeout = 10000) {
  const handle = await game.page.waitForFunction(() => window.shared.length && window.shared[0], null, { timeout });
  return handle.jsonValue();
}
