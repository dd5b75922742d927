"""Hero figures for the skeletal stand-in: "<skeleton>.png" beside each
skeleton file (its atlas page), one picture per skin ("<skeleton>_<skin>.png"
for the skins besides "default"). A hero reads at a glance by its silhouette
(beast ears, robes, armour, plant or slime bodies by keyword of its name), its
colour (from its name) and its mark: the first two letters of its name on a gold badge.
"""
import math

from .paint import Canvas, hue_colour, name_hash, outlined, shade
from .looks import letter

BEASTS = ("bear", "lion", "werewolf", "wolf", "dog", "rudolph", "cat", "mole", "mouse", "bat", "kerberos", "mino",
          "penguin", "lizard", "salamander", "lamia")
CASTERS = ("wizard", "healer", "necromancer", "monk", "undine", "santa")
BLOBS = ("meat", "parasite", "watermelon", "golem", "ent")


def emoticon_picture(w, h):
    """The lobby's emoticons: one smiling face (the stand-in runtime draws one picture for every animation)."""
    c = Canvas(w, h)
    cx, cy, r = w / 2, h / 2, min(w, h) * 0.4
    c.circle(cx, cy, r, (250, 210, 70), (120, 80, 20), 3)
    c.circle(cx - r * 0.35, cy - r * 0.2, r * 0.12, (40, 30, 20))
    c.circle(cx + r * 0.35, cy - r * 0.2, r * 0.12, (40, 30, 20))
    c.arc(cx, cy + r * 0.05, r * 0.55, 20, 160, (40, 30, 20), 4)
    return outlined(c.image())


def hero_picture(stem, skin, w, h):
    n = (stem + " " + skin).lower()
    if "emoticon" in n:
        return emoticon_picture(w, h)
    col = hue_colour((name_hash(stem) % 360) / 360.0, 0.55, 0.85)
    if "crazy" in n:
        col = (200, 60, 60)
    skin_col = (238, 196, 158)
    if any(b in n for b in BEASTS):
        skin_col = shade(col, 1.3)
    c = Canvas(w, h)
    cx, feet = w / 2, h - 6
    c.ellipse(cx, feet, w * 0.3, 6, (0, 0, 0, 70))
    if any(b in n for b in BLOBS):
        body = (90, 160, 70) if "ent" in n or "watermelon" in n else (150, 150, 160) if "golem" in n else col
        c.ellipse(cx, feet - h * 0.3, w * 0.38, h * 0.3, body)
        c.circle(cx - w * 0.12, feet - h * 0.4, w * 0.06, (255, 255, 255))
        c.circle(cx + w * 0.1, feet - h * 0.4, w * 0.06, (255, 255, 255))
        c.circle(cx - w * 0.12, feet - h * 0.4, w * 0.03, (20, 20, 30))
        c.circle(cx + w * 0.1, feet - h * 0.4, w * 0.03, (20, 20, 30))
        if "ent" in n:
            for a in (-40, 0, 40):
                r = math.radians(a - 90)
                c.line([(cx, feet - h * 0.55), (cx + math.cos(r) * w * 0.35, feet - h * 0.55 + math.sin(r) * h * 0.3)],
                       (120, 84, 48), 5)
        top = feet - h * 0.62
    else:
        hip = feet - h * 0.28
        shoulder = feet - h * 0.58
        # legs
        c.line([(cx - w * 0.08, hip), (cx - w * 0.1, feet)], shade(col, 0.5), w * 0.09)
        c.line([(cx + w * 0.08, hip), (cx + w * 0.1, feet)], shade(col, 0.5), w * 0.09)
        # cape, body
        c.poly([(cx - w * 0.2, shoulder), (cx + w * 0.2, shoulder), (cx + w * 0.3, hip + h * 0.06),
                (cx - w * 0.3, hip + h * 0.06)], shade(col, 0.7))
        robe = any(k in n for k in CASTERS)
        c.poly([(cx - w * 0.16, shoulder), (cx + w * 0.16, shoulder), (cx + w * (0.24 if robe else 0.17), feet - (0 if robe else h * 0.26)),
                (cx - w * (0.24 if robe else 0.17), feet - (0 if robe else h * 0.26))], col)
        # arms
        c.line([(cx - w * 0.16, shoulder + 4), (cx - w * 0.3, hip)], skin_col, w * 0.08)
        c.line([(cx + w * 0.16, shoulder + 4), (cx + w * 0.3, hip)], skin_col, w * 0.08)
        # head
        hr = w * 0.15
        hy = shoulder - hr * 0.9
        c.circle(cx, hy, hr, skin_col)
        if any(b in n for b in BEASTS):
            for s in (-1, 1):
                c.poly([(cx + s * hr * 0.4, hy - hr * 0.6), (cx + s * hr * 1.2, hy - hr * 1.5), (cx + s * hr * 1.0, hy - hr * 0.2)],
                       skin_col)
            c.ellipse(cx - hr * 0.3, hy + hr * 0.35, hr * 0.45, hr * 0.3, shade(skin_col, 1.2))
        c.circle(cx - hr * 0.45, hy - hr * 0.1, hr * 0.14, (25, 25, 35))
        c.circle(cx + hr * 0.25, hy - hr * 0.1, hr * 0.14, (25, 25, 35))
        if any(k in n for k in CASTERS):
            c.poly([(cx - hr * 1.3, hy - hr * 0.5), (cx + hr * 1.3, hy - hr * 0.5), (cx + hr * 0.3, hy - hr * 2.6)],
                   shade(col, 0.6))
            c.line([(cx - w * 0.32, hip + 10), (cx - w * 0.36, shoulder - h * 0.2)], (140, 96, 52), 3.5)
            c.circle(cx - w * 0.36, shoulder - h * 0.21, w * 0.05, (140, 230, 255))
        elif "archer" in n:
            c.arc(cx - w * 0.3, hip - h * 0.05, h * 0.16, 100, 260, (140, 96, 52), 3)
        else:
            c.line([(cx - w * 0.3, hip), (cx - w * 0.42, shoulder - h * 0.18)], (205, 210, 220), 4)
        top = hy - hr * 1.2
    # The hero mark: a gold badge with the initials.
    bx, by, br = cx + w * 0.2, top + h * 0.02, w * 0.13
    c.circle(bx, by, br, (250, 204, 60), (120, 90, 20), 2)
    mark = stem[0].upper() + stem[1]  # two letters tell the heroes of one initial apart
    letter(c, stem, bx, by, br * 1.3, (90, 50, 10), mark)
    return outlined(c.image())


def atlas_text(picture, w, h):
    return "%s\nsize: %d,%d\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n" % (picture, w, h)
