#!/usr/bin/env python3
"""Writes the web site's Japanese font: the faces cut down to the characters
the game's texts use, as WOFF2, plus the font licence that travels with them.

usage: make_font_subset.py --sources DIR --font-dir DIR --out DIR

Every character of every source file under --sources is kept (a superset of
the texts the game draws, so a new text cannot miss its glyphs), and all of
printable ASCII for numbers and names typed at run time. The build fails
when a face lacks a glyph for one of the characters, naming them.
"""

import argparse
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

# (output name, collection file, face name inside the collection)
FACES = [
    ("NotoSansCJKjp-Regular", "NotoSansCJK-Regular.ttc", "NotoSansCJKjp-Regular"),
    ("NotoSansCJKjp-Bold", "NotoSansCJK-Bold.ttc", "NotoSansCJKjp-Bold"),
]
SOURCE_SUFFIXES = {".cpp", ".h"}
# Vertical-writing forms: the game sets text horizontally only.
DROPPED_FEATURES = ["vert", "vrt2", "vkrn", "vpal", "vhal"]
LICENCE_FILE = pathlib.Path("/usr/share/doc/fonts-noto-cjk/copyright")


def game_characters(sources):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for path in sorted(pathlib.Path(sources).rglob("*")):
        if path.suffix in SOURCE_SUFFIXES and path.is_file():
            text = path.read_text(encoding="utf-8")
            chars.update(c for c in text if ord(c) > 0x7E)
    # Line ends and other controls are never drawn.
    return "".join(sorted(c for c in chars if c.isprintable() or c == "\u3000"))


def face_number(collection, face):
    for number, font in enumerate(TTCollection(collection).fonts):
        if font["name"].getDebugName(6) == face:
            return number
    sys.exit(f"make_font_subset: {collection} has no face {face}")


def licence_text(notices):
    """The faces' copyright notices and the SIL Open Font License 1.1 text of
    the Debian copyright file."""
    lines = LICENCE_FILE.read_text(encoding="utf-8").splitlines()
    start = lines.index("License: SIL-1.1", lines.index("License: SIL-1.1") + 1)
    body = []
    for line in lines[start + 1 :]:
        if line and not line.startswith(" "):
            break
        body.append("" if line.strip() == "." else line[1:])
    return (
        "\n".join(notices)
        + "\n\nSubset to the characters of this game; no other change.\n\n"
        + "\n".join(body).strip()
        + "\n"
    )


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sources", required=True)
    parser.add_argument("--font-dir", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    text = game_characters(args.sources)
    (out / "characters.txt").write_text(text, encoding="utf-8")

    notices = []
    for name, collection_name, face in FACES:
        collection = pathlib.Path(args.font_dir) / collection_name
        number = face_number(collection, face)
        target = out / f"{name}.woff2"
        subset.main(
            [
                str(collection),
                f"--font-number={number}",
                f"--text-file={out / 'characters.txt'}",
                "--flavor=woff2",
                "--no-hinting",
                "--desubroutinize",
                f"--layout-features-={','.join(DROPPED_FEATURES)}",
                "--name-IDs=0,1,2,3,4,5,6,13,14",
                f"--output-file={target}",
            ]
        )
        font = TTFont(target)
        notices.append(f"{font['name'].getDebugName(4)}: {font['name'].getDebugName(0)}")
        cmap = font.getBestCmap()
        missing = [c for c in text if c != "\u3000" and ord(c) not in cmap]
        if missing:
            sys.exit(
                f"make_font_subset: {face} has no glyph for "
                + " ".join(f"U+{ord(c):04X} {c}" for c in missing)
            )
        print(f"make_font_subset: {target.name} {target.stat().st_size} bytes, {len(text)} characters")

    (out / "LICENSE-fonts.txt").write_text(licence_text(notices), encoding="utf-8")


if __name__ == "__main__":
    main()
