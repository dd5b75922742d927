#!/usr/bin/env python3
"""Writes the battle maps of the asset pack (assets/tilemap), the raid opponents of the local game
server (server/seed, bases on the lobby map) and the small
fixture maps of the world tests (tests/fixtures/world, raid_hud, battle_touch) and of the map
editor tests (tests/fixtures/editor).

Every map is an orthogonal TMX map of 50-pixel tiles with the layers the
stage builder reads: "stage" (ground), "soil", "deco" (48 wall, 50 tree) and
"unit" (placement codes). The generated files are committed; the build never
runs this script. Run it from the repository root:  python3 tools/make_maps.py
"""
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "assets", "tilemap")
FIXTURES = os.path.join(HERE, "..", "tests", "fixtures", "world")
EDITOR_FIXTURES = os.path.join(HERE, "..", "tests", "fixtures", "editor")
RAID_FIXTURES = os.path.join(HERE, "..", "tests", "fixtures", "raid_hud")
HOME_BASE_FIXTURES = os.path.join(HERE, "..", "tests", "fixtures", "home_base")
TOUCH_FIXTURES = os.path.join(HERE, "..", "tests", "fixtures", "battle_touch")
STORY_FIXTURES = os.path.join(HERE, "..", "tests", "fixtures", "story")
SEED = os.path.join(HERE, "..", "server", "seed")

TILE = 50
TILE_COUNT = 200  # one tile set covers every ground, soil, deco and placement gid

# Placement codes of the "unit" layer.
CASTLE, CASTLE_GUEST, ENEMY_CASTLE, ENEMY_CASTLE_PLAIN = 59, 64, 40, 99
WORKER, WORKER_GUEST = 8, 65
MINE, FARM, BARRACKS, LUMBER_MILL, TOWER = 57, 54, 58, 55, 60
ORC_HQ, ORC_HQ_WAVES_SMALL, ORC_HQ_WAVES_ZOMBIE = 70, 80, 46
ENEMY_BARRACKS, ENEMY_FARM, BUNKER = 98, 94, 69
ORC_AXE, ORC_AXE_AT_60, ORC_SPEAR, GOBLIN, TROLL = 19, 28, 20, 18, 16
ZOMBIE_SWORDMAN, ZOMBIE_ORC = 30, 29
SWORDMAN, ARCHER = 9, 10
BLOCKER, SUPPORT_POINT, CAMERA, HERO_POINT = 61, 62, 63, 130
NPC_HERO, NPC_ORC, NPC_UNDEAD = 5, 4, 14

WALL, TREE = 48, 50
SOIL_PLAIN, SOIL_WATER = 1, 141

# Footprints (w, h) of the building codes: the code's tile is the top-left tile.
FOOTPRINTS = {CASTLE: (4, 3), CASTLE_GUEST: (4, 3), ENEMY_CASTLE: (4, 3), ENEMY_CASTLE_PLAIN: (4, 3),
              MINE: (3, 3), FARM: (3, 2), BARRACKS: (3, 3), LUMBER_MILL: (3, 3), TOWER: (2, 2),
              ORC_HQ: (4, 3), ORC_HQ_WAVES_SMALL: (4, 3), ORC_HQ_WAVES_ZOMBIE: (4, 3), ENEMY_BARRACKS: (3, 3),
              ENEMY_FARM: (3, 2), BUNKER: (2, 2)}


class Map:
    def __init__(self, width, height, seed):
        self.w, self.h = width, height
        self.rng = random.Random(seed)
        self.stage = [1] * (width * height)
        self.soil = [SOIL_PLAIN] * (width * height)
        self.deco = [0] * (width * height)
        self.unit = [0] * (width * height)
        self.taken = set()  # tiles under a footprint or a code
        self.tile_count = TILE_COUNT

    def inside(self, x, y):
        return 0 <= x < self.w and 0 <= y < self.h

    def free(self, x, y):
        return self.inside(x, y) and (x, y) not in self.taken and self.deco[y * self.w + x] == 0

    def put(self, code, x, y):
        """A placement code at tile (x, y); buildings also claim their footprint."""
        w, h = FOOTPRINTS.get(code, (1, 1))
        cells = [(x + i, y + j) for i in range(w) for j in range(h)]
        for cx, cy in cells:
            assert self.free(cx, cy), "code %d at (%d, %d) overlaps at (%d, %d)" % (code, x, y, cx, cy)
        self.taken.update(cells)
        self.unit[y * self.w + x] = code

    def wall(self, x, y):
        if self.inside(x, y) and (x, y) not in self.taken:
            self.deco[y * self.w + x] = WALL

    def water(self, x0, y0, x1, y1):
        for x in range(x0, x1 + 1):
            for y in range(y0, y1 + 1):
                if self.inside(x, y) and (x, y) not in self.taken:
                    self.soil[y * self.w + x] = SOIL_WATER
                    self.taken.add((x, y))

    def forest(self, x0, y0, x1, y1, density=0.7):
        for x in range(x0, x1 + 1):
            for y in range(y0, y1 + 1):
                if self.free(x, y) and self.rng.random() < density:
                    self.deco[y * self.w + x] = TREE

    def layer(self, name, tiles, height=None):
        height = self.h if height is None else height
        rows = [",".join(str(t) for t in tiles[r * self.w:(r + 1) * self.w]) for r in range(height)]
        return (' <layer name="%s" width="%d" height="%d">\n  <data encoding="csv">\n%s\n  </data>\n </layer>\n'
                % (name, self.w, height, ",\n".join(rows)))

    def text(self, layer_sizes=None, extra_layers=()):
        """extra_layers: (name, tiles) written after the four the stage builder reads."""
        out = ['<?xml version="1.0" encoding="UTF-8"?>\n',
               '<map version="1.10" orientation="orthogonal" renderorder="right-down" width="%d" height="%d" '
               'tilewidth="%d" tileheight="%d" infinite="0">\n' % (self.w, self.h, TILE, TILE),
               ' <tileset firstgid="1" name="battle" tilewidth="%d" tileheight="%d" tilecount="%d" columns="20">\n'
               '  <image source="battleTiles.png" width="1000" height="500"/>\n </tileset>\n'
               % (TILE, TILE, self.tile_count)]
        for name, tiles in (("stage", self.stage), ("soil", self.soil), ("deco", self.deco), ("unit", self.unit)):
            out.append(self.layer(name, tiles))
        for name, tiles in extra_layers:
            out.append(self.layer(name, tiles))
        out.append("</map>\n")
        return "".join(out)


def write(folder, name, text):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
        f.write(text)


# ---------------------------------------------------------------- campaign and battle maps

def player_base(m, x, y, castle=CASTLE, extras=True):
    """Castle, start worker, gold mine, trees, hero and support points around tile (x, y)."""
    m.put(castle, x, y)
    # The first view: the castle and the start worker low on the left, clear of the clock and above the first
    # stage's talk box, and the mine up and to the right of them, left of the resource bar at the top right
    # (a view on the castle alone put the mine under that bar).
    m.put(CAMERA, x + 8, y + 2)
    m.put(WORKER, x + 4, y + 1)
    m.put(MINE, x + 6, y - 4)
    m.put(HERO_POINT, x, y + 4)
    m.put(HERO_POINT, x + 2, y + 5)
    m.put(HERO_POINT, x + 3, y + 4)
    # Six support points: the largest support pack brings six units.
    for i in range(6):
        m.put(SUPPORT_POINT, x + 5 + i % 3, y + 4 + i // 3)
    if extras:
        m.put(FARM, x - 2 if x >= 2 else x + 6, y + 6)
    m.forest(x - 3, y - 6, x + 3, y - 3)


def enemy_base(m, x, y, hq=ORC_HQ_WAVES_SMALL, units=(ORC_AXE, ORC_AXE_AT_60, ORC_SPEAR)):
    """An orc headquarters with a bunker, a barracks and a guard in front of it."""
    m.put(hq, x, y)
    m.put(BUNKER, x - 3, y + 1)
    m.put(ENEMY_BARRACKS, x, y + 4)
    for i, code in enumerate(units):
        m.put(code, x - 2 + i, y + 8)
    m.forest(x + 4, y - 3, min(m.w - 1, x + 8), y + 6, 0.5)


def campaign_stage(index):
    w, h = 40, 30
    m = Map(w, h, 1000 + index)
    player_base(m, 4, h - 8)
    if index == 0:
        # The tutorial's stage: the orcs keep to their base (no waves, no timed attack) while the
        # player learns to gather, build and train.
        enemy_base(m, w - 9, 3, hq=ORC_HQ, units=(ORC_AXE, ORC_AXE, ORC_SPEAR))
    else:
        enemy_base(m, w - 9, 3)
    m.water(17, 12, 20, 16)
    m.forest(10, 2, 16, 8)
    m.forest(24, 20, 30, h - 2)
    if index == 1:
        # An orc scouting party meets the castle's guard in the first seconds.
        m.put(SWORDMAN, 10, 24)
        m.put(SWORDMAN, 11, 25)
        m.put(ARCHER, 9, 25)
        m.put(ORC_AXE, 14, 23)
        m.put(ORC_AXE, 15, 24)
        m.put(ORC_SPEAR, 15, 25)
    if index >= 2:
        m.put(TROLL, w - 14, 12)
    if index >= 5:
        m.put(ENEMY_FARM, w - 15, 3)
    return m


def gated_stage():
    """Stage 3: zombie pens shut by walls; the scripted waves clear the gate tiles one after another."""
    w, h = 64, 64
    m = Map(w, h, 3003)
    player_base(m, 4, 52)
    enemy_base(m, 52, 3)
    # Five gates, each the wall of a pen full of zombies (the waves clear exactly these tiles).
    gates = [[(28, y) for y in range(12, 19)], [(x, 31) for x in range(13, 21)], [(41, y) for y in range(12, 19)],
             [(x, 39) for x in range(13, 21)], [(30, y) for y in range(57, 61)]]
    pens = [(22, 12, 27, 18), (13, 26, 20, 30), (42, 12, 47, 18), (13, 40, 20, 44), (31, 56, 36, 61)]
    for (x0, y0, x1, y1), gate in zip(pens, gates):
        gate_tiles = set(gate)
        for x in range(x0 - 1, x1 + 2):
            for y in range(y0 - 1, y1 + 2):
                edge = x in (x0 - 1, x1 + 1) or y in (y0 - 1, y1 + 1)
                if edge and (x, y) not in gate_tiles:
                    m.wall(x, y)
        for tx, ty in gate:
            m.wall(tx, ty)
        for i in range(4):
            code = ZOMBIE_SWORDMAN if i % 2 == 0 else ZOMBIE_ORC
            m.put(code, x0 + 1 + i, y0 + 1)
    m.forest(2, 2, 10, 20, 0.6)
    m.forest(50, 30, 62, 45, 0.6)
    return m


def intro_stage():
    """Event 0's story map: the hero and the orc with their villagers; the undead walks in from the
    south-east at line 15 (by 3 tiles left and up)."""
    m = Map(30, 20, 4000)
    m.put(CAMERA, 12, 10)
    m.put(NPC_HERO, 10, 10)
    m.put(NPC_ORC, 14, 10)
    m.put(NPC_UNDEAD, 19, 14)
    for x, y in ((7, 9), (8, 11), (6, 12)):
        m.put(SWORDMAN, x, y)
    for x, y in ((17, 9), (16, 12)):
        m.put(ORC_AXE, x, y)
    m.put(ORC_SPEAR, 18, 11)
    m.forest(22, 2, 28, 18, 0.5)
    m.forest(0, 0, 5, 19, 0.4)
    return m


def ending_stage():
    """Event 1's story map: the player's army in the north-east marches 12 tiles south-west at line
    0 (the view follows by 6), the undead ahead of it; the wizard's guards wait in the south-west."""
    m = Map(40, 30, 4100)
    m.put(CAMERA, 24, 10)
    m.put(NPC_HERO, 29, 4)
    for x, y in ((28, 3), (30, 5), (31, 3)):
        m.put(SWORDMAN, x, y)
    for x, y in ((27, 5), (28, 6), (30, 2)):
        m.put(ARCHER, x, y)
    m.put(NPC_UNDEAD, 33, 4)
    for i, (x, y) in enumerate(((12, 15), (13, 17), (14, 16), (12, 18), (15, 18), (13, 19), (11, 16))):
        m.put(ORC_AXE if i % 2 == 0 else ORC_SPEAR, x, y)
    return m


EDITOR_SIZE = 70  # the map editor's grid: its template is exactly this large


def editor_template(m, cover=None):
    """A map as the editor's template: also an empty "back" layer and a "stage_cover" layer."""
    cells = m.w * m.h
    cover_tiles = [0] * cells
    for x, y in cover or ():
        cover_tiles[y * m.w + x] = 1
    return m.text(extra_layers=(("back", [0] * cells), ("stage_cover", cover_tiles)))


def template_stage():
    """The empty map a user map is drawn onto, in the editor and in the battle: ground and soil only
    (objects or trees on it would appear twice in a played map)."""
    return editor_template(Map(EDITOR_SIZE, EDITOR_SIZE, 7000))


def arena():
    m = Map(30, 20, 5000)
    m.put(CAMERA, 15, 10)
    for i in range(6):
        m.put(HERO_POINT, 5, 4 + 2 * i)
    m.forest(0, 0, 29, 1, 0.8)
    m.forest(0, 18, 29, 19, 0.8)
    return m


def single_battle(index=0):
    """Local battle `index` (0 to 15): the computer's base grows with the index, a tower and an orc guard
    more every few stages, so the sixteen battles rise in strength."""
    w, h = 50, 40
    m = Map(w, h, 6000 + index)
    # The computer's base is placed for side 0; the local battle turns it into the enemy.
    m.put(CASTLE, 30, 8)
    m.put(BARRACKS, 36, 8)
    m.put(FARM, 30, 13)
    m.put(TOWER, 26, 9)
    m.put(WORKER, 34, 12)
    m.put(MINE, 40, 14)
    m.put(CAMERA, 10, 30)
    m.put(SUPPORT_POINT, 8, 30)
    towers = [(26, 13), (34, 15), (23, 6), (38, 18), (28, 17)]
    for x, y in towers[:index // 3]:
        m.put(TOWER, x, y)
    if index >= 4:
        m.put(ENEMY_BARRACKS, 36, 3)
    guards = [ORC_AXE, ORC_SPEAR, GOBLIN, ORC_AXE, TROLL, ORC_SPEAR, ORC_AXE, TROLL]
    for i, code in enumerate(guards[:index // 2]):
        m.put(code, 24 + i, 20 - (i % 2))
    m.forest(42, 2, 48, 10)
    m.forest(2, 2, 12, 12)
    m.water(20, 22 if index else 20, 25, 24)
    return m


def colosseum(index=0):
    """Colosseum stage `index` (0 to 7, one a UTC day in turn): the same race against an orc base, on
    grounds that differ by their water and the orcs' guard."""
    w, h = 40, 30
    m = Map(w, h, 8000 + index)
    player_base(m, 4, h - 8)
    guards = [(GOBLIN, ORC_AXE, TROLL), (ORC_AXE, ORC_SPEAR, GOBLIN), (TROLL, GOBLIN, ORC_SPEAR),
              (ORC_SPEAR, ORC_SPEAR, ORC_AXE), (GOBLIN, GOBLIN, TROLL), (ORC_AXE, TROLL, ORC_AXE),
              (ORC_SPEAR, GOBLIN, TROLL), (TROLL, ORC_AXE, TROLL)]
    enemy_base(m, w - 9, 3, hq=ORC_HQ, units=guards[index])
    pools = [(18, 10, 21, 18), (16, 12, 22, 15), (19, 8, 20, 20), (14, 14, 24, 16), (18, 6, 21, 11),
             (20, 14, 25, 19), (15, 9, 18, 19), (22, 11, 24, 17)]
    m.water(*pools[index])
    return m


def lobby():
    """The home base's ground, and the raid's: every building and tree of a base comes from its base string.
    32 x 30 tiles hold the starting base (castle near tile 14, 15 from the bottom left, trees in columns 5
    and 26); the view opens on the castle."""
    m = Map(32, 30, 9000)
    m.put(CAMERA, 14, 14)
    return m


def multiplay_stage():
    """Stage 7777, the two-player map: the host's castle and worker (59, 8) at the bottom left, the
    guest's (64, 65) at the top right, a gold mine and trees beside each, open ground between. No hero
    points: a deck hero would stand on one device only."""
    w, h = 50, 40
    m = Map(w, h, 7777)
    m.put(CASTLE, 5, h - 9)
    m.put(WORKER, 10, h - 8)
    m.put(MINE, 12, h - 14)
    m.forest(1, h - 16, 8, h - 12)
    m.forest(0, h - 5, 14, h - 1, 0.5)
    m.put(CASTLE_GUEST, w - 9, 6)
    m.put(WORKER_GUEST, w - 11, 7)
    m.put(MINE, w - 15, 11)
    m.forest(w - 9, 10, w - 2, 14)
    m.forest(w - 15, 0, w - 1, 3, 0.5)
    m.put(CAMERA, w // 2, h // 2)
    m.water(22, 17, 27, 22)
    m.forest(14, 2, 22, 10, 0.5)
    m.forest(28, h - 11, 36, h - 3, 0.5)
    return m


def scenic(seed):
    m = Map(40, 30, seed)
    m.put(CAMERA, 20, 15)
    m.forest(0, 0, 39, 29, 0.3)
    return m


# ---------------------------------------------------------------- raid opponents of the local game server

# Building types of a base string (type/level/x/y, tiles of the lobby map "battleLobby.tmx", 32 x 30).
B_CASTLE, B_MINE, B_TREE, B_FARM, B_BARRACKS, B_TOWER, B_LUMBER_MILL = 7, 11, 44, 9, 6, 12, 10
OPPONENT_NAMES = ["Mossy Hollow", "Fernwatch", "Bramble Keep", "Stonebrook", "Thornfield", "Oakenshade",
                  "Ironbark Hold", "Greywater Fort"]


def raid_opponent(i):
    """Opponent `i` of the seed: a base on the lobby map, a deck, heroes and stores; the later ones are
    richer, better built and have more trophies."""
    level = 1 + i // 2
    buildings = [(B_CASTLE, level, 16, 18), (B_MINE, level, 10, 18), (B_BARRACKS, level, 22, 18),
                 (B_FARM, level, 16, 22), (B_FARM, level, 20, 22)]
    if i >= 2:
        buildings.append((B_TOWER, level, 25, 15))
    if i >= 4:
        buildings.append((B_LUMBER_MILL, level, 23, 23))
    if i >= 6:
        buildings.append((B_TOWER, level, 12, 13))
    buildings += [(B_TREE, 1, 3, row) for row in range(5, 5 + 2 + i % 3)]
    base = "".join("%d/%d/%d/%d_" % b for b in buildings)
    soldiers = [1, 2, 1, 2, 3, 1, 2, 4]
    deck = "".join("%d/%d/%d/%d_" % (soldiers[k], level, 17 + k, 12) for k in range(2 + i // 2))
    heroes = ["47/%d_" % level, "47/%d_52/%d_" % (level, level)][i >= 4]
    fields = [("name", OPPONENT_NAMES[i]), ("trophy", 40 + 160 * i), ("gold", 800 + 700 * i),
              ("tree", 400 + 350 * i), ("buildings", base), ("deck", deck), ("hdck", heroes), ("heropos", "")]
    return "&".join("%s=%s" % (k, str(v).replace(" ", "+")) for k, v in fields)


def raid_opponents():
    lines = ["# Raid opponents of the local game server (tools/make_maps.py): one form body a line.",
             "# mossbrand-server --seed adds those its store lacks by name."]
    lines += [raid_opponent(i) for i in range(len(OPPONENT_NAMES))]
    write(SEED, "raid-opponents.txt", "\n".join(lines) + "\n")


def asset_maps():
    maps = {"stage%d.tmx" % i: campaign_stage(i) for i in range(12) if i != 3}
    maps["stage3.tmx"] = gated_stage()
    maps["stage0Intro.tmx"] = intro_stage()
    maps["stage12Intro.tmx"] = ending_stage()
    maps["heroesArena.tmx"] = arena()
    for i in range(16):
        maps["battleSingle%d.tmx" % i] = single_battle(i)
    for i in range(8):
        maps["colosseum%d.tmx" % i] = colosseum(i)
    maps["battleLobby.tmx"] = lobby()
    maps["stage7777.tmx"] = multiplay_stage()
    maps["title.tmx"] = scenic(9100)
    maps["springMountain.tmx"] = scenic(9200)
    for name, m in maps.items():
        write(ASSETS, name, m.text())
    write(ASSETS, "stage_70_templete.tmx", template_stage())


# ---------------------------------------------------------------- test fixtures

def fixture_stage():
    """20 x 20: one code of each family at known tiles."""
    m = Map(20, 20, 1)
    m.put(CASTLE, 2, 14)          # castle 4 x 3 from (2, 14)
    m.put(WORKER, 7, 15)          # start worker
    m.put(SWORDMAN, 8, 15)
    m.put(ORC_AXE, 15, 10)        # scattered enemy
    m.put(MINE, 12, 14)           # gold mine 3 x 3
    m.put(FARM, 7, 11)            # farm 3 x 2, food
    m.put(ORC_HQ_WAVES_SMALL, 14, 2)
    m.put(HERO_POINT, 3, 12)
    m.put(HERO_POINT, 4, 12)
    m.put(SUPPORT_POINT, 5, 12)
    m.put(CAMERA, 4, 18)
    for x in (0, 1, 2):
        m.put(BLOCKER, x, 0)
    m.unit[5 * 20 + 5] = 199      # a code no table knows
    m.deco[1 * 20 + 17] = TREE
    m.deco[2 * 20 + 18] = TREE
    m.soil[8 * 20 + 10] = SOIL_WATER
    return m


def fixture_lobby():
    m = Map(20, 20, 2)
    m.put(CASTLE, 2, 14)
    m.put(WORKER, 7, 15)
    m.put(ENEMY_CASTLE_PLAIN, 12, 2)
    m.put(HERO_POINT, 3, 12)
    return m


def fixture_intro():
    """A story intro: its orcs face the other way."""
    m = Map(20, 20, 7)
    m.put(NPC_HERO, 5, 10)
    m.put(NPC_ORC, 10, 10)
    m.put(ORC_AXE, 12, 10)
    m.put(SWORDMAN, 6, 12)
    return m


def fixture_story_intro():
    """Event 0's cast in small: the three actors, two villagers of each side and two trees."""
    m = Map(20, 20, 11)
    m.put(CAMERA, 10, 10)
    m.put(NPC_HERO, 8, 10)
    m.put(NPC_ORC, 12, 10)
    m.put(NPC_UNDEAD, 15, 13)
    for x, y in ((5, 9), (6, 12)):
        m.put(SWORDMAN, x, y)
    for x, y in ((14, 8), (16, 11)):
        m.put(ORC_AXE, x, y)
    m.deco[4 * 20 + 3] = TREE
    m.deco[15 * 20 + 17] = TREE
    return m


def fixture_story_ending():
    """Event 1's cast in small: the hero with a swordman and an archer, the undead, guards and a tree."""
    m = Map(40, 30, 12)
    m.put(CAMERA, 24, 10)
    m.put(NPC_HERO, 29, 4)
    m.put(SWORDMAN, 28, 3)
    m.put(ARCHER, 27, 5)
    m.put(NPC_UNDEAD, 33, 4)
    for x, y in ((12, 15), (13, 17), (14, 16)):
        m.put(ORC_AXE, x, y)
    m.deco[20 * 40 + 10] = TREE
    return m


def fixture_multiplay():
    """Both players' start castles and workers; each device keeps its own pair."""
    m = Map(20, 20, 6)
    m.put(CASTLE, 2, 14)
    m.put(WORKER, 7, 15)
    m.put(CASTLE_GUEST, 12, 2)
    m.put(WORKER_GUEST, 17, 5)
    m.put(CAMERA, 10, 10)
    return m


def fixture_maps():
    write(FIXTURES, "stage4.tmx", fixture_multiplay().text())
    write(STORY_FIXTURES, "stage0Intro.tmx", fixture_story_intro().text())
    write(STORY_FIXTURES, "stage12Intro.tmx", fixture_story_ending().text())
    # 25 x 15 tiles: the fog grid has a partial column and row beyond its whole cells.
    write(FIXTURES, "stage6.tmx", Map(25, 15, 8).text())
    for stage in (0, 5, 12):
        write(FIXTURES, "stage%dIntro.tmx" % stage, fixture_intro().text())
    write(FIXTURES, "stage0.tmx", fixture_stage().text())
    write(FIXTURES, "battleLobby.tmx", fixture_lobby().text())
    write(FIXTURES, "battleSingle0.tmx", fixture_lobby().text())
    write(FIXTURES, "stage_70_templete.tmx", Map(20, 20, 3).text())
    # Refused maps: larger than the path grid, and a layer of another size than the map.
    write(FIXTURES, "stage1.tmx", Map(101, 20, 4).text())
    bad = Map(20, 20, 5)
    write(FIXTURES, "stage2.tmx", bad.text().replace(bad.layer("deco", bad.deco), bad.layer("deco", bad.deco, 19)))


# Objects of the editor template's "unit" layer, one of each family (gid, tile).
EDITOR_FIXTURE_CODES = [
    (9, 1, 1),      # swordman, a smaller sight
    (84, 2, 1),     # troll, own side drawn as allied
    (65, 3, 1),     # worker waiting to join
    (28, 4, 1),     # orc axe off the tile centre, attacking after 60 s
    (30, 5, 1),     # zombie swordsman
    (5, 6, 1),      # the story hero
    (4, 7, 1),      # the story orc
    (7, 8, 1),      # helicopter
    (54, 1, 3),     # farm 3 x 2: food, smoke
    (70, 5, 3),     # orc hq 4 x 3 with its red flag
    (40, 10, 3),    # enemy castle 4 x 3 with its production
    (56, 15, 3),    # airport 3 x 3 with its propeller
    (57, 1, 7),     # gold mine 3 x 3, tag 0
    (89, 5, 7),     # own-side bunker 2 x 2
    (619, 8, 7),    # gate
    (629, 9, 7),    # trigger
    (106, 10, 7),   # nothing, only removed
    (199, 11, 7),   # a gid no table knows
    (63, 12, 12),   # camera start
]
EDITOR_FIXTURE_TREES = [(3, 12), (4, 12), (17, 17)]


def editor_fixture():
    """20 x 20: each family of the "unit" layer, trees to plant and a cover tile at (0, 0)."""
    m = Map(20, 20, 11)
    m.tile_count = 640  # the gate and trigger gids lie beyond the battle tiles
    for gid, x, y in EDITOR_FIXTURE_CODES:
        m.unit[y * m.w + x] = gid
    for x, y in EDITOR_FIXTURE_TREES:
        m.deco[y * m.w + x] = TREE
    m.soil[0] = 0  # a tile without soil keeps its gid
    return editor_template(m, cover=[(0, 0)])


def editor_fixture_maps():
    write(EDITOR_FIXTURES, "stage_70_templete.tmx", editor_fixture())
    # Refused templates: one layer missing, and larger than the editor's grid.
    write(os.path.join(EDITOR_FIXTURES, "no_back_layer"), "stage_70_templete.tmx", Map(20, 20, 12).text())
    write(os.path.join(EDITOR_FIXTURES, "too_large"), "stage_70_templete.tmx",
          editor_template(Map(EDITOR_SIZE + 1, 20, 13)))


def touch_fixture():
    """30 x 20 for the map-touch tests: the player's castle and lumbermill, a gold mine, a row of
    trees and open ground in view; one enemy far off in the top right corner."""
    m = Map(30, 20, 17)
    m.put(CASTLE, 2, 14)
    m.put(LUMBER_MILL, 7, 14)
    m.put(MINE, 14, 14)
    m.put(ORC_AXE, 28, 1)
    m.put(CAMERA, 12, 11)
    for x in range(20, 24):
        m.deco[4 * m.w + x] = TREE
    return m


def touch_fixture_maps():
    write(TOUCH_FIXTURES, "stage9.tmx", touch_fixture().text())


# ---------------------------------------------------------------- editor world fixtures

EDITOR_WORLD_FIXTURES = os.path.join(HERE, "..", "tests", "fixtures", "editor_world")
OWN_CASTLE, OWN_FARM = 59, 54
# Tiles of the editor world's template: a castle and a farm of the player, trees to plant (one under the cover).
EDITOR_WORLD_CODES = [(OWN_CASTLE, 2, 2), (OWN_FARM, 8, 2)]
EDITOR_WORLD_TREES = [(0, 0), (5, 10), (6, 10), (15, 15)]
# A frame sheet of fixed sizes, so depth orders and digit layouts can be reckoned in the tests:
# (name, width, height); digit d is 10 + 2 d wide.
EDITOR_WORLD_FRAMES = ([("%d.png" % d, 10 + 2 * d, 24) for d in range(10)]
                       + [("tree2_%d.png" % i, 40, 80) for i in range(5)]
                       + [("workerAxeStand0.png", 30, 50), ("swordmanStand0.png", 30, 60),
                          ("castle.png", 200, 150), ("farm.png", 150, 100)])


def png(width, height):
    """A plain opaque PNG of the size (only the size matters to the tests)."""
    import struct
    import zlib

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + b"\x80\x80\x80\xff" * width for _ in range(height))
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def frame_sheet(frames, texture, width):
    """A sheet plist of the frames laid out in rows of `width` points; returns (plist text, texture height)."""
    x = y = row = 0
    entries = []
    for name, w, h in frames:
        if x + w > width:
            x, y, row = 0, y + row + 1, 0
        entries.append('    <key>%s</key>\n    <dict>\n'
                       '      <key>frame</key><string>{{%d,%d},{%d,%d}}</string>\n'
                       '      <key>offset</key><string>{0,0}</string>\n'
                       '      <key>rotated</key><false/>\n'
                       '      <key>sourceSize</key><string>{%d,%d}</string>\n    </dict>\n' % (name, x, y, w, h, w, h))
        x += w + 1
        row = max(row, h)
    height = y + row + 1
    text = ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n  <key>frames</key>\n  <dict>\n'
            + "".join(entries) + '  </dict>\n  <key>metadata</key>\n  <dict>\n    <key>format</key><integer>2</integer>\n'
            '    <key>textureFileName</key><string>%s</string>\n  </dict>\n</dict>\n</plist>\n' % texture)
    return text, height


def editor_world_template(cover=True, deco=True):
    m = Map(20, 20, 41)
    for gid, x, y in EDITOR_WORLD_CODES:
        m.unit[y * m.w + x] = gid
    for x, y in EDITOR_WORLD_TREES:
        m.deco[y * m.w + x] = TREE
    cells = m.w * m.h
    cover_tiles = [0] * cells
    cover_tiles[0] = cover_tiles[3] = 1  # tile (0, 0) makes it see-through; (3, 0) shows the opacity
    text = m.text(extra_layers=(("back", [0] * cells),) + ((("stage_cover", cover_tiles),) if cover else ()))
    if not deco:
        text = text.replace(m.layer("deco", m.deco), "")
    return text


# The bodies' template: a tree (49) and an occupied tile (48) on row 15, high-way tiles on "stage_high" at
# row 12, and a "water" layer (the tests tag it 1000) over tiles 12..15 x 2..5.
EDITOR_BODY_TREE, EDITOR_BODY_OCCUPIED = (4, 15), (10, 15)
EDITOR_BODY_HIGH_WAYS = [(x, 12) for x in range(2, 8)]
EDITOR_BODY_WATER = [(x, y) for x in range(12, 16) for y in range(2, 6)]


def editor_body_template():
    m = Map(20, 20, 42)
    cells = m.w * m.h
    (tx, ty), (ox, oy) = EDITOR_BODY_TREE, EDITOR_BODY_OCCUPIED
    m.deco[ty * m.w + tx] = 49
    m.deco[oy * m.w + ox] = 48
    high = [0] * cells
    for x, y in EDITOR_BODY_HIGH_WAYS:
        high[y * m.w + x] = 21
    water = [0] * cells
    for x, y in EDITOR_BODY_WATER:
        water[y * m.w + x] = 1
    return m.text(extra_layers=(("back", [0] * cells), ("stage_high", high), ("water", water)))


def editor_world_fixtures():
    write(EDITOR_WORLD_FIXTURES, "stage_70_templete.tmx", editor_world_template())
    write(os.path.join(EDITOR_WORLD_FIXTURES, "no_cover"), "stage_70_templete.tmx", editor_world_template(cover=False))
    write(os.path.join(EDITOR_WORLD_FIXTURES, "no_deco"), "stage_70_templete.tmx", editor_world_template(deco=False))
    write(os.path.join(EDITOR_WORLD_FIXTURES, "bodies"), "stage_70_templete.tmx", editor_body_template())
    sheet, height = frame_sheet(EDITOR_WORLD_FRAMES, "editorWorldFrames.png", 512)
    write(EDITOR_WORLD_FIXTURES, "editorWorldFrames.plist", sheet)
    with open(os.path.join(EDITOR_WORLD_FIXTURES, "editorWorldFrames.png"), "wb") as f:
        f.write(png(512, height))


ITEM_PAGE_FIXTURES = os.path.join(os.path.dirname(EDITOR_WORLD_FIXTURES), "item_pages")
# Item pictures of known sizes: one that fits the icon, a wide one and a large one; the stones.
ITEM_PAGE_FRAMES = ([("itemSmall.png", 40, 40), ("itemWide.png", 120, 30), ("itemLarge.png", 80, 80)]
                    + [("%sIcon.png" % s, 30, 30) for s in ["wood", "stone", "iron", "copper", "gold", "crystal",
                                                             "diamond"]])


def item_page_fixtures():
    """The frame sheet of the item page tests (tests/fixtures/item_pages)."""
    os.makedirs(ITEM_PAGE_FIXTURES, exist_ok=True)
    sheet, height = frame_sheet(ITEM_PAGE_FRAMES, "itemFrames.png", 256)
    write(ITEM_PAGE_FIXTURES, "itemFrames.plist", sheet)
    with open(os.path.join(ITEM_PAGE_FIXTURES, "itemFrames.png"), "wb") as f:
        f.write(png(256, height))


def raid_fixture_maps():
    """Open ground for the raid tests: the opponent's base comes from its texts, not from the map."""
    write(RAID_FIXTURES, "battleLobby.tmx", Map(30, 30, 15).text())
    write(RAID_FIXTURES, "battleSingle3.tmx", Map(20, 20, 16).text())


def home_base_fixture_maps():
    """The home base's ground as the asset pack has it (32 x 30), without the camera code: every object of
    a base comes from its base string."""
    write(HOME_BASE_FIXTURES, "battleLobby.tmx", Map(32, 30, 17).text())


if __name__ == "__main__":
    home_base_fixture_maps()
    asset_maps()
    raid_opponents()
    fixture_maps()
    editor_fixture_maps()
    editor_world_fixtures()
    raid_fixture_maps()
    item_page_fixtures()
    touch_fixture_maps()
