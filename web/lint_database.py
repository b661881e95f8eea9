#!/usr/bin/env python3
"""Writes a compile database for clang-tidy with the sources that only the browser build compiles as
it compiles them: the files of the web preset's database that the desktop's database lacks, and those
that hold code for the browser alone (`__EMSCRIPTEN__`). Each command is em++'s own, told to clang++
with the flags that em++ adds (the browser's target, its system root and headers), less the code
generator's options, which clang-tidy has no use for.

    lint_database.py WEB_DATABASE DESKTOP_DATABASE OUT_DIR
"""
import json
import pathlib
import shlex
import subprocess
import sys


def emscripten_flags():
    words = shlex.split(subprocess.run(["em++", "--cflags"], check=True, capture_output=True, text=True).stdout)
    kept, skip = [], False
    for word in words:
        if skip:
            skip = False
        elif word == "-mllvm":
            skip = True
        else:
            kept.append(word)
    return kept


def browser_only(entry, desktop_files):
    path = pathlib.Path(entry["file"])
    return str(path) not in desktop_files or "__EMSCRIPTEN__" in path.read_text(encoding="utf-8")


def main(web_database, desktop_database, out_dir):
    web = json.loads(pathlib.Path(web_database).read_text(encoding="utf-8"))
    desktop_files = {entry["file"] for entry in json.loads(pathlib.Path(desktop_database).read_text(encoding="utf-8"))}
    flags = emscripten_flags()
    chosen = []
    for entry in web:
        if not browser_only(entry, desktop_files):
            continue
        words = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
        chosen.append({"directory": entry["directory"], "file": entry["file"],
                       "arguments": ["clang++"] + flags + words[1:]})
    if not chosen:
        sys.exit(f"lint_database: no browser-only source in {web_database}")
    out = pathlib.Path(out_dir)
    out.mkdir(parents=True, exist_ok=True)
    (out / "compile_commands.json").write_text(json.dumps(chosen, indent=1), encoding="utf-8")
    for entry in chosen:
        print(entry["file"])


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
