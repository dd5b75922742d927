"""Fonts of the pack: free fonts from Debian packages (installed by
scripts/install-deps) copied into assets/fonts with their licences, and
"fontAliases.json", which maps the font names the game asks for to them and
lists the fonts a label falls back to for characters its own font lacks.
"""
import json
import os

from .sheets import write_if_changed

# Shipped file -> (Debian package, installed path, licence file).
FONTS = {
    "NanumSquareRoundB.ttf": ("fonts-nanum", "/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf",
                              "/usr/share/doc/fonts-nanum/copyright"),
    "DotGothic16-Regular.ttf": ("fonts-dotgothic16", "/usr/share/fonts/truetype/dotgothic16/DotGothic16-Regular.ttf",
                                "/usr/share/doc/fonts-dotgothic16/copyright"),
    "DejaVuSans.ttf": ("fonts-dejavu-core", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                       "/usr/share/doc/fonts-dejavu-core/copyright"),
    "MTLmr3m.ttf": ("fonts-motoya-l-maruberi", "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf",
                    "/usr/share/doc/fonts-motoya-l-maruberi/copyright"),
}

# The names the game loads -> the shipped font that stands for each.
ALIASES = {
    "BMDOHYEON.ttf": "NanumSquareRoundB.ttf",       # Latin and Hangul, bold and round
    "NotoSansCJKjp-Bold.otf": "NanumSquareRoundB.ttf",
    "SourceHanSansKR-Bold.otf": "NanumSquareRoundB.ttf",
    "visitor1.ttf": "DotGothic16-Regular.ttf",      # the pixel fonts: Latin, kana and kanji
    "bitdust1.ttf": "DotGothic16-Regular.ttf",
    "bitdust2.ttf": "DotGothic16-Regular.ttf",
}

# In this order a label takes the first font that has every character its own font lacks: Latin, Cyrillic and
# Turkish letters first (DejaVu, the system font's own face), then kana and kanji in a smooth round face (Motoya
# L Maru), Hangul, and last the pixel font, which has a little of everything.
FALLBACKS = ["DejaVuSans.ttf", "MTLmr3m.ttf", "NanumSquareRoundB.ttf", "DotGothic16-Regular.ttf"]


def write_fonts(folder, referenced):
    os.makedirs(folder, exist_ok=True)
    missing = []
    for name, (package, path, licence) in FONTS.items():
        target = os.path.join(folder, name)
        if not os.path.exists(path):
            if not os.path.exists(target):
                missing.append("%s (Debian package %s)" % (path, package))
            continue
        with open(path, "rb") as f:
            write_if_changed(target, f.read())
        with open(licence, "rb") as f:
            write_if_changed(os.path.join(folder, name.rsplit(".", 1)[0] + "-LICENSE.txt"), f.read())
    unknown = sorted(n for n in referenced if n not in ALIASES and n not in FONTS)
    if unknown:
        raise SystemExit("make_assets: no font stands for %s; add it to ALIASES in tools/assetgen/fonts.py"
                         % ", ".join(unknown))
    if missing:
        raise SystemExit("make_assets: install the fonts first (scripts/install-deps): %s" % ", ".join(missing))
    table = {"aliases": dict(sorted(ALIASES.items())), "fallbacks": FALLBACKS}
    write_if_changed(os.path.join(folder, "fontAliases.json"), json.dumps(table, indent=1) + "\n")
