"""Drawing helpers: pictures are painted at SS times their size and scaled down, so
edges are smooth without any hand work. Colours are (r, g, b) or (r, g, b, a)."""
import hashlib
import math

from PIL import Image, ImageDraw

SS = 4  # supersampling factor


def rgba(c, a=255):
    return tuple(c) if len(c) == 4 else (c[0], c[1], c[2], a)


def shade(c, f):
    """Lighter (f > 1) or darker (f < 1) version of a colour, alpha kept."""
    out = [max(0, min(255, int(round(v * f if f <= 1 else v + (255 - v) * (f - 1))))) for v in c[:3]]
    return tuple(out) + tuple(c[3:])


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def name_hash(name, salt=""):
    return int(hashlib.sha1((salt + name).encode("utf-8")).hexdigest()[:8], 16)


def hue_colour(h, s=0.55, v=0.85):
    """HSV (0..1) to an RGB tuple."""
    i = int(h * 6) % 6
    f = h * 6 - int(h * 6)
    p, q, t = v * (1 - s), v * (1 - f * s), v * (1 - (1 - f) * s)
    r, g, b = [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i]
    return (int(r * 255), int(g * 255), int(b * 255))


class Canvas:
    """A picture of w x h pixels, drawn in its own pixel units (y down) at SS x."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.img = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.img)

    def _p(self, pts):
        return [(x * SS, y * SS) for x, y in pts]

    def _box(self, x0, y0, x1, y1):
        return [min(x0, x1) * SS, min(y0, y1) * SS, max(x0, x1) * SS - 1, max(y0, y1) * SS - 1]

    def _ow(self, width):
        return max(1, int(round(width * SS)))

    def rect(self, x0, y0, x1, y1, fill, outline=None, width=1.0, radius=0):
        box = self._box(x0, y0, x1, y1)
        if radius > 0:
            self.d.rounded_rectangle(box, radius=radius * SS, fill=rgba(fill) if fill else None,
                                     outline=rgba(outline) if outline else None, width=self._ow(width))
        else:
            self.d.rectangle(box, fill=rgba(fill) if fill else None, outline=rgba(outline) if outline else None,
                             width=self._ow(width))

    def ellipse(self, cx, cy, rx, ry, fill, outline=None, width=1.0):
        self.d.ellipse(self._box(cx - rx, cy - ry, cx + rx, cy + ry), fill=rgba(fill) if fill else None,
                       outline=rgba(outline) if outline else None, width=self._ow(width))

    def circle(self, cx, cy, r, fill, outline=None, width=1.0):
        self.ellipse(cx, cy, r, r, fill, outline, width)

    def poly(self, pts, fill, outline=None, width=1.0):
        self.d.polygon(self._p(pts), fill=rgba(fill) if fill else None)
        if outline:
            self.line(list(pts) + [pts[0]], outline, width)

    def line(self, pts, colour, width=1.0):
        self.d.line(self._p(pts), fill=rgba(colour), width=self._ow(width), joint="curve")
        r = width / 2
        if width >= 2:
            for x, y in (pts[0], pts[-1]):
                self.circle(x, y, r, colour)

    def arc(self, cx, cy, r, start, end, colour, width=1.0):
        self.d.arc(self._box(cx - r, cy - r, cx + r, cy + r), start, end, fill=rgba(colour), width=self._ow(width))

    def rotated_rect(self, cx, cy, length, thick, angle_deg, fill, outline=None):
        """A bar from (cx, cy) along angle (0 = right, 90 = down), `length` long."""
        a = math.radians(angle_deg)
        dx, dy = math.cos(a), math.sin(a)
        nx, ny = -dy * thick / 2, dx * thick / 2
        ex, ey = cx + dx * length, cy + dy * length
        pts = [(cx + nx, cy + ny), (ex + nx, ey + ny), (ex - nx, ey - ny), (cx - nx, cy - ny)]
        self.poly(pts, fill, outline, 1.0)
        return ex, ey

    def paste(self, other, x, y):
        self.img.alpha_composite(other.img, (int(x * SS), int(y * SS)))

    def image(self):
        return self.img.resize((self.w, self.h), Image.LANCZOS)


def outlined(img, colour=(24, 22, 30), alpha_threshold=40):
    """Adds a one-pixel dark outline around the opaque part of a picture."""
    alpha = img.getchannel("A")
    mask = alpha.point(lambda a: 255 if a > alpha_threshold else 0)
    grown = Image.new("L", img.size, 0)
    for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
        grown.paste(255, (0, 0), mask.transform(img.size, Image.AFFINE, (1, 0, -dx, 0, 1, -dy)))
    ring = Image.new("RGBA", img.size, rgba(colour))
    ring.putalpha(grown)
    ring.alpha_composite(img)
    return ring


def rotate_about(img, angle_deg, cx, cy):
    """Rotates a picture counter-clockwise about (cx, cy), keeping its size."""
    return img.rotate(angle_deg, resample=Image.BICUBIC, center=(cx, cy))
