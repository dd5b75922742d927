"""Unit figures: one rule draws every type in every state and frame.

A unit's look is a row of UNITS: its race (skin and build), its weapon and its
team colour. States: Stand (a slight breath), Run (legs and arms swing), Attack
(the weapon sweeps), Dead (lying down). Figures face left, as an unflipped
sprite does; the world flips them to face right. Team parts are light so the
world's side tint (a multiplying colour) shows on them.
"""
import math

from .paint import Canvas, outlined, shade

FRAME = (64, 64)      # size of every unit frame
FEET = 57             # y of the feet: the anchor sits 7 px above the frame's bottom

SKIN = {"human": (238, 196, 158), "orc": (104, 160, 72), "goblin": (150, 186, 80), "troll": (110, 150, 150),
        "zombie": (150, 168, 140), "machine": (150, 110, 70)}
BUILD = {"human": 1.0, "orc": 1.12, "goblin": 0.82, "troll": 1.35, "zombie": 1.0, "machine": 1.0}

# Unit node name -> (frame stem, race, weapon, team colour, carried load).
# The frame stem names the pictures: <stem>Stand0.png ... <stem>Dead.png.
UNITS = {
    "worker": ("workerAxe", "human", "axe", (90, 140, 230), None),
    "workerGold": ("workerGold", "human", "none", (90, 140, 230), "gold"),
    "workerWood": ("workerWood", "human", "none", (90, 140, 230), "wood"),
    "orc worker": ("goblinAxe", "goblin", "pick", (200, 90, 60), None),
    "orc workerGold": ("goblinGold", "goblin", "none", (200, 90, 60), "gold"),
    "orc workerWood": ("goblinWood", "goblin", "none", (200, 90, 60), "wood"),
    "swordman": ("swordman", "human", "sword", (90, 140, 230), None),
    "archer": ("archer", "human", "bow", (80, 170, 110), None),
    "wizard": ("wizard", "human", "staff", (150, 100, 220), None),
    "orc axe": ("orcAxe", "orc", "axe", (200, 90, 60), None),
    "orc spear": ("orcSpear", "orc", "spear", (200, 90, 60), None),
    "goblin": ("goblin", "goblin", "dagger", (210, 150, 60), None),
    "goblin bomb": ("goblinBomb", "goblin", "bomb", (210, 150, 60), None),
    "troll": ("troll", "troll", "club", (140, 110, 80), None),
    "zombie orc axe": ("zombieOrc", "zombie", "axe", (120, 110, 100), None),
    "zombie swordman": ("zombieHuman", "zombie", "sword", (120, 110, 100), None),
    "catapult": ("catapult", "machine", "catapult", (150, 110, 70), None),
    "helicopter": ("helicopter", "machine", "rotor", (90, 140, 230), None),
}
STATES = (("Stand", 2, 0.3), ("Run", 4, 0.1), ("Attack", 4, 0.08))

# Death pictures the battle looks up by type; the others are <node name>Dead.png.
DEAD_FRAMES = {"worker": "workerDead.png", "orc worker": "goblinDead.png", "orc axe": "orcAxeDead.png",
               "orc spear": "orcSpearDead.png", "goblin bomb": "goblinBombDead.png"}

OUTLINE = (30, 26, 34)
STEEL = (200, 205, 215)
WOOD = (140, 96, 52)
GOLD = (250, 204, 60)


def dead_frame(name):
    return DEAD_FRAMES.get(name, name + "Dead.png")


def unit_frames():
    """(frame name, unit name, state, index) of every unit picture, and the animations."""
    frames, animations = [], []
    for name, (stem, *_rest) in UNITS.items():
        for state, count, delay in STATES:
            names = ["%s%s%d.png" % (stem, state, i) for i in range(count)]
            frames += [(n, name, state, i) for i, n in enumerate(names)]
            animations.append((name + state, names, delay))
        frames.append((dead_frame(name), name, "Dead", 0))
        # The type's picture without a state (the factory's "catapult0.png", "zombieOrc0.png", ...).
        frames.append(("%s0.png" % stem, name, "Stand", 0))
    return frames, animations


def draw_unit(name, state, index):
    stem, race, weapon, team, load = UNITS[name]
    w, h = FRAME
    if race == "machine":
        img = _machine(weapon, state, index, team)
    else:
        img = _figure(race, weapon, team, load, state, index)
    img = outlined(img, OUTLINE)
    if state == "Dead" and race == "machine":
        from PIL import ImageEnhance
        img = ImageEnhance.Brightness(img.rotate(-14, resample=3, center=(w / 2, FEET))).enhance(0.55)
    elif state == "Dead":
        img = img.rotate(90, resample=3, center=(w / 2, FEET - 4)).transform(
            img.size, 0, (1, 0, 0, 0, 1, -10))  # lie down, on the ground line
    return img


def _pose(state, index):
    """Leg swing, arm angle (degrees from down, forward = toward the left) and body bob."""
    if state == "Run":
        phase = index / 4 * 2 * math.pi
        return math.sin(phase) * 26, 30 + math.sin(phase + math.pi) * 30, abs(math.sin(phase)) * -1.5
    if state == "Attack":
        return 0, [150, 110, 60, 20][index % 4], 0
    return 0, 20, -0.8 * (index % 2)


def _figure(race, weapon, team, load, state, index):
    w, h = FRAME
    c = Canvas(w, h)
    k = BUILD[race]
    skin = SKIN[race]
    swing, arm, bob = _pose(state, index)
    cx = w / 2
    hip_y = FEET - 11 * k
    body_top = hip_y - 14 * k + bob
    head_r = 6.5 * k if race != "goblin" else 7.0
    head_y = body_top - head_r + 1.5
    leg = 11 * k
    dark = shade(team, 0.55)

    # Legs (back then front) swing about the hip.
    for sign, col in ((1, shade(dark, 0.8)), (-1, dark)):
        a = math.radians(90 + sign * swing)
        fx, fy = cx + math.cos(a) * leg, hip_y + math.sin(a) * leg
        c.line([(cx, hip_y), (fx, min(fy, FEET))], col, 4.2 * k)
        c.ellipse(fx - 1.5, min(fy, FEET), 3 * k, 1.6 * k, shade(col, 0.7))

    # Back arm.
    _arm(c, cx + 3 * k, body_top + 3 * k, 180 - arm * 0.5, 9 * k, skin, 3.2 * k)

    # Body: tunic in team colour, belt.
    body = [(cx - 6 * k, body_top), (cx + 6 * k, body_top), (cx + 7 * k, hip_y + 1), (cx - 7 * k, hip_y + 1)]
    if race == "zombie":
        body = [(x + (1 if i % 2 else -1), y) for i, (x, y) in enumerate(body)]
    c.poly(body, team)
    c.rect(cx - 7 * k, hip_y - 3 * k, cx + 7 * k, hip_y - 1 * k, shade(team, 0.45))
    if weapon == "staff":  # a robe down to the feet
        c.poly([(cx - 6 * k, body_top), (cx + 6 * k, body_top), (cx + 9 * k, FEET), (cx - 9 * k, FEET)], team)

    # Head: skin, eye toward the left, race marks.
    c.circle(cx - 0.5, head_y, head_r, skin)
    eye = (250, 70, 60) if race == "zombie" else (30, 30, 40)
    c.circle(cx - head_r * 0.45, head_y - 1, 1.3 * k, eye)
    if race in ("orc", "troll"):
        c.poly([(cx - head_r * 0.9, head_y + 2.5), (cx - head_r * 0.6, head_y + 0.2), (cx - head_r * 0.4, head_y + 2.8)],
               (250, 245, 230))  # tusk
    if race == "goblin":
        c.poly([(cx + head_r * 0.4, head_y - 2), (cx + head_r * 1.9, head_y - 5), (cx + head_r * 0.6, head_y + 1.5)], skin)
        c.poly([(cx - head_r * 0.4, head_y - 2), (cx - head_r * 1.7, head_y - 4.5), (cx - head_r * 0.7, head_y + 1)], skin)
    if race == "human":
        if weapon == "staff":  # pointed hat
            c.poly([(cx - head_r * 1.4, head_y - head_r * 0.4), (cx + head_r * 1.3, head_y - head_r * 0.4),
                    (cx + head_r * 0.6, head_y - head_r * 2.6)], shade(team, 0.7))
        elif weapon in ("sword",):
            c.poly([(cx - head_r, head_y - 1), (cx + head_r, head_y - 1), (cx + head_r * 0.8, head_y - head_r),
                    (cx - head_r * 0.8, head_y - head_r)], STEEL)  # helmet
        else:
            c.poly([(cx - head_r, head_y - 2), (cx + head_r, head_y - 2), (cx, head_y - head_r - 1.5)], shade(team, 0.8))
    if race == "troll":
        c.rect(cx - head_r, head_y - head_r - 1, cx + head_r, head_y - head_r + 2, (80, 60, 50))

    # Front arm with its tool.
    hx, hy = _arm(c, cx - 2 * k, body_top + 3 * k, arm, 10 * k, skin, 3.6 * k)
    _weapon(c, weapon, hx, hy, arm, k, state, index)

    if load == "gold":
        c.circle(cx + 1, body_top - 2, 5.5, GOLD, shade(GOLD, 0.6), 1.2)
        c.circle(cx - 1, body_top - 4, 1.5, (255, 250, 200))
    elif load == "wood":
        for i in range(3):
            c.rotated_rect(cx - 8, body_top - 3 + i * 3.2, 16, 3, 0, WOOD if i % 2 else shade(WOOD, 1.2))
    if weapon == "bomb" and state != "Attack":
        pass
    return c.image()


def _arm(c, x, y, angle_from_down, length, skin, thick):
    """An arm hanging `angle_from_down` degrees forward (to the left); returns the hand."""
    a = math.radians(90 + angle_from_down)
    hx, hy = x + math.cos(a) * length, y + math.sin(a) * length
    c.line([(x, y), (hx, hy)], skin, thick)
    return hx, hy


def _weapon(c, weapon, hx, hy, arm, k, state, index):
    # The tool points along the arm, then upward: angle in screen degrees (0 = right, 90 = down).
    along = 90 + arm + 90  # perpendicular to the arm, forward-up
    if weapon == "sword":
        end = c.rotated_rect(hx, hy, 15 * k, 2.6, along, STEEL)
        c.rotated_rect(hx, hy, 2.5, 6, along, (120, 90, 40))
        c.circle(end[0], end[1], 1.2, STEEL)
    elif weapon in ("axe", "pick"):
        ex, ey = c.rotated_rect(hx, hy, 13 * k, 2.2, along, WOOD)
        if weapon == "axe":
            a = math.radians(along + 90)
            c.poly([(ex, ey), (ex + math.cos(a) * 6 * k, ey + math.sin(a) * 6 * k),
                    (ex + math.cos(a) * 5 * k + math.cos(math.radians(along)) * -5, ey + math.sin(a) * 5 * k
                     + math.sin(math.radians(along)) * -5)], STEEL)
        else:
            a = math.radians(along + 90)
            c.line([(ex - math.cos(a) * 5, ey - math.sin(a) * 5), (ex + math.cos(a) * 5, ey + math.sin(a) * 5)],
                   STEEL, 2)
    elif weapon == "spear":
        ex, ey = c.rotated_rect(hx + 6, hy + 6 * math.sin(math.radians(along)), 26 * k, 2, along, WOOD)
        a = math.radians(along)
        c.poly([(ex + math.cos(a) * 6, ey + math.sin(a) * 6), (ex + math.cos(a + 1.6) * 2.5, ey + math.sin(a + 1.6) * 2.5),
                (ex + math.cos(a - 1.6) * 2.5, ey + math.sin(a - 1.6) * 2.5)], STEEL)
    elif weapon == "bow":
        draw = 1.0 if state == "Attack" and index in (1, 2) else 0.4
        c.arc(hx + 4, hy, 10, 110, 250, WOOD, 2.2)
        c.line([(hx + 0.5, hy - 9.4), (hx + 4 + 6 * draw, hy), (hx + 0.5, hy + 9.4)], (235, 235, 235), 0.8)
        if state == "Attack" and index in (1, 2):
            c.line([(hx - 8, hy), (hx + 10, hy)], (220, 220, 220), 1)
    elif weapon == "staff":
        c.line([(hx + 1, hy + 10), (hx - 1, hy - 16)], WOOD, 2.4)
        glow = (120, 220, 255) if state != "Attack" else (255, 240, 120)
        c.circle(hx - 1, hy - 17, 3.4 if state != "Attack" else 4.5, glow)
    elif weapon == "dagger":
        c.rotated_rect(hx, hy, 7, 2, along, STEEL)
    elif weapon == "bomb":
        c.circle(hx - 2, hy - 3, 6, (50, 50, 60))
        c.line([(hx - 2, hy - 9), (hx + 1, hy - 13)], (200, 170, 120), 1.2)
        c.circle(hx + 1, hy - 13.5, 1.8, (255, 200, 50) if index % 2 == 0 else (255, 110, 40))
    elif weapon == "club":
        c.rotated_rect(hx, hy, 16 * k, 5.5, along, shade(WOOD, 0.85))


def _machine(kind, state, index, team):
    w, h = FRAME
    c = Canvas(w, h)
    if kind == "catapult":
        # Frame on wheels; the arm throws in the attack.
        c.rect(10, 42, 54, 47, WOOD)
        c.poly([(30, 44), (38, 24), (42, 24), (46, 44)], shade(WOOD, 0.8))
        arm = {"Attack": [-60, -30, 10, 40][index % 4]}.get(state, -60)
        a = math.radians(180 + arm)
        ex, ey = 40 + math.cos(a) * 26, 28 + math.sin(a) * 26
        c.line([(40, 28), (ex, ey)], shade(WOOD, 1.2), 3.2)
        c.circle(ex, ey, 3.5, (120, 120, 120) if not (state == "Attack" and index >= 2) else (0, 0, 0, 0))
        c.rect(12, 38, 52, 42, team)  # team stripe
        spin = index * 45 if state == "Run" else 0
        for x in (18, 46):
            c.circle(x, 50, 6.5, shade(WOOD, 0.7))
            a = math.radians(spin)
            c.line([(x - math.cos(a) * 5, 50 - math.sin(a) * 5), (x + math.cos(a) * 5, 50 + math.sin(a) * 5)],
                   shade(WOOD, 1.3), 1.4)
            c.circle(x, 50, 1.8, (90, 90, 90))
    else:
        # A small flying machine: body, tail, skids and a rotor seen edge-on.
        y = 26 + (index % 2) * (1 if state == "Stand" else 0)
        c.poly([(34, y + 4), (60, y), (60, y + 4), (36, y + 10)], shade(team, 0.7))
        c.ellipse(26, y + 8, 15, 9, team)
        c.ellipse(19, y + 6, 6, 5, (190, 230, 250))
        c.line([(14, y + 20), (38, y + 20)], (70, 70, 80), 1.8)
        c.line([(20, y + 16), (20, y + 20)], (70, 70, 80), 1.4)
        c.line([(32, y + 16), (32, y + 20)], (70, 70, 80), 1.4)
        c.line([(27, y - 1), (27, y - 4)], (70, 70, 80), 2)
        span = [24, 10, 24, 10][index % 4]
        c.line([(27 - span, y - 4), (27 + span, y - 4)], (60, 60, 70, 220), 2)
        if state == "Attack":
            c.circle(9, y + 12, 2.5 + index % 2, (255, 220, 90))
    return c.image()
