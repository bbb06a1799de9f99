#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>
"""Qt for WebAssembly's build inputs, cut down for the program's first visit.

Qt's WebAssembly platform plugin embeds two whole DejaVu fonts, its widget
styles embed some two hundred PNG icons, and its FreeType registers a driver
for every font format. The program draws only TrueType fonts, shows only the
message boxes' icons, and writes Portuguese. This script copies Debian's
qt6-base source and changes those inputs in the copy, never Qt's C++:

 - the two fonts are cut (fontTools' subsetter, every table kept) to the
   characters the program and a user may write: Latin-1 and Latin
   Extended-A, the general punctuation, the euro sign, plus every other
   character found in the program's sources;
 - the widget styles keep the message boxes' icons and Fusion's group box
   frame; the macOS style's and the dock and title-bar icons go (those
   widgets are configured out, web/root.sh);
 - FreeType registers TrueType alone, with its hinter, the autohinter and
   the two rasterisers;
 - HarfBuzz leaves out, by its own configuration macros, what only other
   kinds of fonts (Apple's, CFF, colour and bitmap, variable, math) and its
   debugging, serialising and naming interfaces need. Its shaping of the
   fonts kept is untouched.

It was written for Debian's 6.8.2+dfsg source and refuses any other: each
file it changes must have the checksum below, so a new Qt makes the build
stop here instead of changing silently.

    qt-inputs.py SOURCE DEST CHECKOUT
    qt-inputs.py --characters CHECKOUT   (the characters the fonts keep)
"""

import hashlib
import pathlib
import re
import shutil
import sys

QT_VERSION = "6.8.2"
# The files changed, as Debian's qt6-base 6.8.2+dfsg ships them.
EXPECTED = {
    "src/3rdparty/wasm/DejaVuSans.ttf":
        "7da195a74c55bef988d0d48f9508bd5d849425c1770dba5d7bfc6ce9ed848954",
    "src/3rdparty/wasm/DejaVuSansMono.ttf":
        "d8da0c65590df179c68d04aa9b5e457a9c53e3de0a9d850840f4cb8e38354afe",
    "src/widgets/CMakeLists.txt":
        "9bb91ff9c917e64ae97bcc2683347a8c6b6340e458d9728e84d9d621ee5a599e",
    "src/3rdparty/freetype/include/freetype/config/ftmodule.h":
        "61c76e01106e7b7c80f39f8d6fd479b5323b54d757c9a2cb66d07064ef616649",
    "src/3rdparty/harfbuzz-ng/CMakeLists.txt":
        "2e0b7e3e7d1c5844b3d8f934888b1b76e3ab470c15d28e595a10c56b05add0d9",
}

# What a Portuguese user types and the program writes beside its own
# characters: Latin-1 and Latin Extended-A, the general punctuation, the
# euro sign, and the replacement character of broken text. (The program's
# own fonts, web/App.cmake, are cut to the same list.)
RANGES = [(0x20, 0x7E), (0xA0, 0x17F), (0x2000, 0x206F), (0x20AC, 0x20AC), (0xFFFD, 0xFFFD)]
SOURCE_FOLDERS = ["ui", "model", "files", "app", "web"]

ICONS_KEPT = re.compile(r'"styles/images/((critical|warning|information|question)-\d+|fusion_groupbox)\.png"')
STYLE_RESOURCES_DROPPED = ["qstyle1", "qstyle_fusion"]
HARFBUZZ_LEFT_OUT = ["HB_NO_AAT", "HB_NO_BITMAP", "HB_NO_CFF", "HB_NO_COLOR", "HB_NO_PAINT", "HB_NO_DRAW",
                     "HB_NO_MATH", "HB_NO_META", "HB_NO_STYLE", "HB_NO_VAR", "HB_NO_VERTICAL",
                     "HB_NO_BUFFER_SERIALIZE", "HB_NO_BUFFER_MESSAGE", "HB_NO_BUFFER_VERIFY",
                     "HB_NO_OT_FONT_GLYPH_NAMES", "HB_NO_FACE_COLLECT_UNICODES", "HB_NO_LAYOUT_COLLECT_GLYPHS",
                     "HB_NO_LAYOUT_FEATURE_PARAMS", "HB_NO_SUBSET_LAYOUT", "HB_NO_ERRNO", "HB_NO_GETENV",
                     "HB_NO_SETLOCALE", "HB_NO_OPEN", "HB_NO_MMAP", "HB_NO_HINTING", "HB_NO_NAME"]
FREETYPE_MODULES_KEPT = ["autofit_module_class", "tt_driver_class", "sfnt_module_class",
                         "ft_smooth_renderer_class", "ft_raster1_renderer_class"]


def fail(message):
    print(f"qt-inputs: {message}", file=sys.stderr)
    sys.exit(1)


def sha256(path):
    return hashlib.sha256(path.read_bytes()).hexdigest()


def check_source(source):
    conf = (source / ".cmake.conf").read_text(encoding="utf-8")
    found = re.search(r'set\(QT_REPO_MODULE_VERSION "([^"]+)"\)', conf)
    if not found or found.group(1) != QT_VERSION:
        fail(f"written for Qt {QT_VERSION}, the source is {found.group(1) if found else 'unknown'}")
    for name, digest in EXPECTED.items():
        if sha256(source / name) != digest:
            fail(f"{name} is not the one of Debian's Qt {QT_VERSION}: check what changed and update this script")


def program_characters(checkout):
    """Every character outside ASCII in the program's C++ sources (what Qt
    draws; the page's own texts are drawn by the browser), written out or as
    a \\u escape."""
    found = set()
    for folder in SOURCE_FOLDERS:
        for path in (checkout / folder).rglob("*"):
            if path.suffix not in (".cpp", ".h") or not path.is_file():
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            found.update(ord(c) for c in text if ord(c) > 0x7E)
            found.update(int(h, 16) for h in re.findall(r"\\u([0-9a-fA-F]{4})", text))
    return found


def character_list(checkout):
    codes = set()
    for first, last in RANGES:
        codes.update(range(first, last + 1))
    codes |= program_characters(checkout)
    return ",".join(f"U+{c:04X}" for c in sorted(codes))


def cut_fonts(source, dest, unicodes):
    from fontTools import subset
    for name in ("DejaVuSans.ttf", "DejaVuSansMono.ttf"):
        original = source / "src/3rdparty/wasm" / name
        cut = dest / "src/3rdparty/wasm" / name
        # Every table is kept (the device metrics and hinting too), so the
        # glyphs kept are drawn exactly as before.
        subset.main([str(original), f"--unicodes={unicodes}", "--layout-features=*",
                     "--name-IDs=*", "--name-languages=*", "--name-legacy", "--notdef-outline",
                     "--glyph-names", "--legacy-kern", "--drop-tables=", "--no-prune-unicode-ranges",
                     f"--output-file={cut}"])
        print(f"qt-inputs: {name} {original.stat().st_size} -> {cut.stat().st_size} bytes")


def drop_resource_block(text, name):
    block = re.compile(r'qt_internal_add_resource\(Widgets "' + re.escape(name) + r'"\n(?:[^)]*\n)*?\)\n')
    text, count = block.subn("", text)
    if count != 1:
        fail(f"the widgets' resource {name} was not found once")
    return text


def cut_icons(dest):
    path = dest / "src/widgets/CMakeLists.txt"
    text = path.read_text(encoding="utf-8")
    start = text.index("set(qstyle_resource_files\n")
    end = text.index(")\n", start)
    lines = text[start:end].split("\n")
    kept = [lines[0]] + [line for line in lines[1:] if ICONS_KEPT.search(line)]
    # Four message box icons in three sizes, and the group box frame.
    if len(kept) - 1 != 13:
        fail(f"the common style's icon list is not as expected ({len(kept) - 1} kept)")
    text = text[:start] + "\n".join(kept) + "\n" + text[end:]
    for name in STYLE_RESOURCES_DROPPED:
        text = drop_resource_block(text, name)
    path.write_text(text, encoding="utf-8")
    print(f"qt-inputs: the common style keeps {len(kept) - 1} icons; {', '.join(STYLE_RESOURCES_DROPPED)} dropped")


def cut_freetype(dest):
    path = dest / "src/3rdparty/freetype/include/freetype/config/ftmodule.h"
    text = path.read_text(encoding="utf-8")
    registered = re.findall(r"^FT_USE_MODULE\( \w+, (\w+) \)$", text, re.M)
    missing = [m for m in FREETYPE_MODULES_KEPT if m not in registered]
    if missing:
        fail(f"FreeType does not register {', '.join(missing)}")
    text = re.sub(r"^FT_USE_MODULE\( \w+, (\w+) \)\n",
                  lambda m: m.group(0) if m.group(1) in FREETYPE_MODULES_KEPT else "", text, flags=re.M)
    path.write_text(text, encoding="utf-8")
    print(f"qt-inputs: FreeType registers {len(FREETYPE_MODULES_KEPT)} of {len(registered)} modules")


def cut_harfbuzz(dest):
    path = dest / "src/3rdparty/harfbuzz-ng/CMakeLists.txt"
    text = path.read_text(encoding="utf-8")
    text += ("\n# What the WebAssembly program never reaches (web/qt-inputs.py).\n"
             "qt_internal_extend_target(BundledHarfbuzz CONDITION TRUE\n    DEFINES\n"
             + "".join(f"        {macro}\n" for macro in HARFBUZZ_LEFT_OUT) + ")\n")
    path.write_text(text, encoding="utf-8")
    print(f"qt-inputs: HarfBuzz built with {len(HARFBUZZ_LEFT_OUT)} parts left out")


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--characters":
        print(character_list(pathlib.Path(sys.argv[2])))
        return
    if len(sys.argv) != 4:
        fail("usage: qt-inputs.py SOURCE DEST CHECKOUT")
    source, dest, checkout = (pathlib.Path(a) for a in sys.argv[1:])
    check_source(source)
    if dest.exists():
        shutil.rmtree(dest)
    shutil.copytree(source, dest, symlinks=True)
    cut_fonts(source, dest, character_list(checkout))
    cut_icons(dest)
    cut_freetype(dest)
    cut_harfbuzz(dest)


if __name__ == "__main__":
    main()
