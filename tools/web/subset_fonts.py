#!/usr/bin/python3
"""Cuts the browser page's fonts down to the characters the game can show.

The desktop game reads whole fonts through fontconfig; the page downloads the fonts it packs, and
the Japanese, Chinese and Korean fonts are 20 MB collections of some sixty thousand glyphs of which
the text table uses about a thousand. Each font keeps whole script ranges (Latin with Vietnamese,
Cyrillic, kana, CJK punctuation: what a number or a typed name may need) and, beyond them, every
character that appears in the given text sources (the content tables and the game's own sources).
Glyph outlines and hinting stay as they are, so a kept character draws exactly as on the desktop.

  subset_fonts.py --out DIR --text DIR_OR_FILE... --font OUT SOURCE FAMILY RANGES [--font ...]

OUT is the file written into DIR; SOURCE a font file or a collection (.ttc), FAMILY the family of
the collection's font to take ("-" for a single font); RANGES a comma-separated list of hexadecimal
code point ranges (0020-007E,3000-303F) or "-" for none. A font or family that does not exist, an
unreadable text source or a bad range is an error naming it.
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


def parse_ranges(ranges, font):
    points = set()
    if ranges == "-":
        return points
    for part in ranges.split(","):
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
    parser.add_argument("--font", action="append", nargs=4, metavar=("OUT", "SOURCE", "FAMILY", "RANGES"),
                        required=True)
    args = parser.parse_args()
    try:
        from fontTools import subset
        from fontTools.ttLib import TTCollection, TTFont
    except ImportError:
        fail("needs Python's fontTools (Debian's python3-fonttools; scripts/bootstrap-web installs it)")

    used = text_characters(args.text)
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    for name, source, family, ranges in args.font:
        if not pathlib.Path(source).is_file():
            fail(f"font {source} does not exist (Debian's font packages install it)")
        wanted = used | parse_ranges(ranges, source)
        if family == "-":
            font = TTFont(source, lazy=False)
        else:
            fonts = [f for f in TTCollection(source, lazy=True).fonts if f["name"].getDebugName(1) == family]
            if not fonts:
                fail(f"the collection {source} holds no font of the family \"{family}\"")
            font = fonts[0]
        options = subset.Options()
        options.layout_features = []  # SDL_ttf draws glyph by glyph and reads no layout tables
        options.name_IDs = ["*"]
        options.notdef_outline = True
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=sorted(wanted))
        subsetter.subset(font)
        # Numbers and Latin names are drawn in every language's font: one without them would show
        # boxes for every price in that language.
        missing = [chr(c) for c in range(0x21, 0x7F) if c not in font.getBestCmap()]
        if missing:
            fail(f"{source} ({family}) lacks the ASCII characters {''.join(missing)}: it cannot be a language's font")
        target = out / name
        font.save(str(target))
        print(f"subset_fonts: {name}: {pathlib.Path(source).stat().st_size} bytes ({family}) -> {target.stat().st_size}")


if __name__ == "__main__":
    main()
