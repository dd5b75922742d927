"""Pictures of icon names: a pictogram of the Game Icons collection (CC BY 3.0,
credited in assets/CREDITS.md), rasterised from its SVG path, coloured with a
light-to-dark shade and a dark outline, and set on a plate (a round button, a
rounded badge, a tab, a card) at the size the widget shows it.

icon-table.tsv maps every icon name to its pictogram and colours (one row a
name, tab-separated; a line starting with '#' is a comment):

    name   kind   pictogram   colour   plate   [options]

- kind: what the name stands for (button, currency, tab, lock, chest, portrait,
  skill, event item, item, badge, mark); the pack test reads it too.
- pictogram: a Game Icons name ("two-coins"); "+" joins a second one drawn
  small at the lower right ("chest+padlock").
- colour: the pictogram's colour, "#rrggbb".
- plate: "none" (the bare pictogram), "round:#rrggbb" (a round button),
  "badge:#rrggbb" (a rounded square), "tab:#rrggbb" (a tab, rounded on top),
  "card:#rrggbb" (a framed card, for portraits and banners).
- options, comma-separated: "size=WxH" (the picture's own size, where no layout
  gives one), "off" (struck through), "text=3x" (a caption over the lower part),
  "dim" (greyed, a locked or hidden state), "flip" (mirrored), "turn=DEGREES"
  (turned counter-clockwise).

The icons come from the npm package @iconify-json/game-icons, installed for the
generator only (npm ci in tools/assetgen; node_modules is not committed).
"""
import io
import json
import os
import re

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "icon-table.tsv")
PACKAGE = os.path.join(HERE, "node_modules", "@iconify-json", "game-icons")
OUTLINE = (28, 22, 34)
CAPTION_FONT = "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-ExtraBold.otf"

_icons = None
_table = None


class Entry:
    def __init__(self, name, kind, pictogram, colour, plate, options):
        self.name, self.kind, self.colour = name, kind, colour
        self.pictograms = pictogram.split("+")
        self.plate, self.plate_colour = (plate.split(":") + [None])[:2]
        self.plate_colour = hex_colour(self.plate_colour) if self.plate_colour else None
        self.options = {}
        for option in filter(None, options.split(",")):
            key, _, value = option.partition("=")
            self.options[key.strip()] = value.strip() or True

    def size(self):
        value = self.options.get("size")
        if not value:
            return None
        w, h = value.split("x")
        return int(w), int(h)


def hex_colour(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def table():
    """{name: Entry} from icon-table.tsv."""
    global _table
    if _table is None:
        _table = {}
        with open(TABLE, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                if not line.strip() or line.lstrip().startswith("#"):
                    continue
                cells = [c.strip() for c in re.split(r"\t+", line.strip())]
                if len(cells) < 5:
                    raise SystemExit("make_assets: icon-table.tsv:%d needs name, kind, pictogram, colour and plate"
                                     % number)
                name, kind, pictogram, colour, plate = cells[:5]
                if name in _table:
                    raise SystemExit("make_assets: icon-table.tsv:%d: %s is listed twice" % (number, name))
                _table[name] = Entry(name, kind, pictogram, hex_colour(colour), plate,
                                     cells[5] if len(cells) > 5 else "")
    return _table


def icons():
    global _icons
    if _icons is None:
        path = os.path.join(PACKAGE, "icons.json")
        if not os.path.exists(path):
            raise SystemExit("make_assets: the pictograms are missing; run `npm ci` in tools/assetgen "
                             "(it installs @iconify-json/game-icons for the generator)")
        with open(path, encoding="utf-8") as f:
            _icons = json.load(f)
    return _icons


def check_table():
    """Every pictogram of the table exists in the collection (a typo stops the generator, naming the row)."""
    collection = icons()["icons"]
    unknown = sorted("%s (%s)" % (p, e.name) for e in table().values() for p in e.pictograms
                     if p != "-" and p not in collection)
    if unknown:
        raise SystemExit("make_assets: icon-table.tsv names pictograms the collection lacks: " + ", ".join(unknown))


def mask(pictogram, size):
    """The pictogram's coverage as an L image of size x size (its 512-unit box scaled to fit)."""
    import cairosvg  # Debian's python3-cairosvg, needed by the generator only

    data = icons()
    body = data["icons"][pictogram]["body"].replace("currentColor", "#fff")
    box = data.get("width", 512)
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %d %d" width="%d" height="%d">%s</svg>'
           % (box, box, size, size, body))
    png = cairosvg.svg2png(bytestring=svg.encode("utf-8"), output_width=size, output_height=size)
    return Image.open(io.BytesIO(png)).convert("RGBA").getchannel("A")


def _lighter(c, f):
    return tuple(min(255, int(round(v + (255 - v) * f))) for v in c)


def _darker(c, f):
    return tuple(max(0, int(round(v * (1 - f)))) for v in c)


def vertical(size, top, bottom):
    """An RGB gradient of `size` from `top` to `bottom`."""
    w, h = size
    column = Image.new("RGB", (1, h))
    for y in range(h):
        t = y / max(1, h - 1)
        column.putpixel((0, y), tuple(int(round(a + (b - a) * t)) for a, b in zip(top, bottom)))
    return column.resize((w, h))


def grow(alpha, radius):
    """`alpha` grown by `radius` pixels (a round pen)."""
    if radius <= 0:
        return alpha
    return alpha.filter(ImageFilter.MaxFilter(2 * int(radius) + 1))


def glyph(pictogram, size, colour, outline_px):
    """A coloured, outlined pictogram on a transparent square of `size`."""
    inner = size - 2 * outline_px - 2
    m = Image.new("L", (size, size), 0)
    m.paste(mask(pictogram, inner), (outline_px + 1, outline_px + 1))
    body = vertical((size, size), _lighter(colour, 0.35), _darker(colour, 0.22))
    out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    if outline_px:
        ring = Image.new("RGBA", (size, size), OUTLINE + (255,))
        ring.putalpha(grow(m, outline_px).filter(ImageFilter.GaussianBlur(0.6)))
        out.alpha_composite(ring)
    fill = body.convert("RGBA")
    fill.putalpha(m)
    out.alpha_composite(fill)
    return out


def _plate_shape(draw, kind, box, fill, radius):
    if kind == "round":
        draw.ellipse(box, fill=fill)
    elif kind == "tab":
        x0, y0, x1, y1 = box
        draw.rounded_rectangle(box, radius=radius, fill=fill)
        draw.rectangle([x0, (y0 + y1) / 2, x1, y1], fill=fill)
    else:
        draw.rounded_rectangle(box, radius=radius, fill=fill)


def plate(kind, w, h, colour):
    """A plate of w x h: dark edge, body shaded from light to dark, a light rim on top."""
    ss = 4
    W, H = w * ss, h * ss
    edge = max(2, min(w, h) // 28) * ss
    radius = min(W, H) * (0.22 if kind != "card" else 0.08)
    shape = Image.new("L", (W, H), 0)
    _plate_shape(ImageDraw.Draw(shape), kind, [0, 0, W - 1, H - 1], 255, radius)
    inner = Image.new("L", (W, H), 0)
    _plate_shape(ImageDraw.Draw(inner), kind, [edge, edge, W - 1 - edge, H - 1 - edge], 255, max(1, radius - edge))
    rim = Image.new("L", (W, H), 0)
    _plate_shape(ImageDraw.Draw(rim), kind, [edge * 2, edge * 2, W - 1 - edge * 2, H - 1 - edge * 2], 255,
                 max(1, radius - 2 * edge))
    out = Image.new("RGBA", (W, H), OUTLINE + (0,))
    out.putalpha(shape)
    light = Image.new("RGBA", (W, H), _lighter(colour, 0.45) + (255,))
    out.alpha_composite(Image.composite(light, Image.new("RGBA", (W, H), (0, 0, 0, 0)), inner))
    body = vertical((W, H), _lighter(colour, 0.12), _darker(colour, 0.25)).convert("RGBA")
    out.alpha_composite(Image.composite(body, Image.new("RGBA", (W, H), (0, 0, 0, 0)), rim))
    # A soft highlight over the upper part.
    gloss = Image.new("L", (W, H), 0)
    ImageDraw.Draw(gloss).ellipse([W * 0.12, -H * 0.35, W * 0.88, H * 0.42], fill=70)
    gloss = ImageChops.multiply(gloss, rim)
    white = Image.new("RGBA", (W, H), (255, 255, 255, 0))
    white.putalpha(gloss)
    out.alpha_composite(white)
    return out.resize((w, h), Image.LANCZOS)


def caption(img, text, colour=(255, 255, 255)):
    """A short caption ("3x") over the lower part of the picture, outlined for any background."""
    w, h = img.size
    d = ImageDraw.Draw(img)
    size = max(8, int(h * 0.34))
    try:
        f = ImageFont.truetype(CAPTION_FONT, size)
    except OSError:
        f = ImageFont.load_default()
    d.text((w / 2, h * 0.8), text, font=f, fill=colour + (255,), anchor="mm", stroke_width=max(1, size // 8),
           stroke_fill=OUTLINE + (255,))
    return img


def strike(img):
    w, h = img.size
    d = ImageDraw.Draw(img)
    width = max(3, min(w, h) // 10)
    d.line([(w * 0.18, h * 0.82), (w * 0.82, h * 0.18)], fill=OUTLINE + (255,), width=width + 4)
    d.line([(w * 0.18, h * 0.82), (w * 0.82, h * 0.18)], fill=(226, 60, 56, 255), width=width)
    return img


def greyed(img):
    r, g, b, a = img.split()
    grey = Image.merge("RGB", (r, g, b)).convert("L").point(lambda v: int(v * 0.8))
    return Image.merge("RGBA", (grey, grey, grey, a))


def draw(entry, w, h):
    """The picture of a table entry at w x h."""
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    side = min(w, h)
    if entry.plate != "none":
        img.alpha_composite(plate(entry.plate, w, h, entry.plate_colour))
        share = 0.64 if entry.plate == "round" else 0.7
    else:
        share = 1.0
    main = entry.pictograms[0]
    if main != "-":
        captioned = bool(entry.options.get("text"))
        size = max(8, int(side * share * (0.8 if captioned else 1)))
        outline = max(1, size // 24)
        pic = glyph(main, size, entry.colour, outline)
        if entry.options.get("flip"):
            pic = pic.transpose(Image.FLIP_LEFT_RIGHT)
        if entry.options.get("turn"):
            pic = pic.rotate(int(entry.options["turn"]), resample=Image.BICUBIC)
        top = (h - size) // 2 - (int(side * 0.1) if captioned else 0)
        img.alpha_composite(pic, ((w - size) // 2, max(0, top)))
    if len(entry.pictograms) > 1:
        size = max(8, int(side * 0.46))
        second = glyph(entry.pictograms[1], size, _second_colour(entry), max(1, size // 14))
        img.alpha_composite(second, (w - size - max(1, side // 20), h - size - max(1, side // 20)))
    if entry.options.get("text"):
        caption(img, entry.options["text"])
    if entry.options.get("off"):
        strike(img)
    if entry.options.get("dim"):
        img = greyed(img)
    return img


def _second_colour(entry):
    value = entry.options.get("second")
    return hex_colour(value) if value else (236, 236, 240)
