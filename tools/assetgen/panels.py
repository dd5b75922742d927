"""Panels, buttons, boards and banners: nine-slice pictures with a dark edge,
a light rim, a body shaded from light to dark and a soft gloss; each button
picture has a pressed twin ("uiBoxPressed.png"), darker, with the shade
turned over, so a pressed button sinks in. Also the logo and the world map.

A nine-slice picture keeps its corners (a third of its size each way) and
stretches its middle, so everything that must not stretch (edge, rim, corner
rounding) lies in the outer third; the body's shade runs top to bottom and
stretches evenly.

The palette: dark bodies ("uiBox", "uiBoxSmallBlue") carry the layouts' white
text; light ones carry the dark grey text the code's popups write: the small
buttons ("uiBoxSmall"), and parchment for the stage list, the stage-ready board
and the popups' scrolls. Each keeps at least 4.5 : 1 against its text.
"""
import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

from . import pictograms
from .paint import name_hash

EDGE = (28, 22, 34)
SS = 4

# Picture -> (body colour, rim colour). Bodies keep the lightness the layouts' text colours were chosen for.
BODIES = {
    "uiBox": ((72, 62, 88), (156, 132, 190)),
    "uiBoxSmall": ((226, 218, 200), (255, 250, 238)),  # the code's popups write dark grey on it
    "uiBoxSmallBlue": ((60, 92, 150), (140, 182, 240)),
    "uiBoxStoneWhite": ((236, 234, 228), (255, 255, 255)),
    "btnBlack": ((44, 40, 52), (110, 100, 130)),
    "tabBack": ((52, 46, 70), (120, 106, 150)),
    "achievementBar": ((52, 46, 70), (200, 170, 90)),
}
PARCHMENT = (238, 226, 196)
PARCHMENT_DIM = (208, 204, 194)


def pressed_name(frame):
    """The pressed twin of a button picture: "uiBox.png" -> "uiBoxPressed.png"."""
    return frame[:-len(".png")] + "Pressed.png"


def _rounded(size, box, radius):
    m = Image.new("L", size, 0)
    ImageDraw.Draw(m).rounded_rectangle(box, radius=max(0, radius), fill=255)
    return m


def _vertical(size, top, bottom):
    return pictograms.vertical(size, top, bottom).convert("RGBA")


def _mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def _lighter(c, f):
    return _mix(c, (255, 255, 255), f)


def _darker(c, f):
    return _mix(c, (0, 0, 0), f)


def panel(name, w, h, pressed=False):
    """A nine-slice panel or button of w x h."""
    stem = name[:-len(".png")]
    if stem.endswith("Pressed"):
        stem, pressed = stem[:-len("Pressed")], True
    body, rim = BODIES.get(stem, BODIES["uiBox"])
    W, H = w * SS, h * SS
    side = min(W, H)
    edge = max(SS * 2, side // 30)
    radius = side * 0.2
    out = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    clear = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    outer = _rounded((W, H), [0, 0, W - 1, H - 1], radius)
    out.paste(Image.new("RGBA", (W, H), EDGE + (255,)), (0, 0), outer)
    inner_box = [edge, edge, W - 1 - edge, H - 1 - edge]
    inner = _rounded((W, H), inner_box, radius - edge)
    rim_colour = _darker(rim, 0.25) if pressed else rim
    out.alpha_composite(Image.composite(Image.new("RGBA", (W, H), rim_colour + (255,)), clear, inner))
    rim_w = max(SS, edge * 2 // 3)
    top_gap = rim_w + (edge // 2 if pressed else 0)
    core_box = [edge + rim_w, edge + top_gap, W - 1 - edge - rim_w, H - 1 - edge - rim_w - (0 if pressed else edge // 2)]
    core = _rounded((W, H), core_box, radius - edge - rim_w)
    if pressed:
        shade = _vertical((W, H), _darker(body, 0.22), _darker(body, 0.08))
    else:
        shade = _vertical((W, H), _lighter(body, 0.1), _darker(body, 0.1))
    out.alpha_composite(Image.composite(shade, clear, core))
    if not pressed:
        # A soft gloss over the top of the body, inside the corners' third.
        gloss = Image.new("L", (W, H), 0)
        # It ends, blur and all, above the top third's edge: the stretched middle stays one even shade.
        bottom = H / 3 - 2 * edge
        if bottom > core_box[1] + edge:
            ImageDraw.Draw(gloss).rounded_rectangle([core_box[0] + edge, core_box[1] + edge // 2,
                                                     core_box[2] - edge, bottom],
                                                    radius=max(1, radius - edge * 2), fill=36)
        gloss = ImageChops.multiply(gloss.filter(ImageFilter.GaussianBlur(edge * 0.8)), core)
        white = Image.new("RGBA", (W, H), (255, 255, 255, 0))
        white.putalpha(gloss)
        out.alpha_composite(white)
    else:
        # The inner shadow of a pressed button, along its top.
        shadow = Image.new("L", (W, H), 0)
        ImageDraw.Draw(shadow).rectangle([0, 0, W, core_box[1] + edge], fill=90)
        shadow = ImageChops.multiply(shadow.filter(ImageFilter.GaussianBlur(edge)), core)
        black = Image.new("RGBA", (W, H), (0, 0, 0, 0))
        black.putalpha(shadow)
        out.alpha_composite(black)
    return out.resize((w, h), Image.LANCZOS)


def parchment(name, w, h):
    """A light parchment (the stage list's banners, the stage-ready board, the story and option scrolls): a
    wooden edge, a paper body with faint fibres; "Hidden" names are the locked, greyed version."""
    dim = "Hidden" in name
    paper = PARCHMENT_DIM if dim else PARCHMENT
    wood = (120, 112, 104) if dim else (128, 82, 44)
    W, H = w * SS, h * SS
    side = min(W, H)
    edge = max(SS * 3, min(side // 14, 40 * SS))
    radius = min(side * 0.12, 48 * SS)
    out = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    clear = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    out.paste(Image.new("RGBA", (W, H), EDGE + (255,)), (0, 0), _rounded((W, H), [0, 0, W - 1, H - 1], radius))
    frame_box = [SS * 2, SS * 2, W - 1 - SS * 2, H - 1 - SS * 2]
    out.alpha_composite(Image.composite(_vertical((W, H), _lighter(wood, 0.25), _darker(wood, 0.2)), clear,
                                        _rounded((W, H), frame_box, radius - SS * 2)))
    paper_box = [edge, edge, W - 1 - edge, H - 1 - edge]
    paper_mask = _rounded((W, H), paper_box, max(SS, radius - edge))
    out.paste(Image.new("RGBA", (W, H), EDGE + (255,)), (0, 0),
              _rounded((W, H), [edge - SS, edge - SS, W - edge + SS - 1, H - edge + SS - 1], max(SS, radius - edge)))
    out.alpha_composite(Image.composite(_vertical((W, H), _lighter(paper, 0.3), paper), clear, paper_mask))
    # Faint fibres across the paper, the same along every row so the middle stretches cleanly.
    fibres = Image.new("L", (W, H), 0)
    d = ImageDraw.Draw(fibres)
    seed = name_hash(name)
    for i in range(int(H / (SS * 9))):
        y = edge + (i * SS * 9 + (seed >> (i % 16)) % (SS * 5))
        if y < H - edge:
            d.line([(0, y), (W, y)], fill=10 + (seed >> i) % 8, width=SS)
    fibres = ImageChops.multiply(fibres, paper_mask)
    brown = Image.new("RGBA", (W, H), _darker(paper, 0.45) + (0,))
    brown.putalpha(fibres)
    out.alpha_composite(brown)
    # Nails at the corners of the wood.
    for cx, cy in ((edge / 2, edge / 2), (W - edge / 2, edge / 2), (edge / 2, H - edge / 2), (W - edge / 2, H - edge / 2)):
        r = max(SS, edge * 0.16)
        ImageDraw.Draw(out).ellipse([cx - r, cy - r, cx + r, cy + r], fill=(210, 200, 170, 255) if not dim
                                    else (190, 186, 180, 255), outline=EDGE + (255,), width=max(1, SS))
    return out.resize((w, h), Image.LANCZOS)


def slot(name, w, h):
    """The item pages' icon slot ("icon_frame.png", a dark well) and its border ("iconBorder.png", a gold ring
    with a clear middle)."""
    W, H = w * SS, h * SS
    edge = max(SS * 2, min(W, H) // 12)
    radius = min(W, H) * 0.18
    out = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    outer = _rounded((W, H), [0, 0, W - 1, H - 1], radius)
    hole = _rounded((W, H), [edge, edge, W - 1 - edge, H - 1 - edge], radius - edge)
    if "border" in name.lower():
        ring = ImageChops.subtract(outer, hole)
        out.paste(_vertical((W, H), (255, 226, 130), (196, 140, 40)), (0, 0), ring)
    else:
        out.paste(Image.new("RGBA", (W, H), EDGE + (255,)), (0, 0), outer)
        out.paste(_vertical((W, H), (44, 40, 58), (70, 62, 90)), (0, 0), hole)
    return out.resize((w, h), Image.LANCZOS)


LOGO_FONT = "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Black.otf"


def logo(name, w, h, title="MOSSBRAND"):
    """The game's name lettered in gold with a thick dark outline, over an emblem: a green shield with crossed
    swords behind it."""
    W, H = w * 2, h * 2
    out = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    # The emblem.
    side = int(H * 0.96)
    swords = pictograms.glyph("crossed-swords", side, (214, 220, 232), max(2, side // 40))
    out.alpha_composite(swords, ((W - side) // 2, (H - side) // 2))
    shield_side = int(side * 0.7)
    shield = pictograms.glyph("checked-shield", shield_side, (92, 168, 76), max(2, shield_side // 30))
    out.alpha_composite(shield, ((W - shield_side) // 2, (H - shield_side) // 2 - int(H * 0.04)))
    # The lettering, fitted to the width.
    size = int(H * 0.42)
    font = ImageFont.truetype(LOGO_FONT, size)
    while font.getlength(title) > W * 0.94 and size > 10:
        size -= 2
        font = ImageFont.truetype(LOGO_FONT, size)
    stroke = max(2, size // 9)
    text_mask = Image.new("L", (W, H), 0)
    ImageDraw.Draw(text_mask).text((W / 2, H * 0.6), title, font=font, anchor="mm", fill=255)
    outline_mask = Image.new("L", (W, H), 0)
    ImageDraw.Draw(outline_mask).text((W / 2, H * 0.6), title, font=font, anchor="mm", fill=255,
                                      stroke_width=stroke, stroke_fill=255)
    drop = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    drop.putalpha(outline_mask.filter(ImageFilter.GaussianBlur(stroke * 0.6)).point(lambda v: v * 2 // 3))
    out.alpha_composite(drop, (stroke // 2, stroke))
    out.paste(Image.new("RGBA", (W, H), EDGE + (255,)), (0, 0), outline_mask)
    gold = _vertical((W, H), (255, 244, 160), (226, 136, 28))
    out.paste(gold, (0, 0), text_mask)
    # A bright line along the letters' upper half.
    shine = ImageChops.multiply(text_mask, Image.linear_gradient("L").rotate(180).resize((W, H))
                                .point(lambda v: 90 if v > 150 else 0))
    white = Image.new("RGBA", (W, H), (255, 255, 255, 0))
    white.putalpha(shine)
    out.alpha_composite(white)
    return out.resize((w, h), Image.LANCZOS)


def world_map(name, w, h):
    """The campaign's map: sea, three lands (the humans' green fields in the west, the orcs' red hills in the
    east, the undead's grey waste in the north), a dotted road joining them, drawn like an old chart."""
    W, H = w, h
    img = Image.new("RGBA", (W, H), (0, 0, 0, 255))
    img.paste(pictograms.vertical((W, H), (78, 142, 178), (46, 96, 140)), (0, 0))
    d = ImageDraw.Draw(img)
    lands = [((0.28, 0.58), (0.26, 0.3), (104, 164, 78)), ((0.72, 0.6), (0.24, 0.28), (176, 104, 70)),
             ((0.5, 0.22), (0.3, 0.16), (128, 124, 128))]
    for k, ((cx, cy), (rx, ry), colour) in enumerate(lands):
        points = []
        for i in range(48):
            a = 2 * math.pi * i / 48
            wobble = 1 + 0.12 * math.sin(a * 5 + k) + 0.07 * math.sin(a * 11 + 2 * k)
            points.append((W * (cx + rx * wobble * math.cos(a)), H * (cy + ry * wobble * math.sin(a))))
        d.polygon(points, fill=(232, 220, 180, 255))  # the shore
        inner = [(W * cx + (x - W * cx) * 0.93, H * cy + (y - H * cy) * 0.93) for x, y in points]
        d.polygon(inner, fill=colour + (255,))
        for j in range(9):  # hills, trees or crags by land
            hx = W * (cx + rx * 0.6 * math.cos(j * 2.4 + k))
            hy = H * (cy + ry * 0.5 * math.sin(j * 1.7 + k))
            s = min(W, H) * 0.03
            shade = tuple(max(0, v - 36) for v in colour)
            if k == 0:
                d.ellipse([hx - s, hy - s, hx + s, hy + s * 0.6], fill=shade + (255,))
            else:
                d.polygon([(hx - s * 1.3, hy + s), (hx + s * 1.3, hy + s), (hx, hy - s * 1.2)], fill=shade + (255,))
    road = [(0.2, 0.62), (0.3, 0.5), (0.38, 0.62), (0.5, 0.56), (0.62, 0.64), (0.72, 0.52), (0.8, 0.66),
            (0.6, 0.3), (0.46, 0.2), (0.36, 0.26)]
    for (x0, y0), (x1, y1) in zip(road, road[1:]):
        steps = int(math.hypot((x1 - x0) * W, (y1 - y0) * H) / 22)
        for s in range(steps):
            t = s / max(1, steps)
            x, y = W * (x0 + (x1 - x0) * t), H * (y0 + (y1 - y0) * t)
            d.ellipse([x - 5, y - 5, x + 5, y + 5], fill=(250, 236, 190, 255), outline=EDGE + (255,), width=2)
    for x, y in road:
        d.ellipse([W * x - 14, H * y - 14, W * x + 14, H * y + 14], fill=(214, 60, 48, 255), outline=EDGE + (255,),
                  width=4)
    # A compass rose and a frame.
    rose = pictograms.glyph("compass", int(min(W, H) * 0.16), (240, 226, 180), 3)
    img.alpha_composite(rose, (int(W * 0.86), int(H * 0.06)))
    d.rectangle([0, 0, W - 1, H - 1], outline=(120, 78, 40, 255), width=max(6, min(W, H) // 60))
    return img
