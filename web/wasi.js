// The few WASI calls the C and C++ libraries make in the browser: console
// output, clocks, random bytes and an empty environment. Every other call
// answers "not supported"; the first use of each is said once in the console.

const ESUCCESS = 0;
const EBADF = 8;
const EINVAL = 28;
const ENOSYS = 52;

export class Wasi {
  constructor(onLine) {
    this.memory = null;
    this.onLine = onLine;  // (stream, text): one whole line of stdout (1) or stderr (2)
    this.pending = ['', '', ''];
    this.decoder = new TextDecoder();
    this.warned = new Set();
  }

  bytes() { return new Uint8Array(this.memory.buffer); }
  view() { return new DataView(this.memory.buffer); }

  write(fd, text) {
    const lines = (this.pending[fd] + text).split('\n');
    this.pending[fd] = lines.pop();
    for (const line of lines) this.onLine(fd, line);
  }

  imports(module) {
    const known = {
      fd_write: (fd, iovs, count, written) => {
        if (fd !== 1 && fd !== 2) return EBADF;
        const view = this.view();
        let total = 0;
        let text = '';
        for (let i = 0; i < count; i++) {
          const ptr = view.getUint32(iovs + i * 8, true);
          const len = view.getUint32(iovs + i * 8 + 4, true);
          text += this.decoder.decode(this.bytes().subarray(ptr, ptr + len), { stream: true });
          total += len;
        }
        this.write(fd, text);
        view.setUint32(written, total, true);
        return ESUCCESS;
      },
      fd_close: () => ESUCCESS,
      fd_seek: () => EBADF,
      fd_fdstat_get: (fd, out) => {
        if (fd > 2) return EBADF;
        const view = this.view();
        for (let i = 0; i < 24; i++) view.setUint8(out + i, 0);
        view.setUint8(out, 2);  // a character device
        return ESUCCESS;
      },
      fd_prestat_get: () => EBADF,
      fd_prestat_dir_name: () => EBADF,
      environ_sizes_get: (count, size) => {
        this.view().setUint32(count, 0, true);
        this.view().setUint32(size, 0, true);
        return ESUCCESS;
      },
      environ_get: () => ESUCCESS,
      args_sizes_get: (count, size) => {
        this.view().setUint32(count, 0, true);
        this.view().setUint32(size, 0, true);
        return ESUCCESS;
      },
      args_get: () => ESUCCESS,
      clock_res_get: (id, out) => {
        this.view().setBigUint64(out, 1000n, true);
        return ESUCCESS;
      },
      clock_time_get: (id, precision, out) => {
        // 0: the wall clock; the others count from the page's start.
        const ns = id === 0 ? BigInt(Date.now()) * 1000000n
                            : BigInt(Math.round(performance.now() * 1000)) * 1000n;
        this.view().setBigUint64(out, ns, true);
        return ESUCCESS;
      },
      random_get: (ptr, len) => {
        // getRandomValues fills at most 65536 bytes a call.
        for (let at = 0; at < len; at += 65536)
          crypto.getRandomValues(this.bytes().subarray(ptr + at, ptr + Math.min(len, at + 65536)));
        return ESUCCESS;
      },
      sched_yield: () => ESUCCESS,
      proc_exit: (code) => {
        throw new Error(`the game stopped (exit ${code})`);
      },
    };
    const wasi = {};
    for (const entry of WebAssembly.Module.imports(module)) {
      if (entry.module !== 'wasi_snapshot_preview1' || entry.kind !== 'function') continue;
      wasi[entry.name] = known[entry.name] || ((...args) => {
        if (!this.warned.has(entry.name)) {
          this.warned.add(entry.name);
          console.warn(`speed: warning: ${entry.name} is not available in the browser`);
        }
        return args.length ? ENOSYS : EINVAL;
      });
    }
    return wasi;
  }
}
