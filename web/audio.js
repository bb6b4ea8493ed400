// Sound for the module through WebAudio. Browsers let a page start sound
// only after a touch: the context is made at once (it can decode while
// suspended) and resumed on the first touch. A sound the site lacks or the
// browser cannot decode is said once in the console and stays silent.

export class AudioHost {
  constructor(memory, manifest, log) {
    this.memory = memory;
    this.log = log;
    this.sounds = manifest.sounds || {};
    this.clips = [];     // handle -> {name, length, files, buffer, promise, failed}
    this.handles = new Map();
    this.sources = new Map();  // source id -> {gain, loop: {node, clip}, shots: Set}
    this.context = null;
    this.suspendedByPage = false;
    this.loading = false;
    this.held = false;
    this.unlocked = false;
    try {
      const Context = window.AudioContext || window.webkitAudioContext;
      this.context = Context ? new Context() : null;
    } catch (error) {
      this.context = null;
    }
    if (!this.context) this.log(1, 'Sound: this browser has no WebAudio; the game plays silently.');
  }

  // Fetching and decoding waits until the first screen is up (nothing can
  // sound before the first touch anyway); a sound asked for earlier comes
  // when it is played.
  startLoading() {
    this.loading = true;
    for (const clip of this.clips) this.decode(clip);
  }

  // After the first touch (and on every later one while still locked).
  unlock() {
    // The first touch always asks (a browser may hold a context it calls
    // running); later touches only while it is still held.
    const first = !this.unlocked;
    this.unlocked = true;
    if (!this.context || this.suspendedByPage || this.held) return;
    if (first || this.context.state === 'suspended')
      this.context.resume().catch((error) => {
        if (this.startFailed) return;
        this.startFailed = true;
        this.log(1, `Sound cannot start (${error.message}); the game plays silently.`);
      });
  }

  // While the page is hidden, or the game holds its sound (a paused match),
  // nothing plays; the sounds go on from where they were.
  setPageHidden(hidden) {
    this.suspendedByPage = hidden;
    this.apply();
  }

  setHeld(held) {
    this.held = held;
    this.apply();
  }

  apply() {
    if (!this.context) return;
    if (this.suspendedByPage || this.held) this.context.suspend().catch(() => {});
    else if (this.unlocked) this.context.resume().catch(() => {});
  }

  decode(clip) {
    if (clip.promise) return clip.promise;
    clip.promise = (async () => {
      // Each encoding the browser takes, in the site's order; one line says
      // why none would do.
      const reasons = [];
      for (const file of clip.files) {
        if (!this.canPlay(file)) {
          reasons.push(`${file}: not a format this browser plays`);
          continue;
        }
        try {
          const response = await fetch(`assets/${file}`);
          if (!response.ok) throw new Error(`HTTP ${response.status}`);
          const bytes = await response.arrayBuffer();
          clip.buffer = await this.context.decodeAudioData(bytes);
          return clip.buffer;
        } catch (error) {
          reasons.push(`${file}: ${(error && error.message) || error}`);
        }
      }
      clip.failed = true;
      this.log(1, `Sound ${clip.name} cannot be played and stays silent (${reasons.join('; ')})`);
      return null;
    })();
    return clip.promise;
  }

  canPlay(file) {
    const type = file.endsWith('.ogg') ? 'audio/ogg; codecs="vorbis"'
      : file.endsWith('.mp3') ? 'audio/mpeg'
      : file.endsWith('.m4a') ? 'audio/mp4'
      : file.endsWith('.wav') ? 'audio/wav' : '';
    if (!type) return false;
    if (!this.probe) this.probe = document.createElement('audio');
    return this.probe.canPlayType(type) !== '';
  }

  find(name) {
    if (this.handles.has(name)) return this.handles.get(name);
    const entry = this.sounds[name];
    let handle = -1;
    if (entry && this.context) {
      handle = this.clips.length;
      this.clips.push({ name, length: entry.length, files: entry.files, buffer: null, promise: null, failed: false });
      if (this.loading) this.decode(this.clips[handle]);
    } else if (!entry) {
      this.log(1, `Sound resource missing from the site: ${name}`);
    }
    this.handles.set(name, handle);
    return handle;
  }

  source(id) {
    let source = this.sources.get(id);
    if (!source && this.context) {
      const gain = this.context.createGain();
      gain.connect(this.context.destination);
      source = { gain, loop: null, shots: new Set() };
      this.sources.set(id, source);
    }
    return source;
  }

  start(source, clip, loop, volume) {
    const node = this.context.createBufferSource();
    node.buffer = clip.buffer;
    node.loop = loop;
    let target = source.gain;
    if (!loop) {
      // A one-shot plays at its own volume on top of the source's.
      target = this.context.createGain();
      target.gain.value = volume;
      target.connect(source.gain);
    }
    node.connect(target);
    node.start();
    return node;
  }

  imports() {
    const memory = this.memory;
    return {
      audio_find: (ptr, len) => this.find(memory.text(ptr, len)),
      audio_length: (handle) => (this.clips[handle] ? this.clips[handle].length : 0),
      audio_play: (id, handle, loop, volume) => {
        const clip = this.clips[handle];
        const source = this.source(id);
        if (!clip || !source) return;
        this.stopLoop(source);
        source.gain.gain.value = volume;
        const playing = { node: null, clip, loop: !!loop, stopped: false, ends: 0 };
        source.loop = playing;
        const begin = () => {
          if (playing.stopped || !clip.buffer) return;
          playing.node = this.start(source, clip, !!loop, volume);
          playing.ends = loop ? Infinity : this.context.currentTime + clip.buffer.duration;
          playing.node.onended = () => { if (source.loop === playing && !loop) source.loop = null; };
        };
        if (clip.buffer) begin();
        else this.decode(clip).then(begin);
      },
      audio_oneshot: (id, handle, volume) => {
        const clip = this.clips[handle];
        const source = this.source(id);
        if (!clip || !source) return;
        const requested = performance.now();
        const begin = () => {
          // An effect that arrives much later than asked for would sound wrong.
          if (!clip.buffer || performance.now() - requested > 300) return;
          const node = this.start(source, clip, false, volume);
          source.shots.add(node);
          node.onended = () => source.shots.delete(node);
        };
        if (clip.buffer) begin();
        else this.decode(clip).then(begin);
      },
      audio_stop: (id) => {
        const source = this.sources.get(id);
        if (!source) return;
        this.stopLoop(source);
        for (const node of source.shots) node.stop();
        source.shots.clear();
      },
      audio_volume: (id, volume) => {
        const source = this.source(id);
        if (source) source.gain.gain.value = volume;
      },
      audio_playing: (id) => {
        const source = this.sources.get(id);
        if (!source) return 0;
        if (source.shots.size) return 1;
        const loop = source.loop;
        if (loop && loop.clip.failed) return 0;
        // A sound still decoding counts as playing, as it will.
        return loop && !loop.stopped && (loop.loop || !loop.node || this.context.currentTime < loop.ends) ? 1 : 0;
      },
      audio_hold: (held) => this.setHeld(held !== 0),
      audio_release: (id) => {
        const source = this.sources.get(id);
        if (!source) return;
        this.stopLoop(source);
        for (const node of source.shots) node.stop();
        source.gain.disconnect();
        this.sources.delete(id);
      },
    };
  }

  stopLoop(source) {
    const loop = source.loop;
    if (!loop) return;
    loop.stopped = true;
    if (loop.node) {
      try { loop.node.stop(); } catch (error) { /* not started */ }
    }
    source.loop = null;
  }
}
