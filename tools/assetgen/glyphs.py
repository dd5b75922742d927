"""The glyph sheet ("MossbrandNumber.plist"): one frame per character that the
glyph label draws pixel text from, lettered with an outlined font from a
Debian package (League Spartan, fonts-league-spartan).

The label lays glyphs side by side by their frames' widths and scales every
glyph by the height of the first one, so each frame is exactly as wide as its
character's advance and all frames of a kind share one height. A letter's frame
serves both its cases (the label looks capitals up by their lower-case name),
so letters are drawn as capitals, which read right for either. Digits share one
width, so numbers line up in columns. "x.png" is the plain glyph, "xx.png" the
bordered one: white with a dark edge, for text over pictures.
"""
import os

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf"
PACKAGE = "fonts-league-spartan"
PLAIN_HEIGHT = 64
BORDERED_HEIGHT = 72
ABOVE, BELOW = 0.76, 0.24  # room above and below the baseline, in ems (parentheses reach 0.71 and 0.22)
TRACKING = 0.03            # extra room at each side of a glyph, in ems: capitals set a little apart read better
BORDER = (40, 30, 50, 255)
SS = 4                     # drawn at SS times the size, then scaled down

SPECIAL = {"slash": "/", "colon": ":", "dot": ".", "space": " "}
DIGITS = "0123456789"


def character(glyph):
    return SPECIAL.get(glyph, glyph)


def _font(height):
    if not os.path.exists(FONT):
        raise SystemExit("make_assets: the glyph font is missing; install the Debian package %s "
                         "(scripts/install-deps --assets)" % PACKAGE)
    return ImageFont.truetype(FONT, int(round(height * SS / (ABOVE + BELOW))))


def _advance(font, ch):
    if ch in DIGITS:
        return max(font.getlength(d) for d in DIGITS)
    if ch == " ":
        return font.getlength("N") * 0.45
    return font.getlength(ch.upper())


def _layout(glyph, bordered):
    """(frame width, frame height, font, the character's advance, stroke) at SS x, the width in frame pixels."""
    height = BORDERED_HEIGHT if bordered else PLAIN_HEIGHT
    font = _font(height)
    ch = character(glyph)
    em = font.size
    stroke = int(round(em * 0.07)) if bordered else 0
    advance = _advance(font, ch)
    width_ss = advance + 2 * em * TRACKING + stroke  # neighbours' edges may touch; their letters stay apart
    width = max(4, int(round(width_ss / SS)))
    return width, height, font, ch, advance, stroke


def frames(names):
    """(frame name, w, h) of every glyph of `names`, plain and (but for the space) bordered."""
    out = [("%s.png" % g,) + _layout(g, False)[:2] for g in names]
    out += [("%s%s.png" % (g, g),) + _layout(g, True)[:2] for g in names if g != "space"]
    return out


def draw(frame):
    """The picture of a glyph frame ("a.png" plain, "aa.png" bordered)."""
    base = frame[:-len(".png")]
    half = base[:len(base) // 2]
    bordered = len(base) % 2 == 0 and len(base) > 0 and half * 2 == base and (len(half) == 1 or half in SPECIAL)
    glyph = half if bordered else base
    w, h, font, ch, advance, stroke = _layout(glyph, bordered)
    W, H = w * SS, h * SS
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    if ch != " ":
        d = ImageDraw.Draw(img)
        shown = ch.upper()
        # Centred on the frame's own width (digits sit in the middle of their common width).
        x = (W - font.getlength(shown)) / 2
        baseline = H * ABOVE / (ABOVE + BELOW)
        if bordered:
            d.text((x, baseline), shown, font=font, anchor="ls", fill=(255, 255, 255, 255), stroke_width=stroke,
                   stroke_fill=BORDER)
        else:
            d.text((x, baseline), shown, font=font, anchor="ls", fill=(255, 255, 255, 255))
    return img.resize((w, h), Image.LANCZOS)
