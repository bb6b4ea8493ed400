// Where the game is drawn on the page. In portrait the canvas fills the
// screen; in landscape it is the tallest portrait box that fits, centred on
// the page's felt. The canvas's pixels are its CSS size times the device
// pixel ratio (crisp on a 3x phone); the safe area is read from an element
// padded with env(safe-area-inset-*).

const PORTRAIT_ASPECT = 9 / 16;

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
    let cssWidth = view.width;
    let cssHeight = view.height;
    if (cssWidth > cssHeight) cssWidth = Math.min(cssWidth, Math.floor(cssHeight * PORTRAIT_ASPECT));
    const offsetX = Math.floor((view.width - cssWidth) / 2);
    const offsetY = 0;
    const style = this.canvas.style;
    style.left = `${offsetX}px`;
    style.top = `${offsetY}px`;
    style.width = `${cssWidth}px`;
    style.height = `${cssHeight}px`;
    // The insets that reach into the canvas's box, in canvas pixels.
    const left = Math.max(0, inset.left - offsetX);
    const right = Math.max(0, inset.right - (view.width - offsetX - cssWidth));
    return {
      width: Math.max(1, Math.round(cssWidth * ratio)),
      height: Math.max(1, Math.round(cssHeight * ratio)),
      ratio,
      left: Math.round(left * ratio),
      top: Math.round(inset.top * ratio),
      right: Math.round(right * ratio),
      bottom: Math.round(inset.bottom * ratio),
      offsetX,
      offsetY,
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
