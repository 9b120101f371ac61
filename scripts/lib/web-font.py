#!/usr/bin/env python3
"""Subsets the game's CJK font to the characters the page can show: every character in the
content files and in the string literals of the game's code, and printable ASCII (numbers,
names, what a player's saved data may hold). Usage: web-font.py ROOT FONT OUT"""
import json
import pathlib
import re
import subprocess
import sys

root, font, out = pathlib.Path(sys.argv[1]), sys.argv[2], pathlib.Path(sys.argv[3])
chars = set(chr(c) for c in range(0x20, 0x7F))
chars.update("\u00d7\u2026\u3000")  # x sign, ellipsis, ideographic space
def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from strings(item)
    elif isinstance(value, list):
        for item in value:
            yield from strings(item)

for path in sorted((root / "content").rglob("*.json")):
    raw = path.read_text(encoding="utf-8")
    chars.update(raw)
    try:  # \u escapes too; a file that is no JSON is content validation's to report
        for text in strings(json.loads(raw)):
            chars.update(text)
    except ValueError:
        pass
literal = re.compile(r'"(?:[^"\\\n]|\\.)*"')
for folder in ("game", "engine", "app"):
    for path in sorted((root / folder).rglob("*")):
        if path.suffix in (".cpp", ".h"):
            for text in literal.findall(path.read_text(encoding="utf-8")):
                chars.update(text)
chars = sorted(c for c in chars if c.isprintable() or c == " ")
out.parent.mkdir(parents=True, exist_ok=True)
text_file = out.with_suffix(".txt")
text_file.write_text("".join(chars), encoding="utf-8")
subprocess.run([sys.executable, "-m", "fontTools.subset", font, "--font-number=0", f"--text-file={text_file}", f"--output-file={out}",
                "--layout-features=kern", "--no-hinting", "--desubroutinize", "--notdef-outline"], check=True)
print(f"{out}: {len(chars)} characters")
