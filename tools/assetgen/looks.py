"""Pictures by rule: every frame or image name gets a family, a size and a drawing.

Icon names (buttons, badges, currencies, tabs, locks, chests, portraits,
skills, event items) are drawn from their row of icon-table.tsv
(pictograms.py). Every other name: RULES is read top to bottom; the first
pattern that matches a name decides. A new name that no rule knows still gets
a legible picture: a badge with its initials in a colour of its own (see
`badge`), and is listed in tools/assetgen/fallback-names.txt; the pack test
fails on an icon name there. To give a new name its look, add its row to
icon-table.tsv or a rule here, and re-run tools/make_assets.py.
"""
import math
import re

from PIL import Image, ImageDraw, ImageFont

from . import panels, pictograms, scan, units
from .paint import Canvas, hue_colour, mix, name_hash, outlined, shade

# What the scan found (the sizes layouts show pictures at); set by pack.build.
REFS = scan.Refs()
# Names drawn by a fallback rule -> the rule (written to fallback-names.txt).
FALLBACKS = {}


def use_refs(refs):
    global REFS
    REFS = refs
    FALLBACKS.clear()


def fallback(name, rule):
    FALLBACKS.setdefault(name, rule)


def shown_size(name, default):
    """The size to draw `name` at: the one layouts show it at when they alone decide it (so no layout stretches
    it), else `default`."""
    return scan.display_size(REFS, name) or default


def table_picture(name, default):
    """(size, painter) of a name of icon-table.tsv, or None (a name the table lacks, or a panel row)."""
    entry = pictograms.table().get(name)
    if entry is None or entry.kind == "panel":
        return None
    w, h = entry.size() or shown_size(name, default)
    return (w, h), lambda: pictograms.draw(entry, w, h)

OUTLINE = (30, 26, 34)
STONE = (176, 170, 160)
WOOD = (140, 96, 52)
ROOF_HUMAN = (70, 110, 200)
ROOF_ORC = (170, 70, 50)
HIDE = (160, 120, 80)
GOLD = (250, 204, 60)

BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def font(size):
    try:
        return ImageFont.truetype(BOLD_FONT, size)
    except OSError:
        return ImageFont.load_default()


def stem_index(name):
    """'fire3.png' -> ('fire', 3); 'tree2_4.png' -> ('tree2_', 4); 'castle.png' -> ('castle', None)."""
    base = name.rsplit(".", 1)[0]
    m = re.match(r"^(.*?)(\d+)$", base)
    return (m.group(1), int(m.group(2))) if m else (base, None)


# ---------------------------------------------------------------- buildings

# Picture name -> (width, height, kind, race). Width follows the footprint (50 px a tile).
BUILDINGS = {
    "castle.png": (210, 190, "castle", "human"), "hq.png": (210, 190, "hall", "orc"),
    "barracks.png": (160, 150, "barracks", "human"), "orcBarracks.png": (110, 110, "barracks", "orc"),
    "axeport.png": (110, 110, "barracks", "orc"), "farm.png": (160, 110, "farm", "human"),
    "barbecue.png": (160, 110, "barbecue", "orc"), "factory.png": (160, 150, "factory", "human"),
    "airport.png": (160, 140, "airport", "human"), "mine.png": (160, 140, "mine", "neutral"),
    "mine0.png": (160, 140, "mineEmpty", "neutral"), "mine1.png": (160, 140, "mineWorked", "neutral"),
    "lumberMill.png": (160, 150, "mill", "human"), "lumbermill.png": (160, 150, "mill", "human"),
    "watcherTower.png": (100, 170, "tower", "human"), "tower.png": (100, 170, "tower", "human"),
    "bunker.png": (110, 110, "bunker", "orc"), "temple.png": (160, 160, "temple", "orc"),
    "alter.png": (160, 160, "temple", "orc"), "trollHouse.png": (160, 150, "hall", "orc"),
    "statueHouse.png": (160, 150, "statue", "orc"), "trigger.png": (60, 60, "plate", "neutral"),
    "undergroundBunker.png": (60, 60, "hatch", "neutral"),
}


def building(name, w, h):
    _, _, kind, race = BUILDINGS.get(name, (w, h, "barracks", "human"))
    c = Canvas(w, h)
    roof = ROOF_HUMAN if race == "human" else ROOF_ORC
    wall = STONE if race == "human" else HIDE
    base = h - 8
    # Ground shadow.
    c.ellipse(w / 2, base, w * 0.46, 7, (0, 0, 0, 70))
    if kind == "castle":
        c.rect(w * 0.12, h * 0.38, w * 0.88, base, wall)
        for x in (0.04, 0.74):
            c.rect(w * x, h * 0.2, w * (x + 0.22), base, shade(wall, 0.9))
            for i in range(3):
                c.rect(w * x + i * w * 0.08, h * 0.15, w * x + i * w * 0.08 + w * 0.05, h * 0.21, shade(wall, 0.9))
            c.poly([(w * x - 4, h * 0.2), (w * (x + 0.22) + 4, h * 0.2), (w * (x + 0.11), h * 0.02)], roof)
        c.poly([(w * 0.3, h * 0.38), (w * 0.7, h * 0.38), (w * 0.5, h * 0.12)], shade(roof, 1.15))
        c.rect(w * 0.42, h * 0.62, w * 0.58, base, (70, 50, 40), radius=8)
        for x in (0.22, 0.64):
            c.rect(w * x, h * 0.5, w * x + 10, h * 0.5 + 14, (60, 60, 80), radius=4)
    elif kind == "hall":
        c.poly([(w * 0.06, base), (w * 0.94, base), (w * 0.86, h * 0.4), (w * 0.14, h * 0.4)], wall)
        c.poly([(0, h * 0.45), (w, h * 0.45), (w * 0.5, h * 0.06)], roof)
        for i in range(7):
            x = w * (0.12 + i * 0.126)
            c.poly([(x - 4, base), (x + 4, base), (x, base - 22)], (230, 220, 200))
        c.circle(w / 2, h * 0.3, h * 0.07, (240, 235, 220))  # skull
        c.circle(w / 2 - h * 0.025, h * 0.29, h * 0.017, (30, 30, 30))
        c.circle(w / 2 + h * 0.025, h * 0.29, h * 0.017, (30, 30, 30))
        c.rect(w * 0.42, h * 0.66, w * 0.58, base, (50, 30, 20))
    elif kind == "barracks":
        c.rect(w * 0.1, h * 0.42, w * 0.9, base, wall)
        c.poly([(w * 0.02, h * 0.45), (w * 0.98, h * 0.45), (w * 0.5, h * 0.1)], roof)
        c.rect(w * 0.4, h * 0.62, w * 0.6, base, (70, 50, 40))
        # crossed swords
        c.line([(w * 0.3, h * 0.34), (w * 0.7, h * 0.2)], (220, 225, 235), 3)
        c.line([(w * 0.3, h * 0.2), (w * 0.7, h * 0.34)], (220, 225, 235), 3)
    elif kind in ("farm", "barbecue"):
        field = (120, 150, 60) if kind == "farm" else (110, 90, 60)
        c.rect(w * 0.04, h * 0.55, w * 0.96, base, field, radius=6)
        for i in range(5):
            y = h * 0.6 + i * (base - h * 0.6) / 5
            c.line([(w * 0.08, y), (w * 0.92, y)], shade(field, 1.3), 2)
        if kind == "farm":
            c.rect(w * 0.55, h * 0.25, w * 0.9, h * 0.62, (200, 160, 110))
            c.poly([(w * 0.5, h * 0.28), (w * 0.95, h * 0.28), (w * 0.72, h * 0.05)], (190, 70, 50))
            c.rect(w * 0.68, h * 0.45, w * 0.77, h * 0.62, (90, 60, 40))
        else:
            c.line([(w * 0.25, h * 0.2), (w * 0.25, h * 0.6)], WOOD, 4)
            c.line([(w * 0.75, h * 0.2), (w * 0.75, h * 0.6)], WOOD, 4)
            c.line([(w * 0.2, h * 0.25), (w * 0.8, h * 0.25)], (90, 70, 50), 3)
            c.ellipse(w * 0.5, h * 0.33, w * 0.16, h * 0.08, (170, 90, 70))
            for i in range(4):
                c.poly([(w * (0.36 + i * 0.09), h * 0.62), (w * (0.42 + i * 0.09), h * 0.62),
                        (w * (0.39 + i * 0.09), h * 0.42)], (255, 150 - i * 20, 40))
    elif kind == "factory":
        c.rect(w * 0.08, h * 0.4, w * 0.92, base, (150, 150, 160))
        c.rect(w * 0.7, h * 0.08, w * 0.82, h * 0.42, (110, 100, 100))
        c.poly([(w * 0.08, h * 0.4), (w * 0.3, h * 0.25), (w * 0.3, h * 0.4), (w * 0.52, h * 0.25), (w * 0.52, h * 0.4)],
               roof)
        c.circle(w * 0.35, h * 0.66, h * 0.12, (210, 180, 60))
        c.circle(w * 0.35, h * 0.66, h * 0.05, (120, 100, 40))
        c.rect(w * 0.6, h * 0.6, w * 0.8, base, (70, 60, 60))
    elif kind == "airport":
        c.rect(w * 0.04, h * 0.4, w * 0.96, base, (120, 120, 130), radius=10)
        c.rect(w * 0.1, h * 0.46, w * 0.9, base - 6, (150, 150, 160), radius=8)
        ImageDraw.Draw(c.img)  # the H mark
        c.rect(w * 0.38, h * 0.52, w * 0.43, h * 0.82, (250, 250, 250))
        c.rect(w * 0.57, h * 0.52, w * 0.62, h * 0.82, (250, 250, 250))
        c.rect(w * 0.38, h * 0.645, w * 0.62, h * 0.695, (250, 250, 250))
        c.rect(w * 0.72, h * 0.12, w * 0.88, h * 0.42, STONE)
        c.rect(w * 0.7, h * 0.08, w * 0.9, h * 0.16, roof)
    elif kind.startswith("mine"):
        rock = (130, 120, 110) if kind != "mineEmpty" else (105, 100, 96)
        c.poly([(w * 0.02, base), (w * 0.2, h * 0.3), (w * 0.45, h * 0.12), (w * 0.7, h * 0.22), (w * 0.98, base)], rock)
        c.poly([(w * 0.2, h * 0.3), (w * 0.45, h * 0.12), (w * 0.5, h * 0.3)], shade(rock, 1.25))
        c.rect(w * 0.36, h * 0.52, w * 0.64, base, (40, 30, 25), radius=14)
        c.rect(w * 0.33, h * 0.48, w * 0.67, h * 0.55, WOOD)
        c.line([(w * 0.36, h * 0.52), (w * 0.36, base)], WOOD, 4)
        c.line([(w * 0.64, h * 0.52), (w * 0.64, base)], WOOD, 4)
        if kind != "mineEmpty":
            for x, y in ((0.22, 0.62), (0.78, 0.66), (0.3, 0.4), (0.7, 0.45), (0.55, 0.3)):
                c.poly([(w * x, h * y - 5), (w * x + 5, h * y), (w * x, h * y + 5), (w * x - 5, h * y)], GOLD)
        else:
            c.line([(w * 0.36, h * 0.55), (w * 0.64, base)], shade(WOOD, 0.7), 4)
            c.line([(w * 0.64, h * 0.55), (w * 0.36, base)], shade(WOOD, 0.7), 4)
        if kind == "mineWorked":
            c.circle(w * 0.5, h * 0.44, 5, (255, 230, 120))
            c.rect(w * 0.66, base - 16, w * 0.9, base - 4, (110, 80, 50))
            c.ellipse(w * 0.78, base - 17, w * 0.1, 5, GOLD)
    elif kind == "mill":
        c.rect(w * 0.1, h * 0.4, w * 0.75, base, (190, 150, 100))
        c.poly([(w * 0.04, h * 0.42), (w * 0.8, h * 0.42), (w * 0.42, h * 0.12)], roof)
        for i in range(3):
            c.ellipse(w * 0.86, base - 6 - i * 11, w * 0.1, 6, WOOD, shade(WOOD, 0.6), 1.5)
        c.circle(w * 0.42, h * 0.66, h * 0.1, (200, 205, 215))
        for a in range(0, 360, 45):
            r = math.radians(a)
            c.circle(w * 0.42 + math.cos(r) * h * 0.1, h * 0.66 + math.sin(r) * h * 0.1, 2.5, (200, 205, 215))
    elif kind == "tower":
        c.poly([(w * 0.2, base), (w * 0.8, base), (w * 0.7, h * 0.3), (w * 0.3, h * 0.3)], STONE)
        c.rect(w * 0.18, h * 0.18, w * 0.82, h * 0.32, shade(STONE, 0.9))
        c.poly([(w * 0.12, h * 0.2), (w * 0.88, h * 0.2), (w * 0.5, h * 0.02)], roof)
        c.rect(w * 0.43, h * 0.45, w * 0.57, h * 0.55, (50, 50, 70), radius=3)
        c.rect(w * 0.42, h * 0.78, w * 0.58, base, (70, 50, 40))
    elif kind == "bunker":
        c.ellipse(w / 2, h * 0.62, w * 0.44, h * 0.34, HIDE)
        c.ellipse(w / 2, h * 0.5, w * 0.3, h * 0.2, shade(HIDE, 1.15))
        for i in range(5):
            x = w * (0.14 + i * 0.18)
            c.poly([(x - 3, h * 0.62), (x + 3, h * 0.62), (x, h * 0.3)], (230, 220, 200))
        c.rect(w * 0.4, h * 0.68, w * 0.6, base, (50, 30, 20), radius=6)
    elif kind == "temple":
        c.rect(w * 0.08, base - 14, w * 0.92, base, shade(HIDE, 0.8))
        for i in range(4):
            x = w * (0.16 + i * 0.22)
            c.rect(x, h * 0.35, x + w * 0.1, base - 14, (200, 190, 170))
        c.poly([(w * 0.04, h * 0.36), (w * 0.96, h * 0.36), (w * 0.5, h * 0.08)], roof)
        c.circle(w / 2, h * 0.26, h * 0.05, (140, 240, 200))
    elif kind == "statue":
        c.rect(w * 0.08, h * 0.5, w * 0.92, base, HIDE)
        c.poly([(w * 0.02, h * 0.52), (w * 0.98, h * 0.52), (w * 0.5, h * 0.3)], roof)
        c.rect(w * 0.4, h * 0.1, w * 0.6, h * 0.35, (150, 160, 150), radius=6)
        c.circle(w * 0.5, h * 0.1, h * 0.07, (150, 160, 150))
        c.rect(w * 0.42, h * 0.7, w * 0.58, base, (50, 30, 20))
    elif kind == "plate":
        c.ellipse(w / 2, h * 0.6, w * 0.4, h * 0.25, (150, 150, 160))
        c.ellipse(w / 2, h * 0.56, w * 0.28, h * 0.16, (200, 80, 70))
    elif kind == "hatch":
        c.ellipse(w / 2, h * 0.6, w * 0.42, h * 0.26, (100, 100, 90))
        c.ellipse(w / 2, h * 0.56, w * 0.3, h * 0.17, (70, 70, 60))
        c.line([(w * 0.3, h * 0.56), (w * 0.7, h * 0.56)], (160, 160, 150), 2)
    return outlined(c.image(), OUTLINE)


def construction(name, w, h, index=0):
    c = Canvas(w, h)
    base = h - 8
    c.ellipse(w / 2, base, w * 0.44, 7, (0, 0, 0, 60))
    c.rect(w * 0.12, h * 0.55, w * 0.88, base, (160, 130, 90))
    for i in range(5):
        x = w * (0.12 + i * 0.19)
        c.line([(x, base), (x, h * 0.25)], WOOD, 3)
    for j in range(3):
        y = h * (0.3 + j * 0.17) + (index % 2) * 2
        c.line([(w * 0.1, y), (w * 0.9, y)], shade(WOOD, 1.2), 2.5)
    c.line([(w * 0.12, base), (w * 0.88, h * 0.3)], shade(WOOD, 0.8), 2)
    return outlined(c.image(), OUTLINE)


# ---------------------------------------------------------------- trees and decorations

def tree(name, w, h, variant=0):
    c = Canvas(w, h)
    leaf = [(60, 140, 60), (50, 125, 70), (80, 150, 50), (45, 115, 55), (70, 135, 45)][variant % 5]
    c.ellipse(w / 2, h - 7, w * 0.3, 5, (0, 0, 0, 70))
    c.rect(w / 2 - 4, h * 0.55, w / 2 + 4, h - 7, WOOD)
    if variant % 2 == 0 or "3_" in name:
        for i, (dy, r) in enumerate(((0.48, 0.34), (0.32, 0.3), (0.18, 0.22))):
            c.poly([(w / 2 - w * r * 1.3, h * (dy + 0.16)), (w / 2 + w * r * 1.3, h * (dy + 0.16)), (w / 2, h * (dy - 0.12))],
                   shade(leaf, 1 + i * 0.08))
    else:
        c.circle(w / 2, h * 0.38, w * 0.36, leaf)
        c.circle(w / 2 - w * 0.14, h * 0.32, w * 0.18, shade(leaf, 1.18))
    return outlined(c.image(), OUTLINE)


def stump(name, w, h, variant=0):
    c = Canvas(w, h)
    c.ellipse(w / 2, h - 8, w * 0.28, 5, (0, 0, 0, 60))
    c.rect(w / 2 - 9, h - 22 - variant * 2, w / 2 + 9, h - 8, WOOD)
    c.ellipse(w / 2, h - 22 - variant * 2, 9, 4, (210, 170, 110))
    c.ellipse(w / 2, h - 22 - variant * 2, 4, 1.8, shade(WOOD, 0.9))
    return outlined(c.image(), OUTLINE)


def deco(name, w, h, index=0):
    c = Canvas(w, h)
    n = name.lower()
    if "rock" in n or "boulder" in n:
        col = (140 - index * 10, 135 - index * 8, 128)
        c.poly([(w * 0.1, h * 0.85), (w * 0.2, h * 0.4), (w * 0.5, h * 0.2), (w * 0.85, h * 0.45), (w * 0.92, h * 0.85)],
               col)
        c.poly([(w * 0.2, h * 0.4), (w * 0.5, h * 0.2), (w * 0.45, h * 0.5)], shade(col, 1.25))
    elif "grass" in n:
        for i in range(7):
            x = w * (0.15 + i * 0.11)
            c.line([(x, h * 0.9), (x + (i - 3) * 1.5, h * (0.35 + (i % 3) * 0.12))], (90 + i * 8, 160, 70), 2.4)
    elif "sanddot" in n:
        for i in range(3 + index):
            a = name_hash(name, str(i))
            c.circle(w * (0.2 + (a % 60) / 100), h * (0.3 + (a >> 8) % 50 / 100), 2 + (a >> 4) % 3, (200, 180, 130))
    elif "flower" in n:
        for i in range(5):
            a = math.radians(i * 72)
            c.circle(w / 2 + math.cos(a) * w * 0.18, h / 2 + math.sin(a) * h * 0.18, w * 0.13, (240, 120, 160))
        c.circle(w / 2, h / 2, w * 0.1, (250, 220, 80))
    elif "blocker" in n:
        up = index == 0
        for i in range(3):
            x = w * (0.25 + i * 0.25)
            top = h * (0.15 if up else 0.62)
            c.poly([(x - 5, h * 0.85), (x + 5, h * 0.85), (x, top)], (170, 170, 180))
        c.rect(w * 0.1, h * 0.82, w * 0.9, h * 0.92, (110, 90, 70))
    elif "leaf" in n:
        c.ellipse(w / 2, h / 2, w * 0.42, h * 0.22, (90, 170, 60))
        c.line([(w * 0.12, h / 2), (w * 0.88, h / 2)], (60, 120, 40), 1)
    elif "destructable" in n:
        col = [(150, 110, 70), (140, 140, 150), (120, 90, 60), (160, 150, 120)][index % 4]
        c.rect(w * 0.15, h * 0.3, w * 0.85, h * 0.9, col, shade(col, 0.6), 2, radius=4)
        c.line([(w * 0.15, h * 0.3), (w * 0.85, h * 0.9)], shade(col, 0.6), 2)
        c.line([(w * 0.85, h * 0.3), (w * 0.15, h * 0.9)], shade(col, 0.6), 2)
    else:
        return badge(name, w, h)
    return outlined(c.image(), OUTLINE)


# ---------------------------------------------------------------- missiles and small things

def missile(name, w, h, index=0):
    c = Canvas(w, h)
    n = name.lower()
    if "arrow" in n:
        buried = "buried" in n
        end = w * (0.6 if buried else 0.92)
        c.line([(w * 0.08, h / 2), (end, h / 2)], WOOD, 2)
        if not buried:
            c.poly([(w, h / 2), (w * 0.82, h / 2 - 4), (w * 0.82, h / 2 + 4)], (200, 205, 215))
        c.poly([(w * 0.08, h / 2), (w * 0.2, h / 2 - 4), (w * 0.24, h / 2)], (240, 240, 240))
        c.poly([(w * 0.08, h / 2), (w * 0.2, h / 2 + 4), (w * 0.24, h / 2)], (240, 240, 240))
        if "hero" in n:
            c.line([(w * 0.3, h / 2), (w * 0.7, h / 2)], (255, 220, 90), 3)
    elif "spear" in n:
        c.line([(w * 0.04, h / 2), (w * 0.8, h / 2)], WOOD, 2.5)
        c.poly([(w, h / 2), (w * 0.78, h / 2 - 5), (w * 0.78, h / 2 + 5)], (200, 205, 215))
    elif "axe" in n:
        c.line([(w * 0.2, h * 0.8), (w * 0.8, h * 0.2)], WOOD, 3)
        c.poly([(w * 0.7, h * 0.1), (w * 0.95, h * 0.35), (w * 0.6, h * 0.45)], (200, 205, 215))
    elif "wing" in n:
        c.poly([(w * 0.1, h * 0.6), (w * 0.9, h * 0.2), (w * 0.7, h * 0.6), (w * 0.9, h * 0.8)], (240, 240, 250))
    elif "worm" in n:
        for i in range(5):
            c.circle(w * (0.2 + i * 0.15), h / 2 + math.sin(i) * 4, 5, (200, 140, 160))
    elif "fur" in n:
        c.circle(w / 2, h / 2, w * 0.35, (150, 120, 100))
        for a in range(0, 360, 40):
            r = math.radians(a)
            c.line([(w / 2, h / 2), (w / 2 + math.cos(r) * w * 0.45, h / 2 + math.sin(r) * h * 0.45)], (120, 90, 70), 2)
    elif "teeth" in n:
        for i in range(5):
            x = w * (0.1 + i * 0.18)
            c.poly([(x, h * 0.3), (x + w * 0.16, h * 0.3), (x + w * 0.08, h * 0.8)], (250, 250, 250))
    else:
        return orb(name, w, h, index)
    return outlined(c.image(), OUTLINE)


def orb(name, w, h, index=0):
    """Balls, particles and glows: a soft radial spot in the name's colour."""
    n = name.lower()
    colour = (255, 230, 80) if "yellow" in n else (190, 90, 240) if "purple" in n else (255, 140, 40) if "fire" in n \
        else (170, 230, 255) if "ice" in n else (255, 255, 255)
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    px = img.load()
    cx, cy = (w - 1) / 2, (h - 1) / 2
    sharp = "ice" in n and "part" in n
    for y in range(h):
        for x in range(w):
            d = math.hypot((x - cx) / (w / 2), (y - cy) / (h / 2))
            if sharp:
                d = abs(x - cx) / (w / 2) + abs(y - cy) / (h / 2)
            if d < 1:
                a = (1 - d) ** (0.6 if "glow" not in n else 1.6)
                px[x, y] = colour + (int(255 * a),)
    if "rect" in n:
        img = Image.new("RGBA", (w, h), colour + (0,))
        for y in range(h):
            a = 1 - abs(y - cy) / (h / 2)
            for x in range(w):
                px2 = a * (1 - abs(x - cx) / (w / 2)) ** 0.3
                img.putpixel((x, y), colour + (int(255 * max(0, px2)),))
    return img


def light(name, w, h):
    """Glows and rays behind a reward: a soft white spot, long rays for "longLight", a ring of rays for
    "lightSpin"; the code tints and turns them."""
    n = name.lower()
    img = orb("glow" + name, w, h)
    if "long" in n or "spin" in n:
        c = Canvas(w, h)
        rays = 12 if "spin" in n else 1
        for i in range(rays):
            a = math.radians(i * 360 / rays)
            spread = math.radians(7 if rays > 1 else 3)
            r = min(w, h) / 2
            cx, cy = w / 2, h / 2 if rays > 1 else h
            pts = [(cx, cy), (cx + math.cos(a - spread - math.pi / 2) * r * (1 if rays > 1 else 2),
                              cy + math.sin(a - spread - math.pi / 2) * r * (1 if rays > 1 else 2)),
                   (cx + math.cos(a + spread - math.pi / 2) * r * (1 if rays > 1 else 2),
                    cy + math.sin(a + spread - math.pi / 2) * r * (1 if rays > 1 else 2))]
            c.poly(pts, (255, 255, 255, 110))
        img.alpha_composite(c.image())
    return img


def white_shape(name, w, h):
    """White pictures the game tints: rectangles, circles and rings."""
    c = Canvas(w, h)
    n = name.lower()
    if "circleline" in n or "selectedcircle" in n:
        width = 3 if "line" in n else 4
        c.ellipse(w / 2, h / 2, w / 2 - width, h / 2 - width, None, (255, 255, 255), width)
        if "selected" in n:
            c.ellipse(w / 2, h / 2, w / 2 - 9, h / 2 - 9, None, (255, 255, 255, 120), 2)
    elif "circle" in n:
        c.ellipse(w / 2, h / 2, w / 2, h / 2, (255, 255, 255))
    elif "shadow" in n:
        c.ellipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, (0, 0, 0, 110))
    else:
        c.rect(0, 0, w, h, (255, 255, 255))
    return c.image()


# ---------------------------------------------------------------- effects

def effect(name, w, h, index=0, count=6):
    """Animated effects by keyword; `index` of `count` frames sets the phase."""
    n = name.lower()
    t = index / max(1, count - 1)
    c = Canvas(w, h)
    cx, cy = w / 2, h / 2
    if "smoke" in n:
        for i in range(3):
            r = w * (0.18 + 0.1 * t) * (1 - i * 0.2)
            c.circle(cx + (i - 1) * w * 0.14, cy - i * h * 0.08, r, (170, 170, 175, int(200 * (1 - t * 0.6))))
    elif "fire" in n and "slash" not in n and "ball" not in n or "flame" in n:
        flick = [0, 3, -2, 2, -3, 1][index % 6]
        c.poly([(cx - w * 0.32, h * 0.9), (cx + w * 0.32, h * 0.9), (cx + flick, h * 0.12)], (240, 80, 30))
        c.poly([(cx - w * 0.2, h * 0.9), (cx + w * 0.2, h * 0.9), (cx - flick, h * 0.35)], (255, 170, 40))
        c.poly([(cx - w * 0.1, h * 0.9), (cx + w * 0.1, h * 0.9), (cx, h * 0.55)], (255, 240, 140))
    elif "explosion" in n or "firebomb" in n:
        r = w * (0.15 + 0.33 * t)
        colour = (255, int(200 - 120 * t), 40, int(255 * (1 - t * 0.7)))
        pts = []
        for i in range(16):
            a = math.radians(i * 22.5 + index * 7)
            rr = r * (1 if i % 2 == 0 else 0.62)
            pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
        c.poly(pts, colour)
        c.circle(cx, cy, r * 0.45, (255, 250, 200, int(255 * (1 - t))))
        if t > 0.5:
            c.circle(cx, cy, r * 0.9, None, (90, 80, 80, int(160 * (1 - t))), 3)
    elif "hit" in n or "twinkle" in n or "shining" in n:
        colour = (130, 255, 120) if "green" in n else (255, 255, 160) if "twinkle" in n else (255, 255, 255)
        r = w * (0.2 + 0.25 * math.sin(t * math.pi))
        for i in range(8 if "twinkle" not in n else 4):
            a = math.radians(i * (45 if "twinkle" not in n else 90) + index * 10)
            c.line([(cx + math.cos(a) * r * 0.3, cy + math.sin(a) * r * 0.3), (cx + math.cos(a) * r, cy + math.sin(a) * r)],
                   colour, 3 if i % 2 == 0 else 2)
        if "circle" in n:
            c.circle(cx, cy, r * 1.1, None, colour, 2)
        c.circle(cx, cy, r * 0.25, colour)
    elif "slash" in n:
        colour = (110, 170, 255) if "blue" in n else (255, 130, 40) if "fire" in n else (240, 240, 250)
        start = -60 + 140 * t
        c.arc(cx, cy, w * 0.38, start, start + 80, colour + (int(255 * (1 - t * 0.5)),), 5)
        c.arc(cx, cy, w * 0.3, start + 10, start + 70, (255, 255, 255, 200), 2)
    elif "laser" in n or "beam" in n and "vertical" not in n:
        c.rect(0, cy - h * 0.18, w, cy + h * 0.18, (255, 60, 60, 200))
        c.rect(0, cy - h * 0.07, w, cy + h * 0.07, (255, 230, 230))
        c.rect(0, cy - h * 0.25 - index, w, cy - h * 0.2 - index, (255, 120, 120, 120))
    elif "heal" in n:
        y = cy + h * 0.2 - t * h * 0.4
        c.rect(cx - 4, y - 12, cx + 4, y + 12, (90, 230, 110))
        c.rect(cx - 12, y - 4, cx + 12, y + 4, (90, 230, 110))
        c.circle(cx - 14, y + 10, 3, (200, 255, 200))
    elif "lightning" in n:
        pts = [(cx + (name_hash(name, str(i)) % 17 - 8), h * i / 6) for i in range(7)]
        c.line(pts, (255, 255, 200, 230), 4 if "aura" not in n else 2)
        c.line(pts, (140, 200, 255, 200), 1.5)
        if "aura" in n:
            c.circle(cx, cy, w * 0.4, None, (160, 210, 255, 200), 2)
    elif "splash" in n:
        for i in range(6):
            a = math.radians(200 + i * 28)
            r = w * (0.2 + 0.2 * (index + 1) / 2)
            c.circle(cx + math.cos(a) * r, cy + math.sin(a) * r * 0.8, 3.5, (130, 190, 255))
        c.ellipse(cx, cy + h * 0.2, w * 0.35, h * 0.1, None, (200, 230, 255), 2)
    elif "propeller" in n:
        a = math.radians(index * 45)
        for k in (0, 180):
            b = a + math.radians(k)
            c.line([(cx, cy), (cx + math.cos(b) * w * 0.45, cy + math.sin(b) * h * 0.18)], (70, 70, 80), 3)
        c.circle(cx, cy, 3, (40, 40, 50))
    elif "flag" in n:
        colour = (230, 60, 50) if "red" in n else (60, 110, 230)
        c.line([(w * 0.2, h * 0.05), (w * 0.2, h)], (90, 70, 50), 2.5)
        wave = [0, 2, 0, -2][index % 4]
        c.poly([(w * 0.22, h * 0.08), (w * 0.9, h * 0.15 + wave), (w * 0.85, h * 0.32 - wave), (w * 0.22, h * 0.45)],
               colour)
    elif "bird" in n:
        up = index % 2 == 0
        colour = [(60, 60, 70), (120, 80, 50), (240, 240, 240)][name_hash(name) % 3]
        c.ellipse(cx, cy, w * 0.12, h * 0.08, colour)
        wy = cy - h * 0.3 if up else cy + h * 0.15
        c.line([(cx - w * 0.4, wy), (cx, cy), (cx + w * 0.4, wy)], colour, 2.5)
    elif "underconstrunction" in n or "construction" in n:
        return construction(name, w, h, index)
    elif "energybar" in n:
        return bar(name, w, h)
    elif "beam" in n:
        c.rect(cx - w * 0.2, 0, cx + w * 0.2, h, (255, 80, 80, 190) if "red" in n else (90, 150, 255, 190))
        c.rect(cx - w * 0.07, 0, cx + w * 0.07, h, (255, 240, 240) if "red" in n else (230, 240, 255))
    elif "portal" in n:
        for k in range(4):
            r = w * (0.44 - k * 0.09)
            start = index * 40 + k * 70
            c.arc(cx, cy, r, start, start + 250, (150 + k * 25, 90 + k * 30, 255), 3.5)
        c.circle(cx, cy, w * 0.1, (240, 220, 255, 220))
    elif "spike" in n:
        up = "on" in n.replace("spike", "")
        rise = (index + 1) / count if up else 1 - (index + 1) / count
        c.rect(w * 0.05, h * 0.8, w * 0.95, h * 0.95, (90, 84, 80))
        for k in range(4):
            x = w * (0.18 + k * 0.21)
            top = h * 0.8 - h * 0.65 * rise
            if rise > 0.05:
                c.poly([(x - w * 0.07, h * 0.82), (x + w * 0.07, h * 0.82), (x, top)], (200, 204, 214), OUTLINE, 1)
            c.ellipse(x, h * 0.86, w * 0.07, h * 0.04, (40, 36, 34))
    elif "run" in n or "dirt" in n:
        for k in range(3):
            r = w * (0.12 + 0.08 * t) * (1 - k * 0.2)
            c.circle(cx + (k - 1) * w * 0.2, cy + h * 0.1 - k * h * 0.08, r, (170, 140, 100, int(210 * (1 - t * 0.7))))
    else:
        # An unknown effect: a pulsing ring in the name's colour.
        fallback(name, "pulsing ring")
        colour = hue_colour((name_hash(stem_index(name)[0]) % 360) / 360.0)
        c.circle(cx, cy, w * (0.15 + 0.3 * t), None, colour + (int(255 * (1 - 0.6 * t)),), 4)
    return c.image()


# ---------------------------------------------------------------- UI

def gray_panel(w, h):
    """A flat grey panel with a darker 3-pixel edge."""
    c = Canvas(w, h)
    c.rect(0, 0, w, h, (70, 70, 70))
    c.rect(3, 3, w - 3, h - 3, (150, 150, 150))
    return c.image()


def speech_box(name, w, h):
    """The story's speech box: a light nine-slice body with a dark rim, for black text."""
    c = Canvas(w, h)
    r = min(w, h) * 0.25
    c.rect(0.5, 0.5, w - 0.5, h - 0.5, (40, 34, 30), radius=r)
    c.rect(3.5, 3.5, w - 3.5, h - 3.5, (248, 242, 226), radius=r - 3)
    return c.image()


def speech_tail(name, w, h):
    """The speech box's tail: a light triangle pointing down, its top row hidden under the box."""
    c = Canvas(w, h)
    c.poly([(0.5, 0.5), (w - 0.5, 0.5), (w / 2, h - 0.5)], (248, 242, 226), (40, 34, 30), 2.5)
    c.rect(2, 0, w - 2, 3, (248, 242, 226))
    return c.image()


def bar(name, w, h):
    c = Canvas(w, h)
    if "content" in name.lower():
        c.rect(0, 0, w, h, (255, 255, 255))
        c.rect(0, 0, w, h * 0.35, (255, 255, 255, 200))
    else:
        c.rect(0, 0, w, h, None, (20, 20, 26), 2, radius=2)
    return c.image()


ICON_COLOURS = {"gold": GOLD, "coin": GOLD, "lumber": WOOD, "wood": WOOD, "food": (230, 120, 80),
                "population": (230, 120, 80), "man": (230, 120, 80), "gem": (90, 200, 250), "ticket": (240, 110, 160),
                "star": (255, 215, 70), "time": (220, 220, 230), "killed": (230, 80, 70), "heart": (235, 70, 90),
                "present": (220, 60, 80), "check": (90, 210, 90), "hand": (238, 196, 158), "flag": (230, 60, 50),
                "energy": (120, 230, 120), "trophy": (250, 200, 60), "attack": (230, 80, 70), "move": (90, 200, 120),
                "stop": (220, 80, 70), "build": (200, 160, 90), "cancel": (220, 80, 70), "close": (220, 80, 70),
                "back": (200, 200, 210), "video": (90, 160, 240), "sound": (200, 200, 210), "music": (200, 200, 210),
                "setting": (190, 190, 200), "hero": (250, 200, 60), "shop": (250, 200, 60), "lock": (190, 190, 200),
                "arrow": (90, 200, 120), "plus": (90, 210, 90), "minus": (220, 80, 70), "event": (240, 110, 160),
                "mail": (230, 220, 180), "post": (230, 220, 180), "rank": (250, 200, 60), "chat": (220, 230, 250),
                "gather": (200, 205, 215), "pickax": (200, 205, 215), "select": (240, 240, 250),
                "fast": (250, 220, 90)}


def icon_kind(name):
    n = name.lower()
    for key in ICON_COLOURS:
        if key in n:
            return key
    return None


def icon(name, w, h):
    """Icons by keyword in the name (gold, lumber, food, gem, ticket, star, ...); else a badge.
    A button ("btn...") gets a round plate under its sign."""
    kind = icon_kind(name)
    if kind is None:
        return badge(name, w, h)
    col = ICON_COLOURS[kind]
    c = Canvas(w, h)
    cx, cy, r = w / 2, h / 2, min(w, h) * 0.4
    if name.startswith("btn"):
        c.circle(cx, cy, min(w, h) * 0.48, (52, 46, 66), (20, 18, 26), 2)
        c.circle(cx, cy, min(w, h) * 0.42, (78, 70, 98))
        r = min(w, h) * 0.28
    if kind in ("gather", "pickax"):
        c.line([(cx - r, cy + r), (cx + r * 0.4, cy - r * 0.4)], WOOD, 3.5)
        c.arc(cx + r * 0.3, cy - r * 0.3, r * 0.8, 180, 330, col, 3.5)
    elif kind == "select":
        n = name.lower()
        for i in range(4):
            x0, x1 = cx - r + i * r * 0.5, cx - r + i * r * 0.5 + r * 0.3
            c.line([(x0, cy - r), (x1, cy - r)], col, 2)
            c.line([(x0, cy + r), (x1, cy + r)], col, 2)
            c.line([(cx - r, x0 - cx + cy), (cx - r, x1 - cx + cy)], col, 2)
            c.line([(cx + r, x0 - cx + cy), (cx + r, x1 - cx + cy)], col, 2)
        if "all" in n:
            for dx in (-0.4, 0.4):
                c.circle(cx + dx * r, cy, r * 0.28, (90, 140, 230))
        elif "drag" in n:
            c.poly([(cx - r * 0.2, cy - r * 0.3), (cx + r * 0.7, cy + r * 0.2), (cx + r * 0.1, cy + r * 0.35),
                    (cx, cy + r * 0.8)], (255, 255, 255))
        else:
            c.rect(cx - r * 0.5, cy - r * 0.35, cx + r * 0.5, cy + r * 0.35, None, (90, 140, 230), 2)
    elif kind == "fast":
        count = 3 if "3x" in name.lower() else 2
        for i in range(count):
            x = cx - r + i * r * 2 / count
            c.poly([(x, cy - r * 0.6), (x + r * 0.7, cy), (x, cy + r * 0.6)], col)
    elif kind in ("gold", "coin"):
        c.circle(cx, cy, r, col, shade(col, 0.6), 2)
        c.circle(cx, cy, r * 0.6, None, shade(col, 0.75), 2)
        c.circle(cx - r * 0.3, cy - r * 0.3, r * 0.15, (255, 250, 210))
    elif kind in ("lumber", "wood"):
        for i in range(3):
            y = cy - r * 0.5 + i * r * 0.5
            c.rect(cx - r, y - r * 0.22, cx + r * 0.7, y + r * 0.22, shade(col, 1 + 0.1 * i))
            c.ellipse(cx + r * 0.7, y, r * 0.22, r * 0.22, (210, 170, 110), shade(col, 0.6), 1.5)
    elif kind in ("food", "population", "man"):
        c.ellipse(cx, cy + r * 0.1, r * 0.9, r * 0.75, col)
        c.line([(cx, cy - r * 0.6), (cx + r * 0.3, cy - r)], (110, 80, 40), 2.5)
        c.ellipse(cx + r * 0.4, cy - r * 0.85, r * 0.3, r * 0.14, (90, 180, 70))
    elif kind == "gem":
        c.poly([(cx - r, cy - r * 0.3), (cx - r * 0.5, cy - r * 0.8), (cx + r * 0.5, cy - r * 0.8), (cx + r, cy - r * 0.3),
                (cx, cy + r)], col)
        c.poly([(cx - r * 0.5, cy - r * 0.8), (cx + r * 0.5, cy - r * 0.8), (cx, cy - r * 0.3)], shade(col, 1.4))
    elif kind == "ticket":
        c.rect(cx - r, cy - r * 0.6, cx + r, cy + r * 0.6, col, radius=4)
        c.line([(cx + r * 0.35, cy - r * 0.5), (cx + r * 0.35, cy + r * 0.5)], (255, 255, 255), 1.5)
    elif kind in ("star", "rank", "hero", "trophy"):
        pts = []
        for i in range(10):
            a = math.radians(-90 + i * 36)
            rr = r if i % 2 == 0 else r * 0.45
            pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
        c.poly(pts, col)
    elif kind == "time":
        c.circle(cx, cy, r, col, (60, 60, 70), 2)
        c.line([(cx, cy), (cx, cy - r * 0.7)], (60, 60, 70), 2.5)
        c.line([(cx, cy), (cx + r * 0.5, cy)], (60, 60, 70), 2.5)
    elif kind in ("killed", "attack"):
        c.line([(cx - r, cy + r), (cx + r * 0.8, cy - r * 0.8)], (220, 225, 235), 3.5)
        c.line([(cx + r, cy + r), (cx - r * 0.8, cy - r * 0.8)], (220, 225, 235), 3.5)
        c.circle(cx, cy, r * 0.3, col)
    elif kind == "heart":
        c.circle(cx - r * 0.45, cy - r * 0.2, r * 0.52, col)
        c.circle(cx + r * 0.45, cy - r * 0.2, r * 0.52, col)
        c.poly([(cx - r * 0.95, cy), (cx + r * 0.95, cy), (cx, cy + r)], col)
    elif kind == "present":
        c.rect(cx - r, cy - r * 0.5, cx + r, cy + r, col)
        c.rect(cx - r * 0.15, cy - r * 0.5, cx + r * 0.15, cy + r, (250, 220, 90))
        c.circle(cx - r * 0.3, cy - r * 0.65, r * 0.3, None, (250, 220, 90), 2)
        c.circle(cx + r * 0.3, cy - r * 0.65, r * 0.3, None, (250, 220, 90), 2)
    elif kind in ("check", "plus"):
        if kind == "check":
            c.line([(cx - r, cy), (cx - r * 0.2, cy + r * 0.7), (cx + r, cy - r * 0.7)], col, 4)
        else:
            c.rect(cx - r * 0.2, cy - r, cx + r * 0.2, cy + r, col)
            c.rect(cx - r, cy - r * 0.2, cx + r, cy + r * 0.2, col)
    elif kind in ("cancel", "close", "stop", "minus"):
        if kind == "minus":
            c.rect(cx - r, cy - r * 0.2, cx + r, cy + r * 0.2, col)
        elif kind == "stop":
            c.rect(cx - r * 0.7, cy - r * 0.7, cx + r * 0.7, cy + r * 0.7, col, radius=3)
        else:
            c.line([(cx - r * 0.7, cy - r * 0.7), (cx + r * 0.7, cy + r * 0.7)], col, 4)
            c.line([(cx + r * 0.7, cy - r * 0.7), (cx - r * 0.7, cy + r * 0.7)], col, 4)
    elif kind in ("move", "arrow", "back"):
        flip = -1 if kind == "back" else 1
        c.poly([(cx - r * flip, cy - r * 0.3), (cx + r * 0.2 * flip, cy - r * 0.3), (cx + r * 0.2 * flip, cy - r * 0.8),
                (cx + r * flip, cy), (cx + r * 0.2 * flip, cy + r * 0.8), (cx + r * 0.2 * flip, cy + r * 0.3),
                (cx - r * flip, cy + r * 0.3)], col)
    elif kind == "hand":
        c.rect(cx - r * 0.5, cy - r * 0.1, cx + r * 0.6, cy + r, col, radius=5)
        c.rect(cx - r * 0.5, cy - r, cx - r * 0.1, cy + r * 0.2, col, radius=3)
    elif kind == "build":
        c.line([(cx - r, cy + r), (cx + r * 0.3, cy - r * 0.3)], WOOD, 3.5)
        c.rect(cx, cy - r, cx + r, cy - r * 0.3, (160, 160, 170), radius=2)
    else:
        fallback(name, "initials on an icon plate")
        c.circle(cx, cy, r, col, shade(col, 0.6), 2)
        letter(c, name, cx, cy, r * 1.1, (255, 255, 255))
    if re.search(r"Off(\.|$)", name):
        # The switched-off state of a switch's icon ("iconMusicOff.png"): struck through.
        c.line([(cx - r, cy + r), (cx + r, cy - r)], (220, 60, 60), 4)
    return outlined(c.image(), OUTLINE)


def letter(c, name, cx, cy, size, colour, text=None):
    text = text or initials(name)
    f = font(max(6, int(size * 4 / max(1, len(text)) * 0.9)))
    d = c.d
    box = d.textbbox((0, 0), text, font=f)
    d.text((cx * 4 - (box[2] - box[0]) / 2 - box[0], cy * 4 - (box[3] - box[1]) / 2 - box[1]), text, font=f,
           fill=colour + (255,))


def initials(name):
    base = re.sub(r"\.(png|jpg)$", "", name)
    base = re.sub(r"^(btn|icon)(?=[A-Z0-9])", "", base)
    words = re.findall(r"[A-Z]?[a-z]+|[A-Z]+(?![a-z])|\d+", base)
    if not words:
        return base[:2].upper() or "?"
    return "".join(w[0] for w in words[:2]).upper()


def badge(name, w, h):
    """The picture of a name no rule knows: a rounded badge in its own colour with its initials."""
    fallback(name, "initials badge")
    col = hue_colour((name_hash(name) % 360) / 360.0, 0.5, 0.8)
    c = Canvas(w, h)
    r = min(w, h) * 0.2
    c.rect(1, 1, w - 1, h - 1, col, shade(col, 0.55), max(1.5, min(w, h) / 40), radius=r)
    if min(w, h) >= 12:
        letter(c, name, w / 2, h / 2, min(w, h) * 0.6, (255, 255, 255))
    return c.image()


def backdrop(name, w, h):
    """Big images (backgrounds, maps, covers): a sky-to-meadow landscape in the name's hue."""
    img = Image.new("RGBA", (w, h))
    d = ImageDraw.Draw(img)
    hue = (name_hash(name) % 100) / 100.0
    top, low = hue_colour(0.55 + hue * 0.1, 0.45, 0.95), hue_colour(0.28 + hue * 0.08, 0.5, 0.6)
    for y in range(h):
        t = y / max(1, h - 1)
        col = mix(top, (240, 240, 220), t * 1.4) if t < 0.6 else mix(low, shade(low, 0.7), (t - 0.6) / 0.4)
        d.line([(0, y), (w, y)], fill=col + (255,))
    for i in range(6):
        x = (name_hash(name, str(i)) % 1000) / 1000 * w
        r = h * (0.15 + (i % 3) * 0.06)
        d.ellipse([x - r * 1.6, h * 0.6 - r, x + r * 1.6, h * 0.6 + r], fill=shade(low, 1.1 + (i % 2) * 0.1) + (255,))
    return img


def tutorial_picture(name, w, h):
    """A how-to picture: a patch of meadow with a worker, a building and the pointing hand."""
    img = backdrop(name, w, h)
    step = name_hash(name)
    figure = units.draw_unit("worker", "Run" if step % 2 else "Stand", step % 4 if step % 2 else 0)
    img.alpha_composite(figure.resize((figure.width * 2, figure.height * 2)), (int(w * 0.18), int(h * 0.35)))
    house = building(["barracks.png", "mine.png", "farm.png", "castle.png"][step % 4], 160, 140)
    img.alpha_composite(house, (int(w * 0.55), int(h * 0.3)))
    hand = icon("handIcon.png", 64, 64)
    img.alpha_composite(hand, (int(w * 0.45), int(h * 0.55)))
    return img


def portrait(name, w, h):
    fallback(name, "initials portrait")
    c = Canvas(w, h)
    col = hue_colour((name_hash(name) % 360) / 360.0, 0.45, 0.85)
    c.rect(0, 0, w, h, shade(col, 0.6), radius=min(w, h) * 0.12)
    c.circle(w / 2, h * 0.42, min(w, h) * 0.22, (238, 196, 158))
    c.poly([(w * 0.18, h), (w * 0.82, h), (w * 0.68, h * 0.66), (w * 0.32, h * 0.66)], col)
    letter(c, name, w / 2, h * 0.86, min(w, h) * 0.2, (255, 255, 255))
    return c.image()


# ---------------------------------------------------------------- the intro's face

def face_part(name, w, h):
    c = Canvas(w, h)
    n = name.lower()
    if "eyes" in n:
        for x in (0.3, 0.7):
            c.ellipse(w * x, h / 2, w * 0.16, h * 0.3, (255, 255, 255), OUTLINE, 2)
            c.circle(w * x, h * 0.55, w * 0.07, (30, 30, 40))
    elif "empty" in n:
        c.circle(w / 2, h / 2, min(w, h) / 2 - 2, (120, 200, 110), OUTLINE, 3)
    else:
        c.ellipse(w / 2, h / 2, w * 0.3, h * 0.2, (150, 40, 60), OUTLINE, 2)
        c.ellipse(w / 2, h * 0.6, w * 0.18, h * 0.08, (230, 110, 120))
    return c.image()


# ---------------------------------------------------------------- the rule table

# The roulette's wheel: sectors counter-clockwise from the pointer at the top, in degrees, as the game pays them
# (the wheel turns clockwise, so the sector under the pointer is the one at the wheel's reduced angle).
ROULETTE_SECTORS = [(12.5, 66, "lumber", "100"), (66, 115.5, "gold", "50"), (115.5, 136.5, "hero", ""),
                    (136.5, 192.5, "gem", "5"), (192.5, 263.5, "lumber", "50"), (263.5, 286.5, "hero", ""),
                    (286.5, 339, "gold", "100"), (339, 372.5, "gem", "10")]
ROULETTE_COLOURS = {"lumber": (120, 84, 48), "gold": (236, 190, 50), "hero": (200, 40, 50), "gem": (70, 170, 230)}


def roulette_wheel(name, w, h):
    img = Image.new("RGBA", (w * 2, h * 2), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    box = [8, 8, w * 2 - 8, h * 2 - 8]
    for start, end, kind, amount in ROULETTE_SECTORS:
        # PIL measures clockwise from three o'clock with y down: counter-clockwise a from the top is 270 - a.
        d.pieslice(box, 270 - end, 270 - start, fill=ROULETTE_COLOURS[kind] + (255,), outline=OUTLINE + (255,),
                   width=6)
        if amount:
            middle = math.radians(270 - (start + end) / 2)
            x, y = w + math.cos(middle) * w * 0.62, h + math.sin(middle) * h * 0.62
            f = font(int(w * 0.16))
            d.text((x, y), amount, font=f, fill=(255, 255, 255, 255), anchor="mm", stroke_width=4,
                   stroke_fill=OUTLINE + (255,))
    d.ellipse([w - 50, h - 50, w + 50, h + 50], fill=(60, 54, 70, 255), outline=OUTLINE + (255,), width=6)
    return img.resize((w, h), Image.LANCZOS)


def roulette_pointer(name, w, h):
    c = Canvas(w, h)
    c.poly([(w * 0.1, h * 0.05), (w * 0.9, h * 0.05), (w * 0.5, h * 0.95)], (240, 240, 240))
    return c.image()


def _sized(w, h):
    return lambda name: (w, h)


# (pattern, family, size rule, drawer(name, w, h, index, count)); first match wins.
def _b(name, w, h, i, n):
    return building(name, w, h)


RULES = [
    (r"^(rouletteWheel)\.png$", "ui", _sized(700, 700), lambda n, w, h, i, c: roulette_wheel(n, w, h)),
    (r"^(roulettePointer)\.png$", "ui", _sized(80, 100), lambda n, w, h, i, c: roulette_pointer(n, w, h)),
    (r"^(whiteRect)\.png$", "ui", _sized(1, 1), lambda n, w, h, i, c: white_shape(n, w, h)),
    (r"^(shadow)\.png$", "ui", _sized(40, 16), lambda n, w, h, i, c: white_shape(n, w, h)),
    (r"^(selectedCircleBuilding)\.png$", "ui", _sized(128, 64), lambda n, w, h, i, c: white_shape(n, w, h)),
    (r"^(selectedCircle)\.png$", "ui", _sized(64, 32), lambda n, w, h, i, c: white_shape(n, w, h)),
    # The editor's option buttons: the copy button carries two men at (123, 128) and (143, 128).
    (r"^(btnBlack)\.png$", "ui", _sized(266, 256), lambda n, w, h, i, c: panels.panel(n, w, h)),
    (r"^(btnInfo)\.png$", "icons", _sized(256, 256), lambda n, w, h, i, c: icon(n, w, h)),
    # The likes of the uploaded-map browser.
    (r"^(eventItem4)\.png$", "icons", _sized(64, 64), lambda n, w, h, i, c: icon("heart.png", w, h)),
    (r"^(whiteCircleLine)\.png$", "ui", _sized(128, 128), lambda n, w, h, i, c: white_shape(n, w, h)),
    (r"^(whiteBigCircle)\.png$", "ui", _sized(128, 128), lambda n, w, h, i, c: white_shape(n, w, h)),
    (r"^(whiteCircle)\.png$", "ui", _sized(64, 64), lambda n, w, h, i, c: white_shape(n, w, h)),
    (r"^(talkBoxFrame)\.png$", "ui", _sized(64, 64), lambda n, w, h, i, c: speech_box(n, w, h)),
    (r"^(talkBoxPointer)\.png$", "ui", _sized(24, 18), lambda n, w, h, i, c: speech_tail(n, w, h)),
    # Nine-slice panels and buttons (and their pressed twins); parchment where the code writes dark text.
    (r"^(uiBox(Pressed)?)\.png$", "ui", _sized(128, 128), lambda n, w, h, i, c: panels.panel(n, w, h)),
    (r"^(verticalScrollBackground)\.png$", "ui", _sized(1400, 1030), lambda n, w, h, i, c: panels.parchment(n, w, h)),
    (r"^(horizontalScrollBackground)\.png$", "ui", _sized(300, 300),
     lambda n, w, h, i, c: panels.parchment(n, w, h)),
    (r"^(missionBoard)\.png$", "ui", _sized(700, 600), lambda n, w, h, i, c: panels.parchment(n, w, h)),
    (r"^(btnHorizontalScrollItem(Hidden)?)\.png$", "ui", _sized(1240, 224),
     lambda n, w, h, i, c: panels.parchment(n, w, h)),
    (r"^(tabBack)\.png$", "ui", lambda n: shown_size(n, (256, 60)), lambda n, w, h, i, c: panels.panel(n, w, h)),
    (r"^(icon_frame|iconBorder)\.png$", "ui", _sized(64, 64), lambda n, w, h, i, c: panels.slot(n, w, h)),
    (r"^(worldMap)\.png$", "maps", _sized(1817, 1024), lambda n, w, h, i, c: panels.world_map(n, w, h)),
    (r"^(tutorial.*)\.png$", "tutorials", _sized(400, 260), lambda n, w, h, i, c: tutorial_picture(n, w, h)),
    (r"^(.*[Bb]ox.*|.*[Pp]anel.*)\.png$", "ui", _sized(96, 96),
     lambda n, w, h, i, c: panels.panel(n, w, h)),
    (r"^(energyBar.*)\.png$", "ui", _sized(44, 8), lambda n, w, h, i, c: bar(n, w, h)),
    (r"^quorvel.*\.png$", "ui", _sized(128, 128), lambda n, w, h, i, c: face_part(n, w, h)),
    (r"^(fog_\d+)\.png$", "ui", _sized(100, 100),
     lambda n, w, h, i, c: Image.new("RGBA", (w, h), (16, 14, 22, 235))),
    (r"^underConstrunction\d*\.png$", "buildings", _sized(160, 150),
     lambda n, w, h, i, c: construction(n, w, h, i or 0)),
    (r"^(%s)$" % "|".join(re.escape(k) for k in BUILDINGS), "buildings",
     lambda name: BUILDINGS[name][:2], _b),
    (r"^treeTrunk\d+\.png$", "trees", _sized(64, 64), lambda n, w, h, i, c: stump(n, w, h, i or 0)),
    (r"^tree.*\.png$", "trees", _sized(64, 84), lambda n, w, h, i, c: tree(n, w, h, i or 0)),
    (r"^(deco.*|sand.*|blocker\d*|leaf|destructable.*)\.png$", "decos", _sized(48, 48),
     lambda n, w, h, i, c: deco(n, w, h, i or 0)),
    (r"^(.*[Aa]rrow.*|spear|.*[Aa]xe|wing|flyingWorm|werewolfFurball|whiteSharpTeeth)\.png$", "missiles",
     _sized(48, 16), lambda n, w, h, i, c: missile(n, w, h, i or 0)),
    (r"^(boulder)\.png$", "missiles", _sized(28, 28), lambda n, w, h, i, c: deco(n, w, h)),
    (r"^(.*Light|lightSpin)\.png$", "particles", _sized(256, 256), lambda n, w, h, i, c: light(n, w, h)),
    (r"^(.*Ball|ball|particle|ropeParticle|glow.*|iceCrystal.*|fireBall\d*)\.png$", "particles", _sized(32, 32),
     lambda n, w, h, i, c: orb(n, w, h, i or 0)),
    (r"^(.*[Ii]con.*|heart|present|check|star.*|gem.*|ticket.*|coin.*|btn.*|pickax)\.png$", "icons", _sized(64, 64),
     lambda n, w, h, i, c: icon(n, w, h)),
]

# Frames of animated effects: the picture stem -> frame count.
EFFECT_COUNTS = {"smoke": 6, "fire": 6, "laser": 4, "slash": 4, "explosion": 8, "heal": 6, "airportPropeller": 2,
                 "propeller": 2, "flag": 4, "redFlag": 4, "blueFlag": 4, "twinkle": 6, "squibblyFastExplosion": 6,
                 "squibblyExplosion": 8, "squibblyHitEffect": 4, "explosionDirection": 6, "blueSlash": 4,
                 "hitWithCircle": 5, "fireSlash": 4, "greenHit": 4, "groundExplosion": 6, "lightning": 6,
                 "lightningAura": 4, "waterSplash": 2, "underConstrunction": 2, "energyBarFrame": 1, "bird": 4,
                 "cartoonyExplosion": 6, "cartoonyFastExplosion": 6, "cartoonyHitEffect": 6, "blueBeamVertical": 6,
                 "redBeamVertical": 6, "portal": 6, "shining": 6, "hiddenSpikeOn": 6, "hiddenSpikeOff": 6, "Run": 6,
                 "dirt": 2}
EFFECT_SIZES = {"laser": (64, 16), "airportPropeller": (70, 30), "propeller": (70, 30), "redFlag": (40, 48),
                "blueFlag": (40, 48), "flag": (40, 48), "bird": (32, 24), "lightning": (48, 100), "energyBarFrame": (44, 8), "underConstrunction": (160, 150),
                "blueBeamVertical": (32, 128), "redBeamVertical": (32, 128), "portal": (96, 96),
                "hiddenSpikeOn": (64, 48), "hiddenSpikeOff": (64, 48), "Run": (48, 32), "dirt": (48, 32)}


def effect_rule(name):
    stem, index = stem_index(name)
    if stem in EFFECT_COUNTS:
        return stem, index or 0, EFFECT_COUNTS[stem]
    return None


def describe(name):
    """(family, (w, h), painter) of a frame name; painter() returns the RGBA picture."""
    drawn = table_picture(name, (64, 64))
    if drawn:
        return "icons", drawn[0], drawn[1]
    for pattern, family, size, drawer in RULES:
        if re.match(pattern, name):
            w, h = size(name)
            stem, index = stem_index(name)
            return family, (w, h), (lambda d=drawer, w=w, h=h, i=index: d(name, w, h, i, 1))
    eff = effect_rule(name)
    if eff:
        stem, index, count = eff
        w, h = EFFECT_SIZES.get(stem, (64, 64))
        if stem == "energyBarFrame":
            return "ui", (w, h), lambda: bar(name, w, h)
        if stem == "underConstrunction":
            return "buildings", (w, h), lambda: construction(name, w, h, index)
        return "effect-" + stem.rstrip("_"), (w, h), lambda: effect(name, w, h, index, count)
    return "misc", (48, 48), lambda: badge(name, 48, 48)


def describe_file(name):
    """(size, painter) of an image file outside the sheets, by its name."""
    drawn = table_picture(name, (128, 128))
    if drawn:
        return drawn
    n = name.lower()
    if n == "whiterect.png":  # the file is one tile of the placement template; the frame stays a pixel
        return (50, 50), lambda: white_shape(name, 50, 50)
    if n.startswith("tutorial"):
        return (400, 260), lambda: tutorial_picture(name, 400, 260)
    if n.startswith("eventitem"):  # the month's event item: a sheet frame on the chest, a file on the event page
        _, size, painter = describe(name)
        return size, painter
    if n == "258_gray_rect.png":  # the brand image's panel, 750 x 750 with 3-pixel edges for its nine slices
        return (750, 750), lambda: gray_panel(750, 750)
    if n == "title_bi.png":  # the brand's mark, shown at scale 2 on that panel
        return (256, 128), lambda: panels.logo(name, 256, 128)
    if n == "title.png" or "logo" in n:  # the title screen's logo, not a backdrop
        return (512, 256), lambda: panels.logo(name, 512, 256)
    if n == "multiplaytalkbox.png":  # the lobby's speech bubble, shown at its own size
        return (370, 280), lambda: speech_box(name, 370, 280)
    if n == "achievementbar.png":
        return (480, 120), lambda: panels.panel(name, 480, 120)
    if n.endswith("light.png") or n == "lightspin.png":  # glows and rays behind a reward
        return (256, 256), lambda: light(name, 256, 256)
    if n == "whitegunfireeffect.png":
        return (128, 128), lambda: effect("explosion3.png", 128, 128, 3, 8)
    if any(k in n for k in ("background", "bg", "map", "back", "cover", "title", "scene")):
        w, h = shown_size(name, (1184, 667))
        return (w, h), lambda: backdrop(name, w, h)
    if any(k in n for k in ("portrait", "face", "hero", "troops", "character")):
        return (256, 256), lambda: portrait(name, 256, 256)
    for pattern, family, size, drawer in RULES:
        if re.match(pattern, name):
            w, h = size(name)
            stem, index = stem_index(name)
            return (w, h), (lambda d=drawer, w=w, h=h, i=index: d(name, w, h, i, 1))
    eff = effect_rule(name)
    if eff:
        return (64, 64), lambda: effect(name, 64, 64, eff[1], eff[2])
    return (128, 128), lambda: badge(name, 128, 128)
