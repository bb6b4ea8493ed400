// Where the game is drawn on the page: the canvas covers the whole page in
// every shape, and the game fits its portrait table inside it, covering what
// lies around with its own felt and shades (a dimmed screen is dimmed to the
// page's edges). The canvas's pixels are its CSS size times the device pixel
// ratio (crisp on a 3x phone); the safe area is read from an element padded
// with env(safe-area-inset-*).

export class Geometry {
  constructor(canvas, safeElement) {
    this.canvas = canvas;
    this.safe = safeElement;
  }

  viewport() {
    const v = window.visualViewport;
    // A pinch (were one to get through) must not change the game's size.
    return { width: Math.max(1, window.innerWidth || (v && v.width) || 1),
             height: Math.max(1, window.innerHeight || (v && v.height) || 1) };
  }

  insets() {
    if (!this.safe) return { top: 0, right: 0, bottom: 0, left: 0 };
    const style = getComputedStyle(this.safe);
    const px = (value) => parseFloat(value) || 0;
    return { top: px(style.paddingTop), right: px(style.paddingRight),
             bottom: px(style.paddingBottom), left: px(style.paddingLeft) };
  }

  measure() {
    const view = this.viewport();
    const inset = this.insets();
    const ratio = Math.max(1, Math.min(4, window.devicePixelRatio || 1));
    const style = this.canvas.style;
    style.left = '0px';
    style.top = '0px';
    style.width = `${view.width}px`;
    style.height = `${view.height}px`;
    return {
      width: Math.max(1, Math.round(view.width * ratio)),
      height: Math.max(1, Math.round(view.height * ratio)),
      ratio,
      left: Math.round(inset.left * ratio),
      top: Math.round(inset.top * ratio),
      right: Math.round(inset.right * ratio),
      bottom: Math.round(inset.bottom * ratio),
      offsetX: 0,
      offsetY: 0,
    };
  }

  onChange(callback) {
    let pending = 0;
    const later = () => {
      cancelAnimationFrame(pending);
      pending = requestAnimationFrame(callback);
    };
    window.addEventListener('resize', later);
    window.addEventListener('orientationchange', later);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', later);
    // A change of pixel ratio (the page moved to another screen, or zoom).
    const watchRatio = () => {
      const query = matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
      query.addEventListener('change', () => { later(); watchRatio(); }, { once: true });
    };
    watchRatio();
  }
}
