#!/usr/bin/python3
"""Cuts the browser page's fonts down to the characters the game can show.

The desktop game reads whole fonts through fontconfig; the page downloads the fonts it packs, and
the Japanese, Chinese and Korean font alone is 4 MB for some thirty thousand glyphs of which the
text table uses about a thousand. Each font keeps whole script ranges (Latin with Vietnamese,
Cyrillic, kana, CJK punctuation: what a typed name or a number may need) and, beyond them, every
character that appears in the given text sources (the content tables and the game's own sources).
Glyph outlines and hinting stay as they are, so a kept character draws exactly as on the desktop.

  subset_fonts.py --out DIR --text DIR_OR_FILE... --font FILE:RANGES [--font FILE:RANGES ...]

RANGES is a comma-separated list of hexadecimal code point ranges (0020-007E,3000-303F) or "-" for
none. A font that does not exist, an unreadable text source or a bad range is an error naming it.
"""
import argparse
import pathlib
import sys

TEXT_SUFFIXES = {".tsv", ".json", ".txt", ".cpp", ".h", ".md", ".lua"}


def fail(message):
    print("subset_fonts: " + message, file=sys.stderr)
    sys.exit(1)


def text_characters(sources):
    chars = set()
    for source in sources:
        path = pathlib.Path(source)
        if not path.exists():
            fail(f"text source {source} does not exist")
        files = [path] if path.is_file() else sorted(p for p in path.rglob("*") if p.suffix in TEXT_SUFFIXES)
        for f in files:
            try:
                chars |= set(f.read_text(encoding="utf-8"))
            except (OSError, UnicodeDecodeError) as e:
                fail(f"cannot read text source {f}: {e}")
    return {ord(c) for c in chars if ord(c) >= 0x20}


def parse_ranges(spec, font):
    points = set()
    if spec == "-":
        return points
    for part in spec.split(","):
        bounds = part.split("-")
        try:
            first = int(bounds[0], 16)
            last = int(bounds[-1], 16)
        except ValueError:
            fail(f"bad code point range \"{part}\" for {font}")
        if len(bounds) > 2 or last < first:
            fail(f"bad code point range \"{part}\" for {font}")
        points.update(range(first, last + 1))
    return points


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--text", nargs="+", required=True)
    parser.add_argument("--font", action="append", required=True)
    args = parser.parse_args()
    try:
        from fontTools import subset
        from fontTools.ttLib import TTFont
    except ImportError:
        fail("needs Python's fontTools (Debian's python3-fonttools; scripts/bootstrap-web installs it)")

    used = text_characters(args.text)
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    for entry in args.font:
        font_path, _, spec = entry.rpartition(":")
        if not font_path:
            fail(f"--font {entry}: expected FILE:RANGES")
        if not pathlib.Path(font_path).is_file():
            fail(f"font {font_path} does not exist (Debian's font packages install it)")
        wanted = used | parse_ranges(spec, font_path)
        options = subset.Options()
        options.layout_features = []  # SDL_ttf draws glyph by glyph and reads no layout tables
        options.name_IDs = ["*"]
        options.notdef_outline = True
        font = TTFont(font_path, lazy=False)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=sorted(wanted))
        subsetter.subset(font)
        target = out / pathlib.Path(font_path).name
        font.save(str(target))
        print(f"subset_fonts: {target.name}: {pathlib.Path(font_path).stat().st_size} -> {target.stat().st_size} bytes")


if __name__ == "__main__":
    main()
