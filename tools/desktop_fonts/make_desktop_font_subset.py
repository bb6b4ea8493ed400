#!/usr/bin/env python3
"""Writes the desktop's Japanese faces cut down to the game's characters, so
that the program opens a small face instead of a whole CJK collection (whose
tables FreeType keeps in memory: megabytes per face).

usage: make_desktop_font_subset.py --sources DIR --out DIR

The faces are those fontconfig gives the program (the same patterns, in the
same order): the first face with kana and kanji, and its family's bold face
where the system has one. Each is cut to the characters of the sources and
printable ASCII (the rule of the web site's subset), keeping its hinting,
subroutines and every layout feature, so that what it draws is what the whole
face draws; compressed as WOFF2 (WOFF without brotli), which FreeType unpacks
when it opens the face. OUT/subsets.json names the face each subset was cut from (file,
face number, file size): the program uses a subset only while fontconfig
still gives it that face, and the whole face for any character a subset lacks.
Without fontTools or a Japanese face with PostScript outlines nothing but an
empty list is written.
"""

import argparse
import json
import pathlib
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "web_assets"))
try:
    from fontTools import subset
    from fontTools.ttLib import TTFont
    from make_font_subset import game_characters
except ImportError:
    subset = None
try:
    import brotli  # noqa: F401  (WOFF2's compression)

    FLAVOR = "woff2"
except ImportError:
    FLAVOR = "woff"

PRIMARY_PATTERNS = ["Noto Sans CJK JP", "sans-serif:lang=ja"]
FC_WEIGHT_BOLD = 200


def match(pattern):
    """(file, face number, first family, weight) of fontconfig's match."""
    try:
        out = subprocess.run(
            ["fc-match", "-f", "%{file}\t%{index}\t%{family[0]}\t%{weight}", pattern],
            capture_output=True, text=True, check=True,
        ).stdout
    except (OSError, subprocess.CalledProcessError):
        return None
    parts = out.split("\t")
    if len(parts) != 4 or not parts[0]:
        return None
    try:
        return parts[0], int(parts[1] or 0), parts[2], int(float(parts[3] or 80))
    except ValueError:
        return None


def has_kana(file, number):
    try:
        cmap = TTFont(file, fontNumber=number, lazy=True).getBestCmap() or {}
    except Exception:  # a face fontTools cannot read is not cut
        return False
    return 0x3042 in cmap and 0x6F22 in cmap


def has_outlines_of_its_own(file, number):
    """PostScript (CFF) outlines, which FreeType hints glyph by glyph. A
    TrueType face is hinted from measurements of other glyphs of the face,
    which a subset may lack: it would draw differently, so it is not cut."""
    try:
        return "CFF " in TTFont(file, fontNumber=number, lazy=True)
    except Exception:
        return False


def faces():
    primary = None
    for pattern in PRIMARY_PATTERNS:
        found = match(pattern)
        if found and has_kana(found[0], found[1]):
            primary = found
            break
    if not primary:
        return []
    chosen = [("regular", primary)]
    bold = match(primary[2] + ":weight=bold")
    if bold and bold[2] == primary[2] and bold[3] >= FC_WEIGHT_BOLD and bold[0] != primary[0]:
        chosen.append(("bold", bold))
    return chosen


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sources", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    entries = []
    if not subset:
        print("make_desktop_font_subset: no fontTools; the program uses the whole faces")
    else:
        text = game_characters(args.sources)
        characters = out / "characters"
        characters.write_text(text, encoding="utf-8")
        for name, (file, number, _, _) in faces():
            if not has_outlines_of_its_own(file, number):
                print(f"make_desktop_font_subset: {file} is not cut (TrueType outlines)")
                continue
            target = out / f"{name}.{FLAVOR}"
            subset.main(
                [
                    file,
                    f"--font-number={number}",
                    f"--text-file={characters}",
                    "--layout-features=*",
                    "--name-IDs=*",
                    "--name-languages=*",
                    "--notdef-outline",
                    f"--flavor={FLAVOR}",
                    f"--output-file={target}",
                ]
            )
            size = pathlib.Path(file).stat().st_size
            entries.append({"source": file, "index": number, "size": size, "file": target.name})
            print(f"make_desktop_font_subset: {target.name} {target.stat().st_size} bytes from {file}")
    # Subsets of earlier builds (another face, another format) go.
    kept = {entry["file"] for entry in entries}
    for old in out.iterdir():
        if old.suffix in {".otf", ".woff", ".woff2"} and old.name not in kept:
            old.unlink()
    (out / "subsets.json").write_text(json.dumps({"faces": entries}, indent=2) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
