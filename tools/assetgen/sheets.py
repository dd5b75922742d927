"""Sprite sheets: frames grouped by family, one PNG atlas per family, and the
sheet plists that name them. A sheet's own texture (metadata) holds its first
family; every frame of another family carries its atlas in the frame's
"texture" key, so adding a name rewrites only its family's atlas.
"""
import io
import os
from xml.sax.saxutils import escape

from PIL import Image

PAD = 2          # transparent pixels around every frame, so filtering never bleeds
MAX_WIDTH = 1024


def write_if_changed(path, data):
    """Writes bytes only when they differ, so an unchanged pack leaves files alone."""
    if isinstance(data, str):
        data = data.encode("utf-8")
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    return True


# Families whose soft shades (panels stretched many times over, shaded icons) would show bands of a 256-colour
# palette: their atlases keep every colour.
EXACT_FAMILIES = ("ui", "icons")


def png_bytes(img, exact=False):
    """A small PNG: a palette image when 256 colours hold the picture, else quantised to 256 (or, `exact`, kept
    in full colour)."""
    if img.mode != "RGBA":
        img = img.convert("RGBA")
    if exact and img.getcolors(256) is None:
        buf = io.BytesIO()
        img.save(buf, "PNG", optimize=True)
        return buf.getvalue()
    if img.size == (1, 1) or img.getcolors(256) is not None:
        out = img.quantize(colors=256, method=Image.FASTOCTREE) if img.getcolors(256) else img
    else:
        out = img.quantize(colors=256, method=Image.FASTOCTREE, dither=Image.NONE)
    buf = io.BytesIO()
    out.save(buf, "PNG", optimize=True)
    return buf.getvalue()


def pack(sizes):
    """Shelf packing of {name: (w, h)}: tallest first, then by name. Returns ({name: (x, y)}, (W, H))."""
    order = sorted(sizes, key=lambda n: (-sizes[n][1], -sizes[n][0], n))
    total = sum((w + PAD) * (h + PAD) for w, h in sizes.values())
    widest = max(w for w, _ in sizes.values()) + PAD
    width = 64
    while width < MAX_WIDTH and (width * width < total or width < widest):
        width *= 2
    width = max(width, widest)
    x = y = row = 0
    spots = {}
    for name in order:
        w, h = sizes[name]
        if x + w + PAD > width:
            x, y, row = 0, y + row, 0
        spots[name] = (x + PAD // 2, y + PAD // 2)
        x += w + PAD
        row = max(row, h + PAD)
    return spots, (width, y + row)


class Sheet:
    """One plist: its file, its own texture and its frames by family."""

    def __init__(self, plist, main_family):
        self.plist, self.main_family = plist, main_family
        self.frames = {}  # name -> (family, (w, h), painter)

    def add(self, name, family, size, painter):
        self.frames.setdefault(name, (family, size, painter))

    def texture_of(self, family):
        stem = self.plist[:-len(".plist")]
        if family == self.main_family:
            return stem + ".png"
        if family.startswith(stem + "-"):
            family = family[len(stem) + 1:]
        return "%s-%s.png" % (stem, family)

    def write(self, folder):
        families = {}
        for name, (family, size, painter) in self.frames.items():
            families.setdefault(family, {})[name] = (size, painter)
        families.setdefault(self.main_family, {})
        placed = {}
        for family, members in sorted(families.items()):
            texture = self.texture_of(family)
            if not members:
                atlas = Image.new("RGBA", (4, 4), (0, 0, 0, 0))
                write_if_changed(os.path.join(folder, texture), png_bytes(atlas))
                continue
            spots, size = pack({n: s for n, (s, _) in members.items()})
            atlas = Image.new("RGBA", size, (0, 0, 0, 0))
            for name, ((w, h), painter) in sorted(members.items()):
                picture = painter()
                if picture.size != (w, h):
                    picture = picture.resize((w, h))
                atlas.alpha_composite(picture.convert("RGBA"), spots[name])
                placed[name] = (texture, spots[name], (w, h))
            write_if_changed(os.path.join(folder, texture), png_bytes(atlas, exact=family in EXACT_FAMILIES))
        main = self.texture_of(self.main_family)
        out = ['<?xml version="1.0" encoding="UTF-8"?>',
               '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
               '<plist version="1.0">', "<dict>", "  <key>frames</key>", "  <dict>"]
        for name in sorted(placed):
            texture, (x, y), (w, h) = placed[name]
            out += ["    <key>%s</key>" % escape(name), "    <dict>",
                    "      <key>frame</key><string>{{%d,%d},{%d,%d}}</string>" % (x, y, w, h),
                    "      <key>offset</key><string>{0,0}</string>",
                    "      <key>rotated</key><false/>",
                    "      <key>sourceSize</key><string>{%d,%d}</string>" % (w, h)]
            if texture != main:
                out.append("      <key>texture</key><string>%s</string>" % escape(texture))
            out.append("    </dict>")
        out += ["  </dict>", "  <key>metadata</key>", "  <dict>", "    <key>format</key><integer>2</integer>",
                "    <key>textureFileName</key><string>%s</string>" % escape(main), "  </dict>", "</dict>",
                "</plist>", ""]
        write_if_changed(os.path.join(folder, self.plist), "\n".join(out))
        return placed

    def textures(self):
        return sorted({self.texture_of(f) for f, _, _ in self.frames.values()} | {self.texture_of(self.main_family)})
