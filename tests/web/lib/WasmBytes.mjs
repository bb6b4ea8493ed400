// What takes the bytes of a WebAssembly module: its sections, and the code
// of each function by the part of the program it belongs to, named from the
// module's "name" section (demangled with c++filt).
import { spawnSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { join, parse } from 'node:path';

const SECTION_NAMES = [
  'custom', 'type', 'import', 'function', 'table', 'memory', 'global',
  'export', 'start', 'element', 'code', 'data', 'data count', 'tag',
];

class Reader {
  constructor(bytes, pos = 0) {
    this.bytes = bytes;
    this.pos = pos;
  }
  byte() {
    return this.bytes[this.pos++];
  }
  uleb() {
    let result = 0;
    let shift = 0;
    for (;;) {
      const b = this.byte();
      result += (b & 0x7f) * 2 ** shift;
      shift += 7;
      if (!(b & 0x80)) return result;
    }
  }
  skipLeb() {
    while (this.byte() & 0x80);
  }
  string() {
    const length = this.uleb();
    const text = Buffer.from(this.bytes.subarray(this.pos, this.pos + length)).toString('utf8');
    this.pos += length;
    return text;
  }
  limits() {
    const flags = this.byte();
    this.uleb();
    if (flags & 1) this.uleb();
  }
}

export function sections(bytes) {
  const magic = Buffer.from(bytes.subarray(0, 4)).toString('latin1');
  if (magic !== '\0asm') throw new Error('not a WebAssembly module');
  const r = new Reader(bytes, 8);
  const list = [];
  while (r.pos < bytes.length) {
    const id = r.byte();
    const size = r.uleb();
    const start = r.pos;
    const section = { id, kind: SECTION_NAMES[id] ?? `section ${id}`, start, size };
    if (id === 0) section.name = r.string();
    list.push(section);
    r.pos = start + size;
  }
  return list;
}

function importedFunctions(bytes, section) {
  if (!section) return 0;
  const r = new Reader(bytes, section.start);
  let functions = 0;
  for (let n = r.uleb(); n > 0; n--) {
    r.string();
    r.string();
    const kind = r.byte();
    if (kind === 0) {
      r.uleb();
      functions++;
    } else if (kind === 1) {
      r.byte();
      r.limits();
    } else if (kind === 2) r.limits();
    else if (kind === 3) {
      r.byte();
      r.byte();
    } else if (kind === 4) {
      r.byte();
      r.uleb();
    }
  }
  return functions;
}

function functionNames(bytes, section) {
  const names = new Map();
  if (!section) return names;
  const r = new Reader(bytes, section.start);
  r.string(); // "name"
  const end = section.start + section.size;
  while (r.pos < end) {
    const id = r.byte();
    const size = r.uleb();
    const next = r.pos + size;
    if (id === 1) for (let n = r.uleb(); n > 0; n--) names.set(r.uleb(), r.string());
    r.pos = next;
  }
  return names;
}

function demangle(names) {
  const run = spawnSync('c++filt', { input: names.join('\n'), encoding: 'utf8', maxBuffer: 64 << 20 });
  if (run.status !== 0) return names;
  const lines = run.stdout.split('\n');
  return names.map((n, i) => lines[i] || n);
}

// Where the names of the game live: classes are named after their files, and
// a namespace or a free function belongs to the folder under src/ whose
// sources open or define it.
function sourceParts(sourceRoot) {
  const parts = new Map();
  const walk = (dir, part) => {
    for (const entry of readdirSync(dir, { withFileTypes: true })) {
      const file = join(dir, entry.name);
      if (entry.isDirectory()) {
        // Each backend is a part of its own.
        walk(file, part === 'platform' ? `platform/${entry.name}` : (part ?? entry.name));
        continue;
      }
      if (!part || !/\.(h|cpp)$/.test(entry.name)) continue;
      if (entry.name.endsWith('.h')) parts.set(parse(entry.name).name, part);
      for (const line of readFileSync(file, 'utf8').split('\n')) {
        const space = /^namespace (\w+) \{/.exec(line);
        if (space && !parts.has(space[1])) parts.set(space[1], part);
        // A definition at file level: `Type Name(arguments) {`.
        const definition = /^[\w:<>&* ]*?\b(\w+)\([^;]*\{\s*$/.exec(line);
        if (definition && !parts.has(definition[1])) parts.set(definition[1], part);
      }
    }
  };
  if (sourceRoot) walk(sourceRoot, null);
  return parts;
}

// The part of the program a demangled function name belongs to.
function partOf(name, parts) {
  // The function's qualified name: without template arguments, tags,
  // parameters and return type.
  let plain = name.replaceAll('(anonymous namespace)', '@anon').replace(/\[abi:[^\]]*\]/g, '');
  for (let before = ''; before !== plain; ) {
    before = plain;
    plain = plain.replace(/<[^<>]*>/g, '');
  }
  const qualified = plain.replace(/\(.*$/, '').trim().split(' ').pop();
  const [first, second] = qualified.split('::');
  if (first === 'std' || first.startsWith('__cxx') || first.startsWith('__llvm_libc')) return 'C++ library and ABI';
  if (first === 'nlohmann' || name.includes('nlohmann::')) return 'JSON (nlohmann)';
  if (parts.has(first)) return parts.get(first);
  if (first === '@anon' && parts.has(second)) return parts.get(second);
  if (!name.includes('::')) return 'C library and runtime';
  return 'other';
}

export function attribute(bytes, { sourceRoot } = {}) {
  const list = sections(bytes);
  const code = list.find((s) => s.id === 10);
  const imports = importedFunctions(bytes, list.find((s) => s.id === 2));
  const names = functionNames(bytes, list.find((s) => s.id === 0 && s.name === 'name'));
  const functions = [];
  if (code) {
    const r = new Reader(bytes, code.start);
    const count = r.uleb();
    for (let i = 0; i < count; i++) {
      const start = r.pos;
      const size = r.uleb();
      r.pos += size;
      functions.push({ index: imports + i, size: r.pos - start, name: names.get(imports + i) ?? null });
    }
  }
  const plain = demangle(functions.map((f) => f.name ?? `function ${f.index}`));
  const parts = sourceParts(sourceRoot);
  const byPart = new Map();
  functions.forEach((f, i) => {
    f.name = plain[i];
    f.part = names.size ? partOf(f.name, parts) : 'unnamed (no name section)';
    byPart.set(f.part, (byPart.get(f.part) ?? 0) + f.size);
  });
  return {
    sections: list.map((s) => ({ kind: s.name ? `custom "${s.name}"` : s.kind, size: s.size })),
    named: names.size > 0,
    byPart: [...byPart].sort((a, b) => b[1] - a[1]),
    largest: [...functions].sort((a, b) => b.size - a.size).slice(0, 15),
    functions,
  };
}
