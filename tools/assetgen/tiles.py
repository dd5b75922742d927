"""The tile set of the battle maps ("battleTiles.png": 20 columns of 50-pixel
tiles, gid 1 at the top left). What a gid shows follows what the game reads:
ground variants 1-24 (the stage layer), soil 1-140 (grass with tufts, flowers
and dirt), water 141-145, 151-155 and 161-163 (blocking soil), sand and rock
around them, 48 a rock wall, 49 and 50 trees, 138 a raised blocker, 171-200
cover (the canopy of "stage_cover" layers).
"""
import random

from PIL import Image, ImageDraw

TILE, COLUMNS, ROWS = 50, 20, 10
WATER = set(range(141, 146)) | set(range(151, 156)) | set(range(161, 164))
SAND = set(range(146, 151)) | set(range(156, 161)) | set(range(164, 171))
GRASS = (96, 150, 70)


def _speckle(d, rng, colour, count, size=2):
    for _ in range(count):
        x, y = rng.randrange(TILE), rng.randrange(TILE)
        d.rectangle([x, y, x + size - 1, y + size - 1], fill=colour)


def tile(gid):
    rng = random.Random(gid)
    img = Image.new("RGBA", (TILE, TILE), GRASS + (255,))
    d = ImageDraw.Draw(img)
    if gid in WATER:
        img.paste((62, 120, 190, 255), (0, 0, TILE, TILE))
        for _ in range(4):
            x, y = rng.randrange(4, 40), rng.randrange(4, 46)
            d.line([(x, y), (x + 8, y)], fill=(140, 190, 235, 255), width=1)
    elif gid in SAND:
        img.paste((214, 196, 140, 255), (0, 0, TILE, TILE))
        _speckle(d, rng, (190, 170, 120, 255), 18)
    elif gid == 48:
        img.paste((120, 115, 110, 255), (0, 0, TILE, TILE))
        d.polygon([(4, 46), (12, 10), (30, 4), (46, 18), (46, 46)], fill=(150, 145, 138, 255))
        d.line([(12, 10), (30, 4), (46, 18)], fill=(185, 180, 172, 255), width=2)
    elif gid in (49, 50):
        d.ellipse([6, 4, 44, 40], fill=(54, 120, 58, 255))
        d.rectangle([22, 36, 28, 48], fill=(120, 84, 48, 255))
    elif gid == 138:
        for x in (10, 22, 34):
            d.polygon([(x, 44), (x + 6, 44), (x + 3, 10)], fill=(170, 170, 180, 255))
    elif 171 <= gid <= 200:
        img = Image.new("RGBA", (TILE, TILE), (40, 90, 50, 200))
        d = ImageDraw.Draw(img)
        _speckle(d, rng, (60, 120, 60, 220), 30, 3)
    else:
        # Grass: the same base everywhere, so tiles meet without seams; variety in the marks.
        kind = 0 if gid in (1, 71) else gid % 7  # the plain soil of every map tile stays quiet
        _speckle(d, rng, (84, 136, 62, 255), 20)
        _speckle(d, rng, (110, 166, 80, 255), 14)
        if kind == 1:
            for _ in range(3):
                x, y = rng.randrange(4, 44), rng.randrange(8, 46)
                d.line([(x, y), (x - 2, y - 6)], fill=(70, 120, 50, 255), width=1)
                d.line([(x, y), (x + 2, y - 6)], fill=(70, 120, 50, 255), width=1)
        elif kind == 3:
            x, y = rng.randrange(8, 40), rng.randrange(8, 40)
            d.ellipse([x, y, x + 4, y + 4], fill=(240, 220, 90, 255))
            d.ellipse([x + 10, y + 6, x + 13, y + 9], fill=(240, 130, 160, 255))
        elif kind == 5:
            x, y = rng.randrange(6, 30), rng.randrange(6, 30)
            d.ellipse([x, y, x + 16, y + 10], fill=(140, 122, 84, 255))
    return img


def tile_set():
    sheet = Image.new("RGBA", (TILE * COLUMNS, TILE * ROWS), (0, 0, 0, 0))
    for gid in range(1, COLUMNS * ROWS + 1):
        i = gid - 1
        sheet.paste(tile(gid), ((i % COLUMNS) * TILE, (i // COLUMNS) * TILE))
    return sheet
