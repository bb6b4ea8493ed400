// Serves a folder over HTTP on 127.0.0.1 with Python's static file server, on
// a port the system picks, for as long as a test needs it.
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';

export class SiteServer {
  constructor(folder) {
    this.folder = folder;
    this.process = null;
    this.port = 0;
  }

  get origin() {
    return `http://127.0.0.1:${this.port}`;
  }

  // Resolves once the server listens; port 0 lets the system choose a free
  // one, which the server prints.
  async start(timeoutMs = 10000) {
    if (!existsSync(this.folder)) throw new Error(`no web site at ${this.folder} (make web builds it)`);
    const python = process.env.SPEED_PYTHON || 'python3';
    this.process = spawn(
      python,
      ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', this.folder],
      { stdio: ['ignore', 'pipe', 'pipe'] },
    );
    const child = this.process;
    this.requests = [];
    await new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error('the site server did not start')), timeoutMs);
      const onLine = (text) => {
        const port = /port (\d+)/.exec(text);
        if (port && !this.port) {
          this.port = Number(port[1]);
          clearTimeout(timer);
          resolve();
        }
      };
      child.stdout.on('data', (d) => onLine(String(d)));
      // The request log goes to stderr; keep it for a failure's report.
      child.stderr.on('data', (d) => {
        this.requests.push(...String(d).trimEnd().split('\n'));
        onLine(String(d));
      });
      child.on('error', (e) => {
        clearTimeout(timer);
        reject(new Error(`the site server cannot start: ${e.message}`));
      });
      child.on('exit', (code) => {
        clearTimeout(timer);
        if (!this.port) reject(new Error(`the site server ended at once (exit ${code})`));
      });
    });
  }

  // Lines of the request log whose status is 4xx or 5xx.
  failedRequests() {
    return this.requests.filter((line) => /" [45]\d\d /.test(line));
  }

  async stop() {
    const child = this.process;
    this.process = null;
    if (!child || child.exitCode !== null || child.signalCode !== null) return;
    const ended = new Promise((resolve) => child.once('exit', resolve));
    child.kill('SIGTERM');
    const timer = setTimeout(() => child.kill('SIGKILL'), 3000);
    await ended;
    clearTimeout(timer);
  }
}
