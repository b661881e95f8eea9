#!/usr/bin/env python3
"""Cuts a font down to the letters the game can show, for the web page.

    subset_font.py FONT OUT DATA_DIR

Keeps printable ASCII and Latin-1, every letter written in the game's data (its JSON files), and for a
font with Arabic the whole Arabic block with its presentation forms (the shaper writes those). Without
fontTools (Debian's python3-fonttools) the font is copied whole, with a note.
"""
import json
import pathlib
import shutil
import sys


def data_letters(data_dir):
    letters = set()

    def walk(node):
        if isinstance(node, str):
            letters.update(node)
        elif isinstance(node, list):
            for item in node:
                walk(item)
        elif isinstance(node, dict):
            for key, value in node.items():
                walk(key)
                walk(value)

    for path in sorted(pathlib.Path(data_dir).rglob("*.json")):
        try:
            walk(json.loads(path.read_text(encoding="utf-8")))
        except (OSError, ValueError) as e:
            sys.exit(f"subset_font: cannot read {path}: {e}")
    return letters


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    font, out, data_dir = sys.argv[1:]
    try:
        from fontTools import subset
        from fontTools.ttLib import TTFont
    except ImportError:
        print(f"subset_font: fontTools missing, {font} is shipped whole", file=sys.stderr)
        shutil.copyfile(font, out)
        return
    codes = {ord(c) for c in data_letters(data_dir)}
    codes.update(range(0x20, 0x7F))
    codes.update(range(0xA0, 0x100))
    codes.update({0x2026, 0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x202C, 0x202D, 0xFFFD})
    cmap = TTFont(font).getBestCmap()
    if any(0x0600 <= c <= 0x06FF for c in cmap):
        codes.update(range(0x0600, 0x0700))
        codes.update(range(0xFE70, 0xFF00))
        codes.update(range(0xFB50, 0xFE00))
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    loaded = subset.load_font(font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(c for c in codes if c in cmap))
    subsetter.subset(loaded)
    subset.save_font(loaded, out, options)


if __name__ == "__main__":
    main()
