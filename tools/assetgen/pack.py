"""Builds the art, sound and font part of the asset pack from the names the game
refers to (scan.py) and the names the generator declares itself (make_assets.py),
and writes the list of every referenced name for the completeness test."""
import glob
import json
import os
import re

from . import fonts, glyphs as glyph_sheet, heroes, looks, pictograms, scan, sounds, tiles, units
from .sheets import Sheet, png_bytes, write_if_changed

# Animations whose frames are not "<animation name>N.png".
ANIMATION_STEMS = {"fireExplosion": "groundExplosion"}
EFFECT_DELAY = 0.06
ATLAS_SHEETS = ("MossbrandNV", "effect", "MossbrandNumber")
NAMES_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "referenced-names.txt")
FALLBACKS_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fallback-names.txt")


def write_credits(assets):
    """assets/CREDITS.md: where the pack's pictograms and fonts come from, and their licences."""
    with open(os.path.join(pictograms.PACKAGE, "package.json"), encoding="utf-8") as f:
        version = json.load(f)["version"]
    lines = ["# Credits", "",
             "Everything else in this pack is drawn and synthesised by the project's own generator",
             "(`python3 tools/make_assets.py`).", "",
             "## Pictograms", "",
             "The icons (buttons, badges, currencies, tabs, locks, chests, portraits, skills, event items) and the",
             "logo's emblem are pictograms of the Game Icons collection (game-icons.net) by Lorc, Delapouite and",
             "their fellow contributors, licensed under Creative Commons Attribution 3.0 Unported (CC BY 3.0,",
             "https://creativecommons.org/licenses/by/3.0/). They were taken from the npm package",
             "`@iconify-json/game-icons` %s, rasterised, recoloured, outlined and set on plates; which pictogram" % version,
             "each picture shows is listed in `tools/assetgen/icon-table.tsv`.", "",
             "## Fonts", "",
             "Copied from Debian packages, each with its licence beside it in `fonts/`:", ""]
    for name, (package, _, _) in sorted(fonts.FONTS.items()):
        lines.append("- `fonts/%s` (Debian package %s): licence in `fonts/%s-LICENSE.txt`."
                     % (name, package, name.rsplit(".", 1)[0]))
    lines += ["", "The glyph sheet (`res/MossbrandNumber.png`) and the logo (`res/title.png`, `res/title_bi.png`) are",
              "lettered with League Spartan (Debian package %s), licensed under the SIL Open Font License 1.1;"
              % glyph_sheet.PACKAGE,
              "its licence is `fonts/LeagueSpartan-LICENSE.txt`.", ""]
    write_if_changed(os.path.join(assets, "CREDITS.md"), "\n".join(lines))
    licence = "/usr/share/doc/%s/copyright" % glyph_sheet.PACKAGE
    if os.path.exists(licence):
        with open(licence, "rb") as f:
            write_if_changed(os.path.join(assets, "fonts", "LeagueSpartan-LICENSE.txt"), f.read())


def sheet_of(family):
    if family == "glyphs":
        return "MossbrandNumber.plist"
    if family.startswith("effect-") or family == "particles":
        return "effect.plist"
    return "MossbrandNV.plist"


def effect_frames(stem):
    count = looks.EFFECT_COUNTS.get(stem, 6)
    return ["%s%d.png" % (stem, i) for i in range(count)]


def animation_frames(name, frame0):
    """The frames of an animation the code names, beside its first frame when it has one."""
    if not frame0:
        return effect_frames(ANIMATION_STEMS.get(name, name))
    stem, index = looks.stem_index(frame0)
    if index is not None:
        return effect_frames(stem)
    # "<a>0<b>.png" ("energyBarFrame0ForBuilding.png"): the number inside, as many as the family <a> has.
    m = re.match(r"^(.*?)0(\w+)\.png$", frame0)
    return ["%s%d%s.png" % (m.group(1), i, m.group(2)) for i in range(looks.EFFECT_COUNTS.get(m.group(1), 1))]


def build(repo, declared_frames, declared_effects, declared_files, glyphs, skeletons, declared_animations=()):
    """declared_frames: names the generator lists itself; declared_effects: {animation: frame count};
    declared_animations: (name, frames) pairs with frames of their own choosing (they win)."""
    assets = os.path.join(repo, "assets")
    refs = scan.scan(repo)
    if refs.unknown_patterns:
        raise SystemExit("make_assets: names built from a pattern need their values in PATTERNS of "
                         "tools/assetgen/scan.py: " + ", ".join("%s (%s)" % p for p in refs.unknown_patterns))
    atlas_textures = {s + ".png" for s in ATLAS_SHEETS}
    looks.use_refs(refs)
    pictograms.check_table()

    frames = {}  # name -> (family, size, painter)

    def add_frame(name):
        if name in frames or name in atlas_textures:
            return
        frames[name] = looks.describe(name)

    # Units: every type, state and frame, drawn by the unit rule.
    unit_pictures, animations = units.unit_frames()
    for name, unit, state, index in unit_pictures:
        frames[name] = ("unit-" + units.UNITS[unit][0], units.FRAME,
                        lambda u=unit, s=state, i=index: units.draw_unit(u, s, i))
    unit_animations = {a for a, _, _ in animations}

    # Effect animations: declared ones, then those the code names (which win).
    effect_animations = {}
    for name, count in declared_effects.items():
        effect_animations[name] = ["%s%d.png" % (name, i) for i in range(count)]
    for name, frame0 in sorted(refs.animations.items()):
        if name in unit_animations:
            continue
        effect_animations[name] = animation_frames(name, frame0)
    for name, names in declared_animations:
        effect_animations[name] = list(names)
    for name, names in sorted(effect_animations.items()):
        for n in names:
            add_frame(n)
        animations.append((name, names, EFFECT_DELAY))

    for name in list(declared_frames) + sorted(refs.frames):
        add_frame(name)
        stem, index = looks.stem_index(name)
        if index is not None and stem in looks.EFFECT_COUNTS:
            for n in effect_frames(stem):  # one member of an effect family brings the whole family
                add_frame(n)
    for g in glyphs:
        frames[g[0]] = ("glyphs", (g[1], g[2]), lambda n=g[0]: glyph_sheet.draw(n))

    res = os.path.join(assets, "res")
    sheets = {p: Sheet(p, m) for p, m in (("MossbrandNV.plist", "ui"), ("effect.plist", "particles"),
                                          ("MossbrandNumber.plist", "glyphs"))}
    for name, (family, size, painter) in frames.items():
        sheets[sheet_of(family)].add(name, family, size, painter)
    written = set()
    for sheet in sheets.values():
        sheet.write(res)
        written.update(sheet.textures())
    for stale in glob.glob(os.path.join(res, "MossbrandNV-*.png")) + glob.glob(os.path.join(res, "effect-*.png")):
        if os.path.basename(stale) not in written:
            os.remove(stale)

    # Image files outside the sheets.
    files = {}
    for name in sorted(set(declared_files) | set(refs.files) | (set(refs.frames) & atlas_textures)):
        if name in atlas_textures:  # written with its sheet
            files[name] = refs.files.get(name) or refs.frames[name]
            continue
        if name == "battleTiles.png":
            write_if_changed(os.path.join(assets, "tilemap", name), png_bytes(tiles.tile_set()))
        else:
            size, painter = looks.describe_file(name)
            folder = "Logo" if "logo" in name.lower() else "res"
            write_if_changed(os.path.join(assets, folder, name), png_bytes(painter()))
        files[name] = refs.files.get(name, "tools/make_assets.py")

    # Hero figures: one picture per skeleton and skin, and the atlas that names it.
    for stem, skins in skeletons.items():
        w, h = 120, 180
        write_if_changed(os.path.join(assets, "spine", stem + ".png"), png_bytes(heroes.hero_picture(stem, "", w, h)))
        write_if_changed(os.path.join(assets, "spine", stem + ".atlas"), heroes.atlas_text(stem + ".png", w, h))
        for skin in skins:
            write_if_changed(os.path.join(assets, "spine", "%s_%s.png" % (stem, skin)),
                             png_bytes(heroes.hero_picture(stem, skin, w, h)))

    # Sounds: every name the code plays.
    for name in sorted(refs.sounds):
        write_if_changed(os.path.join(assets, "sounds", name), sounds.wav_bytes(sounds.sound_for(name)))

    fonts.write_fonts(os.path.join(assets, "fonts"), refs.fonts)
    write_credits(assets)

    lines = ["# Every asset name the game refers to, written by tools/make_assets.py; the completeness",
             "# test checks each against the pack. Do not edit: re-run python3 tools/make_assets.py.",
             "# kind\tname\twhere"]
    for name, where in sorted(refs.frames.items()):
        if name in atlas_textures:
            continue
        lines.append("frame\t%s\t%s" % (name, where))
    for name, frame0 in sorted(refs.animations.items()):
        lines.append("animation\t%s\t%s" % (name, frame0 or "code"))
    # Names the code builds at run time: the pattern, expanded into the names listed above.
    for pattern, where in sorted(refs.patterns.items()):
        lines.append("pattern\t%s\t%s" % (pattern, where))
    for name in sorted(unit_animations):
        lines.append("animation\t%s\tunit looks" % name)
    for name, where in sorted(files.items()):
        lines.append("image\t%s\t%s" % (name, where))
    for name, where in sorted(refs.sounds.items()):
        lines.append("sound\t%s\t%s" % (name, where))
    for name, where in sorted(refs.fonts.items()):
        lines.append("font\t%s\t%s" % (name, where))
    for stem in sorted(skeletons):
        lines.append("skeleton\t%s\tspine" % stem)
    write_if_changed(NAMES_FILE, "\n".join(lines) + "\n")

    lines = ["# Pictures drawn by a fallback rule (no row of icon-table.tsv, no rule of looks.py for them), written by",
             "# tools/make_assets.py. The pack test fails on an icon name here. Do not edit: give the name its",
             "# row or rule, then re-run python3 tools/make_assets.py.",
             "# kind\tname\trule"]
    for name, rule in sorted(looks.FALLBACKS.items()):
        lines.append("%s\t%s\t%s" % ("image" if name in files else "frame", name, rule))
    write_if_changed(FALLBACKS_FILE, "\n".join(lines) + "\n")
    return animations
