#!/usr/bin/env python3
"""Splits the rendered sound clips for the web page: effects are packed with the game's data; music
clips (music-*.ogg) are served on their own and fetched after the first frame, so the star map shows
without waiting for them. In the pack each music clip leaves a stand-in of its first and last Ogg pages,
which still tells the game the clip's length.

    split_sounds.py SOUND_DIR PACK_DIR SERVED_DIR
"""
import pathlib
import shutil
import sys


def pages(data):
    at = 0
    while at + 27 <= len(data) and data[at:at + 4] == b"OggS":
        count = data[at + 26]
        end = at + 27 + count + sum(data[at + 27:at + 27 + count])
        if end > len(data):
            break
        yield data[at:end]
        at = end


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sounds, pack, served = (pathlib.Path(p) for p in sys.argv[1:])
    for folder in (pack, served):
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir(parents=True)
    for clip in sorted(sounds.glob("*.ogg")):
        if not clip.name.startswith("music"):
            shutil.copyfile(clip, pack / clip.name)
            continue
        shutil.copyfile(clip, served / clip.name)
        found = list(pages(clip.read_bytes()))
        if len(found) < 2:
            sys.exit(f"split_sounds: {clip} is no Ogg stream with at least two pages")
        (pack / clip.name).write_bytes(found[0] + found[-1])


if __name__ == "__main__":
    main()
