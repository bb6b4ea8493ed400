// Pictures of the canvas for the module (the picture a result shares),
// compressed as PNG by a worker so that no frame waits for the encoder. The
// canvas is copied once the frame that asked for it has been shown (a task
// after it), or at the latest as the next frame begins, before it draws over
// it: createImageBitmap takes the pixels at the call. Where the browser
// cannot run the worker, the page compresses the copy between frames.
import { encodeOpaquePng } from './png-encoding.js';

const PENDING = 0;
const FAILED = -1;

export class PictureEncoder {
  constructor(canvas, log) {
    this.canvas = canvas;
    this.log = log;
    this.jobs = new Map();  // id -> {state, png}
    this.next = 1;
    this.uncopied = [];  // {id, width, height} asked for in the last frame
    this.worker = undefined;  // made at the first picture; null where none can run
    this.afterFrame = new MessageChannel();
    this.afterFrame.port1.onmessage = () => this.copyAsked();
  }

  // The job's number, or 0 when this browser cannot take the picture (the
  // module then encodes the pixels itself).
  start(width, height) {
    if (typeof createImageBitmap !== 'function' || width <= 0 || height <= 0) return 0;
    const id = this.next++;
    this.jobs.set(id, { state: PENDING, png: null });
    if (!this.uncopied.length) this.afterFrame.port2.postMessage(null);
    this.uncopied.push({ id, width, height });
    return id;
  }

  // Copies the canvas for the pictures asked for; the canvas still shows the
  // frame that asked. Called before anything draws on the canvas again.
  copyAsked() {
    const asked = this.uncopied;
    this.uncopied = [];
    for (const { id, width, height } of asked) {
      const job = this.jobs.get(id);
      if (!job) continue;  // dropped meanwhile
      let snapshot;
      try {
        snapshot = createImageBitmap(this.canvas);
      } catch (error) {
        snapshot = Promise.reject(error);
      }
      snapshot
        .then((bitmap) => this.encode(id, bitmap, width, height))
        .then((png) => {
          job.png = png;
          job.state = png.length;
        })
        .catch((error) => {
          job.state = FAILED;
          if (this.jobs.has(id)) this.log(1, `Picture: the screen could not be encoded (${error.message})`);
        });
    }
  }

  state(id) {
    const job = this.jobs.get(id);
    return job ? job.state : FAILED;
  }

  // Copies the PNG into `length` bytes of the module's memory at ptr and
  // forgets the job.
  take(id, u8, ptr, length) {
    const job = this.jobs.get(id);
    this.jobs.delete(id);
    if (!job || !job.png || job.png.length !== length) return 0;
    u8.set(job.png, ptr);
    return 1;
  }

  drop(id) {
    this.jobs.delete(id);
  }

  async encode(id, bitmap, width, height) {
    const worker = this.startWorker();
    if (worker) {
      const answer = await new Promise((resolve) => {
        worker.waiting.set(id, resolve);
        worker.thread.postMessage({ id, bitmap, width, height }, [bitmap]);
      });
      if (answer.png) return answer.png;
      if (!answer.unsupported) throw new Error(answer.error);
      bitmap = answer.bitmap;
    }
    try {
      return await encodeOpaquePng(bitmap, width, height);
    } finally {
      bitmap.close();
    }
  }

  startWorker() {
    if (this.worker !== undefined) return this.worker;
    this.worker = null;
    if (typeof Worker === 'undefined' || typeof OffscreenCanvas === 'undefined') return null;
    try {
      const thread = new Worker(new URL('picture-worker.js', import.meta.url), { type: 'module' });
      const worker = { thread, waiting: new Map() };
      thread.onmessage = ({ data }) => {
        const resolve = worker.waiting.get(data.id);
        worker.waiting.delete(data.id);
        if (resolve) resolve(data);
      };
      // A worker that cannot start fails what it was given; later pictures
      // are encoded by the page.
      thread.onerror = (event) => {
        event.preventDefault();
        this.log(1, `Picture: the encoding worker stopped (${event.message || 'it could not start'})`);
        this.worker = null;
        for (const resolve of worker.waiting.values()) resolve({ error: 'the encoding worker stopped' });
        worker.waiting.clear();
      };
      this.worker = worker;
    } catch (error) {
      this.log(1, `Picture: no encoding worker (${error.message}); pictures are encoded by the page`);
    }
    return this.worker;
  }
}
