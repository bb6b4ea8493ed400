#!/usr/bin/env python3
"""Copies the generated assets into the web site and lists them for the page.

    assemble_assets.py ASSETS SITE_ASSETS

Pictures (PNG) are copied with their sizes; each sound is copied in the
compressed encodings it has (Ogg Vorbis first, the MP3 fallback next), and
as WAV only where it has no compressed one, with its length in seconds; the
fonts are listed with their weights. The list is SITE_ASSETS/manifest.json:
    {"pictures": {"cards/s01": [w, h], ...},
     "sounds": {"Sound/SE/2D/decide": {"length": 0.3, "files": [...]}, ...},
     "fonts": [{"file": "fonts/....woff2", "weight": 400}, ...]}
Files already up to date are left alone; files of earlier builds that are no
longer part of the site are removed."""
import json
import os
import shutil
import struct
import sys
import wave

SOUND_ORDER = [".ogg", ".mp3", ".m4a", ".wav"]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return list(struct.unpack(">II", head[16:24]))


def wav_seconds(path):
    try:
        with wave.open(path, "rb") as w:
            return w.getnframes() / float(w.getframerate())
    except (wave.Error, EOFError, OSError, ZeroDivisionError):
        return None


def ogg_seconds(path):
    """Length of an Ogg Vorbis file: the last page's granule position over the
    sample rate of the identification header."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError:
        return None
    start = data.find(b"\x01vorbis")
    last = data.rfind(b"OggS")
    if start < 0 or last < 0 or start + 16 > len(data) or last + 14 > len(data):
        return None
    rate = struct.unpack("<I", data[start + 12:start + 16])[0]
    granule = struct.unpack("<q", data[last + 6:last + 14])[0]
    return granule / float(rate) if rate > 0 and granule >= 0 else None


def copy_if_changed(source, target, written):
    written.add(os.path.normpath(target))
    try:
        s = os.stat(source)
        t = os.stat(target)
        if s.st_size == t.st_size and int(s.st_mtime) <= int(t.st_mtime):
            return
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(target), exist_ok=True)
    shutil.copy2(source, target)


def prune(target, keep):
    for folder, _, names in os.walk(target, topdown=False):
        for name in names:
            path = os.path.normpath(os.path.join(folder, name))
            if path not in keep:
                os.remove(path)
        if folder != target and not os.listdir(folder):
            os.rmdir(folder)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    source, target = sys.argv[1], sys.argv[2]
    if not os.path.isdir(source):
        print(f"assemble_assets: no asset folder {source}", file=sys.stderr)
        return 1
    pictures, sounds, fonts = {}, {}, []
    written = set()
    by_base = {}
    for folder, _, names in os.walk(source):
        for name in sorted(names):
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, source).replace(os.sep, "/")
            base, extension = os.path.splitext(relative)
            extension = extension.lower()
            if relative.startswith("fonts/desktop/"):
                continue  # the desktop program's own font subsets
            if extension == ".png":
                size = png_size(path)
                if size:
                    pictures[base] = size
                    copy_if_changed(path, os.path.join(target, relative), written)
            elif extension in SOUND_ORDER:
                by_base.setdefault(base, {})[extension] = path
            elif extension == ".woff2":
                fonts.append({"file": relative, "weight": 700 if "bold" in name.lower() else 400})
                copy_if_changed(path, os.path.join(target, relative), written)
            elif extension == ".txt" and relative.startswith("fonts/"):
                copy_if_changed(path, os.path.join(target, relative), written)  # the fonts' licence
    for base, files in sorted(by_base.items()):
        compressed = [e for e in SOUND_ORDER[:-1] if e in files]
        chosen = compressed or [".wav"]
        length = None
        if ".wav" in files:
            length = wav_seconds(files[".wav"])
        if length is None and ".ogg" in files:
            length = ogg_seconds(files[".ogg"])
        for extension in chosen:
            copy_if_changed(files[extension], os.path.join(target, base + extension), written)
        sounds[base] = {"length": round(length or 0.0, 4), "files": [base + e for e in chosen]}
    prune(target, written | {os.path.normpath(os.path.join(target, "manifest.json"))})
    manifest = {"pictures": pictures, "sounds": sounds, "fonts": sorted(fonts, key=lambda f: f["weight"])}
    text = json.dumps(manifest, ensure_ascii=False, separators=(",", ":"), sort_keys=True)
    manifest_path = os.path.join(target, "manifest.json")
    os.makedirs(target, exist_ok=True)
    try:
        with open(manifest_path, encoding="utf-8") as f:
            if f.read() == text:
                return 0
    except FileNotFoundError:
        pass
    with open(manifest_path + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(manifest_path + ".tmp", manifest_path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
