#!/usr/bin/python3
"""The browser build's fonts: the game's two font files cut down to the characters it can show.

Kept: Basic Latin, Latin-1 and Latin Extended-A (English, Spanish), Cyrillic (Russian), the
punctuation, currency, arrow, technical and symbol blocks the interface draws from, and every
other character that the game's own texts and sources hold. Outlines, hinting and kerning of
what is kept are untouched, so a text looks the same as with the whole font. The output is the
same bytes for the same inputs (no time stamp), as the site's identical rebuilds require.

  subset_fonts.py OUT_DIR FONT... -- TEXT_FILE...   (the text files: as the build lists them)
"""
import logging
import os
import sys

from fontTools import subset

# Tables it keeps as they are (the font editor's own stamp) are named at warning level.
logging.getLogger("fontTools.subset").setLevel(logging.ERROR)

BLOCKS = [
    (0x0020, 0x007E), (0x00A0, 0x017F),  # Latin
    (0x0400, 0x045F),  # Cyrillic
    (0x2010, 0x205E),  # punctuation
    (0x20A0, 0x20BF),  # currency
    (0x2190, 0x21FF), (0x2212, 0x2212), (0x2300, 0x23FF),  # arrows, minus, technical
    (0x2500, 0x27BF),  # boxes, shapes, symbols, dingbats
]


def used_characters(files):
    chars = set()
    for path in files:
        try:
            with open(path, encoding="utf-8") as f:
                chars.update(ord(c) for c in f.read() if ord(c) >= 0x80)
        except (UnicodeDecodeError, OSError):
            continue  # not a text the game shows
    return chars


def main():
    args = sys.argv[1:]
    if len(args) < 2 or "--" not in args:
        sys.exit(__doc__)
    split = args.index("--")
    out_dir, fonts, texts = args[0], args[1:split], args[split + 1:]
    wanted = used_characters(texts)
    for lo, hi in BLOCKS:
        wanted.update(range(lo, hi + 1))
    os.makedirs(out_dir, exist_ok=True)
    for path in fonts:
        options = subset.Options()
        options.layout_features = ["*"]
        options.name_IDs = ["*"]
        options.name_languages = ["*"]
        options.notdef_outline = True
        options.glyph_names = False
        options.hinting = True
        font = subset.load_font(path, options)
        font.recalcTimestamp = False
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=sorted(wanted))
        subsetter.subset(font)
        out = os.path.join(out_dir, os.path.basename(path))
        tmp = out + ".tmp"
        subset.save_font(font, tmp, options)
        os.replace(tmp, out)
        print("web fonts: %s %d -> %d bytes" % (os.path.basename(path), os.path.getsize(path), os.path.getsize(out)))


if __name__ == "__main__":
    main()
