// Watches the game's frames from outside the page's own code: an init script
// wraps the module as the page instantiates it, so every call of speed_frame
// is counted with the scene it drew, and (with `detail`) timed together with
// the host functions it called. Works on any build of the site, old or new,
// since it needs nothing of the page but its module's import and export names.

// Runs in the page (serialised by playwright): keep it self-contained.
function installProbe({ detail }) {
  const probe = { frames: [], scene: '', calls: null };
  window.speedProbe = probe;
  const original = WebAssembly.instantiate;
  const timed = (name, fn) =>
    function (...args) {
      if (!probe.calls) return fn.apply(this, args);
      const start = performance.now();
      try {
        return fn.apply(this, args);
      } finally {
        const entry = (probe.calls[name] ??= { ms: 0, count: 0 });
        entry.ms += performance.now() - start;
        entry.count += 1;
      }
    };
  WebAssembly.instantiate = async function (module, imports, ...rest) {
    if (!(module instanceof WebAssembly.Module) || !imports?.speed) return original.call(this, module, imports, ...rest);
    const speed = { ...imports.speed };
    for (const [name, fn] of Object.entries(speed)) if (detail && typeof fn === 'function') speed[name] = timed(name, fn);
    const sceneShown = speed.scene_shown;
    speed.scene_shown = function (...args) {
      const result = sceneShown.apply(this, args);
      // The page decodes the name; the probe reads it back from the page's
      // test hook once the frame is over.
      probe.sceneChanged = true;
      return result;
    };
    const instance = await original.call(this, module, { ...imports, speed }, ...rest);
    const exports = { ...instance.exports };
    const frame = instance.exports.speed_frame;
    exports.speed_frame = (seconds) => {
      probe.calls = detail ? {} : null;
      probe.sceneChanged = false;
      const start = performance.now();
      try {
        return frame(seconds);
      } finally {
        const ms = performance.now() - start;
        if (probe.sceneChanged) probe.scene = window.speedTest?.scene?.() ?? probe.scene;
        probe.frames.push({ at: start, ms, scene: probe.scene, first: probe.sceneChanged, calls: probe.calls });
        probe.calls = null;
        if (probe.frames.length > 20000) probe.frames.splice(0, 10000);
      }
    };
    return { exports };
  };
}

export async function addFrameProbe(page, { detail = false } = {}) {
  await page.addInitScript(installProbe, { detail });
}

// The frames seen since the last call (each {at, ms, scene, first, calls}).
export async function takeFrames(page) {
  return page.evaluate(() => {
    const probe = window.speedProbe;
    if (!probe) return [];
    const frames = probe.frames;
    probe.frames = [];
    return frames;
  });
}
