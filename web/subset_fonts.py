#!/usr/bin/env python3
"""Makes the web page's fonts from the game's fonts list, each cut down to the letters the game can show.

    subset_fonts.py FONTS_JSON DATA_DIR OUT_DIR

Writes OUT_DIR/<name>.otf for every entry of the fonts list (the face its "faceIndex" names, for a font
collection), keeping printable ASCII and Latin-1, every letter written in the game's data (its JSON
files), and for a font with Arabic the whole Arabic block with its presentation forms (the shaper writes
those). Needs fontTools (Debian's python3-fonttools).
"""
import json
import pathlib
import sys

EXTRA = {0x2026, 0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x202C, 0x202D, 0x3000, 0x3001, 0x3002, 0xFFFD}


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
            sys.exit(f"subset_fonts: cannot read {path}: {e}")
    return {ord(c) for c in letters}


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    fonts_json, data_dir, out_dir = sys.argv[1:]
    try:
        from fontTools import subset
        from fontTools.ttLib import TTFont
    except ImportError:
        sys.exit("subset_fonts: fontTools is missing (apt-get install python3-fonttools)")
    wanted = data_letters(data_dir) | set(range(0x20, 0x7F)) | set(range(0xA0, 0x100)) | EXTRA
    out = pathlib.Path(out_dir)
    out.mkdir(parents=True, exist_ok=True)
    for name, entry in json.loads(pathlib.Path(fonts_json).read_text(encoding="utf-8")).items():
        files = entry.get("files") or []
        font = next((f for f in files if pathlib.Path(f).is_file()), None)
        if not font:
            sys.exit(f"subset_fonts: font \"{name}\": none of {files} is installed "
                     f"(package {entry.get('package', '?')})")
        index = int(entry.get("faceIndex", 0))
        cmap = TTFont(font, fontNumber=index).getBestCmap()
        codes = set(wanted)
        if any(0x0600 <= c <= 0x06FF for c in cmap):
            codes |= set(range(0x0600, 0x0700)) | set(range(0xFB50, 0xFE00)) | set(range(0xFE70, 0xFF00))
        options = subset.Options()
        options.layout_features = ["*"]
        options.name_IDs = ["*"]
        options.notdef_outline = True
        options.font_number = index
        loaded = subset.load_font(font, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=sorted(c for c in codes if c in cmap))
        subsetter.subset(loaded)
        subset.save_font(loaded, str(out / f"{name}.otf"), options)


if __name__ == "__main__":
    main()
