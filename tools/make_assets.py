#!/usr/bin/env python3
"""Writes the asset pack: the language sheet, the eight battle tables, the
sprite sheets with their art, the animations, the hero figures, the tile set,
the sounds and the fonts, and the list of every name the game refers to.

Run it again after adding a name anywhere (a frame or image in Classes/ or a
layout, an animation, a sound, a font, a unit type, a map tile set):

    python3 tools/make_assets.py          (from the repository root; a few seconds)

Pictures are drawn by rule from names and sizes (tools/assetgen/looks.py: a
unit's frame from its type, state and frame; an icon from its name; a panel
from its nine-slice size), sounds synthesised by name (tools/assetgen/sounds.py),
fonts copied from Debian packages with their licences (tools/assetgen/fonts.py),
all deterministically, so an unchanged pack is rewritten byte for byte the
same. Needs python3-pil and the font packages of scripts/install-deps, and what
`scripts/install-deps --assets` adds (python3-cairosvg, fonts-league-spartan,
npm), then `npm ci` in tools/assetgen for the pictograms (icon-table.tsv names
them; assets/CREDITS.md credits them). The generated files are committed; the
build never runs this script, and neither the build nor a player needs npm.

    python3 tools/make_assets.py --check   runs it twice in a scratch copy of the
                                           sources and fails unless both runs write
                                           the same bytes (exit 77: its tools are
                                           missing, nothing was checked)
"""
import os
import sys
import time
from xml.sax.saxutils import escape

try:
    from PIL import Image  # noqa: F401  (Debian's python3-pil)
    import cairosvg  # noqa: F401  (Debian's python3-cairosvg, for the pictograms)
except ImportError:
    # A Python of its own (pyenv, a venv) may lack Debian's Pillow: run again with the system one.
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != "/usr/bin/python3" \
            and not os.environ.get("MOSSBRAND_ASSETS_REEXEC"):
        os.environ["MOSSBRAND_ASSETS_REEXEC"] = "1"
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    if "--check" in sys.argv:
        print("make_assets --check: skipped, Pillow or cairosvg is missing (scripts/install-deps --assets)")
        raise SystemExit(77)
    raise SystemExit("make_assets: Pillow or cairosvg is missing; install python3-pil and python3-cairosvg "
                     "(scripts/install-deps --assets)")

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from assetgen import pack  # noqa: E402
from assetgen import glyphs as glyph_sheet  # noqa: E402
from assetgen.sheets import write_if_changed  # noqa: E402
import army_layouts  # noqa: E402
import base_layouts  # noqa: E402
import raid_layouts  # noqa: E402
import editor_layouts  # noqa: E402
import event_layouts  # noqa: E402
import hud_layouts  # noqa: E402
import title_layouts  # noqa: E402
import lobby_layouts  # noqa: E402
import campaign_layouts  # noqa: E402
import item_layouts  # noqa: E402
import hero_layouts  # noqa: E402
import gift_layouts  # noqa: E402
import rewards_layouts  # noqa: E402
import role_layouts  # noqa: E402
import story_scripts  # noqa: E402
import stage_titles  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
FOLDERS = ["UI", "Language", "fonts", "res", "spine", "crossPromotion", "sounds", "useMapSetting", "Logo", "tilemap"]

# ---------------------------------------------------------------- language sheet
COLUMNS = ["english", "korean", "russian", "spanish", "french", "german", "turkish", "japanese", "pt"]

# key: (english, korean, french), or a row of its own {column: text}. A language's file in tools/language
# (see "translations" below) overrides these; a column with no text of either kind carries the English.
TEXTS = {
    "server select": ("Select Server", "서버 선택", "Choix du serveur"),
    "server tip": ("Choose the server nearest to you,\\nthen press OK.",
                   "가까운 서버를 선택하고,\\n확인을 누르세요.",
                   "Choisissez le serveur le plus proche,\\npuis appuyez sur OK."),
    "new user": ("New User", "새 사용자", "Nouvel utilisateur"),
    "existing user": ("Existing User", "기존 사용자", "Utilisateur existant"),
    "is new user": ("Are you a new user?", "새 사용자입니까?", "Êtes-vous un nouvel utilisateur ?"),
    "video not available": ("No video is available right now.", "지금은 볼 수 있는 영상이 없습니다.",
                            "Aucune vidéo disponible pour le moment."),
    "server fail try again": ("Server error, please try again.", "서버 오류, 다시 시도하세요.",
                              "Erreur du serveur, veuillez réessayer."),
    "network fail play offline": ("Network error, playing offline.", "네트워크 오류, 오프라인으로 플레이합니다.",
                                  "Erreur réseau, jeu hors ligne."),
    "failed to find match": ("Failed to find a match.", "상대를 찾지 못했습니다.", "Aucun adversaire trouvé."),
    "ErrorCode: %d|%s": ("Error code: %d|%s", "오류 코드: %d|%s", "Code d'erreur : %d|%s"),
    "not enough gold": ("Not enough gold", "골드가 부족합니다", "Pas assez d'or"),
    "not enough lumber": ("Not enough lumber", "목재가 부족합니다", "Pas assez de bois"),
    "not enough food": ("Not enough food", "식량이 부족합니다", "Pas assez de nourriture"),
    "normal": ("Normal", "보통", "Normal"),
    "hell": ("Hell", "지옥", "Enfer"),
    "easy": ("Easy", "쉬움", "Facile"),
    "hard": ("Hard", "어려움", "Difficile"),
    "ok": ("OK", "확인", "OK"),
    "cancel": ("Cancel", "취소", "Annuler"),
    "gold": ("Gold", "골드", "Or"),
    "lumber": ("Lumber", "목재", "Bois"),
    "gem": ("Gem", "보석", "Gemme"),
    "loading": ("Loading...", "불러오는 중...", "Chargement..."),
    "settings unreadable": ("Your saved game could not be read.\\nThis session will not be saved.",
                            "저장된 게임을 읽을 수 없습니다.\\n이번 게임은 저장되지 않습니다.",
                            "Votre partie n'a pas pu être lue.\\nCette session ne sera pas enregistrée."),
    "settings in use": ("Mossbrand is already running.\\nThis window will not save your game.",
                        "Mossbrand가 이미 실행 중입니다.\\n이 창에서는 게임이 저장되지 않습니다.",
                        "Mossbrand est déjà lancé.\\nCette fenêtre n'enregistrera pas votre partie."),
    "settings not saved": ("Your game could not be saved.\\nIt will keep trying.",
                           "게임을 저장할 수 없습니다.\\n계속 다시 시도합니다.",
                           "Votre partie n'a pas pu être enregistrée.\\nNouvel essai en cours."),
    # The map editor's menu and messages.
    "save": ("Save", "저장", "Enregistrer"),
    "load": ("Load", "불러오기", "Charger"),
    "play": ("Play", "플레이", "Jouer"),
    "upload": ("Upload", "업로드", "Publier"),
    "exit": ("Exit", "나가기", "Quitter"),
    "save before upload": ("Save the map in this slot before uploading it.", "업로드하기 전에 이 슬롯에 맵을 저장하세요.",
                           "Enregistrez la carte dans cet emplacement avant de la publier."),
    "map data error": ("Map data error", "맵 데이터 오류", "Erreur de données de la carte"),
}
TEXTS.update(hud_layouts.TEXTS)  # the battle HUD's rows
TEXTS.update(title_layouts.TEXTS)  # the title's rows
TEXTS.update(title_layouts.LANGUAGE_NAMES)  # the language names, in every column
TEXTS.update(editor_layouts.TEXTS)  # the map editor's and the map browser's rows
TEXTS.update(lobby_layouts.TEXTS)  # the multiplay lobby's rows
TEXTS.update(campaign_layouts.TEXTS)  # the campaign road's rows: stage titles and stories
TEXTS.update(item_layouts.TEXTS)  # the action game's item pages
TEXTS.update(role_layouts.TEXTS)  # the action game's role-playing pages
TEXTS.update(base_layouts.TEXTS)  # the home base's rows
# The side-scrolling game's remnants: the jewelry box's message.
TEXTS["jewel collected"] = ("Jewel collected!", "보석을 모았습니다!", "Joyau récupéré !")
TEXTS.update(stage_titles.TEXTS)  # the side-scrolling game's dialog prompt and stage titles
TEXTS.update(army_layouts.TEXTS)  # the army screens' rows
TEXTS.update(rewards_layouts.TEXTS)  # the daily loops' and the base tutorial's rows
for _key, _row in raid_layouts.TEXTS.items():  # the raids' rows; the sheet's own rows keep their texts
    TEXTS.setdefault(_key, _row)
TEXTS.update(story_scripts.TEXTS)  # the two story events' scripts and their prompt
for _key, _row in hero_layouts.TEXTS.items():  # the hero page's rows; rows already in the sheet keep their texts
    TEXTS.setdefault(_key, _row)
for _key, _row in gift_layouts.TEXTS.items():  # the post box's rows
    TEXTS.setdefault(_key, _row)
for _key, _row in event_layouts.TEXTS.items():  # the event popups' rows; rows already in the sheet keep their texts
    TEXTS.setdefault(_key, _row)

# ---------------------------------------------------------------- unit catalogue (names as the game keys rows)
SOLDIERS = ["worker", "swordman", "archer", "catapult", "helicopter", "orc axe", "orc spear", "goblin", "goblin bomb",
            "troll", "zombie orc axe", "zombie swordman", "wizard", "orc worker"]
BUILDINGS = ["airport", "barracks", "castle", "factory", "farm", "lumbermill", "mine", "watcher tower", "orc bunker",
             "orc hq", "temple", "orc barracks", "orc troll house", "barbecue"]
OTHERS = ["underground bunker", "trigger", "tree"]
# Name keys of the map editor's units (its own spellings), shown as unit names.
EDITOR_NAMES = {"workerAxe": "Worker", "lumberMill": "Lumber Mill", "watcherTower": "Watcher Tower",
                "orcAxe": "Orc Axe", "orcSpear": "Orc Spear", "bunker": "Orc Bunker", "hq": "Orc HQ",
                "zombieOrcAxe": "Zombie Orc Axe", "zombieSwordsman": "Zombie Swordsman"}
HEROES = ["hero orc", "hero goblin", "hero spearman", "hero lizardman", "hero archer", "hero werewolf", "hero monk",
          "hero fighter", "hero bear", "hero healer", "hero knight", "hero elf swordman", "hero assassin", "hero lion",
          "hero wizard", "hero tanker", "hero skeleton", "hero reaper", "hero ent", "hero salamander", "hero undine",
          "hero crazy werewolf", "hero crazy bear", "hero crazy lion", "hero lady werewolf", "hero lady lion",
          "hero lady bear", "hero santa", "hero rudolph", "hero santadog", "hero penguin", "hero catinboots",
          "hero mole", "hero toymouse", "hero savagearcher", "hero batmonster", "hero memeat", "hero parasite",
          "hero watermelon", "hero babymino", "hero mino", "hero kerberos", "hero lamia", "hero chunja", "hero golem"]

# Base statistics at level 1: hit points, attack, training seconds. Level n multiplies by 1 + 0.1 (n - 1), so
# level 0, the level every unit starts at, is nine tenths of level 1.
BASE = {
    "worker": (60, 3, 20), "swordman": (150, 10, 30), "archer": (90, 13, 30), "catapult": (400, 40, 90),
    "helicopter": (70, 10, 60), "orc axe": (180, 13, 35), "orc spear": (120, 18, 35), "goblin": (80, 8, 20),
    "goblin bomb": (80, 200, 45), "troll": (580, 25, 90), "zombie orc axe": (150, 12, 30),
    "zombie swordman": (120, 10, 30), "wizard": (40, 40, 60), "orc worker": (60, 3, 20),
    "airport": (2000, 5, 600), "barracks": (1400, 5, 300), "castle": (4000, 5, 1200), "factory": (1500, 5, 600),
    "farm": (700, 5, 120), "lumbermill": (1000, 5, 240), "mine": (50000, 5, 240), "watcher tower": (500, 15, 180),
    "orc bunker": (800, 18, 180), "orc hq": (2000, 18, 1200), "temple": (900, 5, 400),
    "orc barracks": (1200, 5, 300), "orc troll house": (1300, 5, 400), "barbecue": (400, 5, 120),
    "underground bunker": (60, 5, 60), "trigger": (60, 5, 60), "tree": (60, 5, 60),
}
for i, hero in enumerate(HEROES):
    BASE[hero] = (550 if hero == "hero orc" else 400 + 10 * (i % 12), 25 if hero == "hero orc" else 20 + i % 9, 600)

# The last level of each kind; every kind starts at level 0.
UNIT_LEVELS = 10
BUILDING_LEVELS = 19
HERO_LEVELS = 30
CASTLE_LEVELS = BUILDING_LEVELS


def last_level(name):
    if name.startswith("hero "):
        return HERO_LEVELS
    return BUILDING_LEVELS if name in BUILDINGS else UNIT_LEVELS


def csv_cell(text):
    text = str(text)
    return '"%s"' % text if "," in text else text


def write_sheet(path, rows):
    """rows: lists of cells; rows end with CR LF, the last one too."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="") as f:
        for row in rows:
            f.write(",".join(csv_cell(c) for c in row) + "\r\n")


# ---------------------------------------------------------------- translations
# tools/language/<column>.json: one object per language, key -> text, in the sheet's row order. Its list
# "_same_as_english" names the keys whose text in that language is the English on purpose (a cognate);
# same-in-every-language.txt names the rows meant to read the same in every column (names, markers).
LANGUAGE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "language")
SAME_AS_ENGLISH = "_same_as_english"
SAME_EVERYWHERE_FILE = "same-in-every-language.txt"
LINE_BREAK = "\\n"  # the sheet's line-break marker: a backslash and an n
# What the sheet cannot carry: the reader drops every double quote and reads a backquote as a comma.
SHEET_SUBSTITUTES = {'"': "\u201d", "`": "\u2019", "\r\n": LINE_BREAK, "\n": LINE_BREAK, "\r": LINE_BREAK}


def same_everywhere():
    path = os.path.join(LANGUAGE_DIR, SAME_EVERYWHERE_FILE)
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\r\n") for line in f if line.strip() and not line.startswith("#")]


def translations(column):
    """(texts, keys same as English) of a language's file, or None when it has none yet."""
    import json
    path = os.path.join(LANGUAGE_DIR, column + ".json")
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        table = json.load(f)
    same = table.pop(SAME_AS_ENGLISH, [])
    return {k: v for k, v in table.items() if isinstance(v, str)}, set(same)


def sheet_text(key, column, text):
    """The text as the sheet can carry it; a character the reader would lose is replaced, with a warning."""
    for bad, good in SHEET_SUBSTITUTES.items():
        if bad in text:
            print("make_assets: %s of \"%s\" holds %r, which the language sheet cannot carry; written as %r"
                  % (column, key, bad, good))
            text = text.replace(bad, good)
    return text


def sheet_rows():
    """(key, {column: text}) of every row, in the sheet's order, before translations."""
    rows = []
    for key, texts in TEXTS.items():
        rows.append((key, texts if isinstance(texts, dict) else dict(zip(("english", "korean", "french"), texts))))
    # The unit names; a name some layout already has a row for keeps that row (a key read twice shows one text).
    names = [(name, name.replace("hero ", "").title()) for name in SOLDIERS + BUILDINGS + OTHERS + HEROES]
    for key, shown in names + list(EDITOR_NAMES.items()):
        if key not in TEXTS:
            rows.append((key, {"english": shown}))
    return rows


def language_sheet():
    rows = sheet_rows()
    keys = [key for key, _ in rows]
    everywhere = set(same_everywhere())
    for key in sorted(everywhere - set(keys)):
        print("make_assets: %s names \"%s\", which is no row of the sheet" % (SAME_EVERYWHERE_FILE, key))
    files = {}
    for column in COLUMNS[1:]:
        files[column] = translations(column)
        if files[column] is None:
            print("make_assets: no tools/language/%s.json yet; the %s column keeps its older texts" % (column, column))
            continue
        texts, same = files[column]
        for key in [k for k in list(texts) + sorted(same) if k not in keys]:
            print("make_assets: tools/language/%s.json has \"%s\", which is no row of the sheet" % (column, key))
        for key in keys:
            if key not in texts and key not in same and key not in everywhere:
                print("make_assets: tools/language/%s.json lacks \"%s\"" % (column, key))
    out = [["key"] + COLUMNS]
    for key, by_column in rows:
        english = by_column["english"]
        cells = [english]
        for column in COLUMNS[1:]:
            text = by_column.get(column, english)
            if files[column] is not None and key not in everywhere:
                texts, same = files[column]
                text = english if key in same else texts.get(key, text)
            if key in everywhere:
                text = english
            cells.append(text)
        out.append([key] + [sheet_text(key, column, text) for column, text in zip(COLUMNS, cells)])
    path = os.path.join(ROOT, "Language", "Mossbrand Language Sheet - language.csv")
    write_sheet(path, out)
    with open(path, encoding="utf-8", newline="") as f:
        read = read_sheet(f.read())
    for row in out[1:]:
        if read.get(row[0]) != dict(zip(COLUMNS, row[1:])):
            raise SystemExit("make_assets: the game would read the row \"%s\" of the language sheet otherwise: %r"
                             % (row[0], read.get(row[0])))


def read_sheet(text):
    """The sheet as the game reads it: key -> {column: text} (quotes removed, a quoted comma kept, backquotes
    read as commas), so that the writer can check itself."""
    plain, inside, opened = [], False, 0
    for c in text:
        if c != '"':
            plain.append(c)
            continue
        if inside:
            plain[opened:] = ["`" if x == "," else x for x in plain[opened:]]
        else:
            opened = len(plain)
        inside = not inside
    rows = "".join(plain).split("\r\n")
    header = rows[0].split(",")
    table = {}
    for row in rows[1:]:
        cells = row.split(",")
        table[cells[0]] = {header[j]: cells[j].replace("`", ",") for j in range(1, min(len(cells), len(header)))}
    return table


def level_value(base, level):
    return int(round(base * (1 + 0.1 * (level - 1))))


def battle_tables():
    folder = os.path.join(ROOT, "Language", "mossbrandLanguageSheet")
    units = SOLDIERS + BUILDINGS + OTHERS + HEROES

    def per_level(index, scale=1.0):
        rows = [["name"] + [str(l) for l in range(0, HERO_LEVELS + 1)]]
        for name in units:
            rows.append([name] + [str(level_value(BASE[name][index] * scale, l)) for l in range(0, last_level(name) + 1)])
        return rows

    write_sheet(os.path.join(folder, "unit_hp-Table 1.csv"), per_level(0))
    write_sheet(os.path.join(folder, "unit_att-Table 1.csv"), per_level(1))
    write_sheet(os.path.join(folder, "unit_complete_time-Table 1.csv"), per_level(2))

    # How many of each building a castle level allows.
    rows = [["level"] + BUILDINGS]
    for level in range(0, CASTLE_LEVELS + 1):
        rows.append([str(level)] + [str(1 if b in ("castle", "orc hq") else min(1 + level // 2, 6)) for b in BUILDINGS])
    write_sheet(os.path.join(folder, "building_count-Table 1.csv"), rows)

    # Price of the next building by how many the player already has.
    rows = [["count"] + BUILDINGS]
    for count in range(0, 7):
        rows.append([str(count)] + ["%d_%d" % (500 * (count + 1), 200 * (count + 1)) for _ in BUILDINGS])
    write_sheet(os.path.join(folder, "building_price-Table 1.csv"), rows)

    # Upgrade price by the current level (row 0: from level 0 to level 1), for units, buildings and heroes.
    rows = [["level"] + units]
    for level in range(0, HERO_LEVELS):
        reach = level + 1
        rows.append([str(level)] + ["%d_%d" % (300 * reach * reach, 100 * reach * reach) for _ in units])
    write_sheet(os.path.join(folder, "building_upgrade_price-Table 1.csv"), rows)

    # Storage caps (gold_lumber) by castle level.
    rows = [["level", "resources"]]
    for level in range(0, HERO_LEVELS + 1):
        rows.append([str(level), "%d_%d" % (50000 + 50000 * level, 40000 + 40000 * level)])
    write_sheet(os.path.join(folder, "castle_storage-Table 1.csv"), rows)

    # Production per hour _ storage of mines and lumber mills by their level; level 0 makes half of level 1.
    rows = [["level", "mine", "lumbermill"]]
    for level in range(0, BUILDING_LEVELS + 1):
        step = level if level else 0.5
        rows.append([str(level), "%d_%d" % (200 * step, 2000 * step), "%d_%d" % (150 * step, 1500 * step)])
    write_sheet(os.path.join(folder, "building_ability-Table 1.csv"), rows)


# ---------------------------------------------------------------- sprite sheets and animations
def animation_plist(path, animations):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', "<dict>", "  <key>animations</key>", "  <dict>"]
    for name, frames, delay in sorted(animations):
        out += ["    <key>%s</key>" % escape(name), "    <dict>", "      <key>frames</key>", "      <array>"]
        out += ["        <string>%s</string>" % escape(f) for f in frames]
        out += ["      </array>", "      <key>delay</key><real>%g</real>" % delay, "    </dict>"]
    out += ["  </dict>", "  <key>properties</key>", "  <dict>", "    <key>format</key><integer>2</integer>",
            "  </dict>", "</dict>", "</plist>", ""]
    write_if_changed(path, "\n".join(out))


# Effect animations the generator declares: name -> frame count ("smoke" plays smoke0.png .. smoke5.png).
# Animations the code names are found by tools/assetgen/scan.py; unit animations come from
# tools/assetgen/units.py (every type in UNITS, in every state).
EFFECTS = {"smoke": 6, "fire": 6, "laser": 4, "slash": 4, "explosion": 8, "heal": 6, "propeller": 2, "flag": 4,
           "bird": 4}

# Frames the generator declares besides those the code and layouts name.
UI_FRAMES = ["uiBox.png", "uiBoxPressed.png", "uiBoxSmallPressed.png", "uiBoxSmallBluePressed.png", "quorvelEyes.png", "quorvelMouth.png", "quorvelMouthEmpty.png",
             "shadow.png", "heart.png", "present.png", "arrow.png", "spear.png", "wing.png", "boulder.png"]
BUILDING_FRAMES = ["castle.png", "barracks.png", "farm.png", "factory.png", "airport.png", "mine.png", "mine0.png",
                   "mine1.png", "hq.png", "bunker.png", "barbecue.png", "alter.png", "axeport.png", "trigger.png",
                   "lumbermill.png", "tower.png", "temple.png", "trollHouse.png", "orcBarracks.png", "tree.png"]
# Page and effect pictures: the loading cover, the toast backdrop and the glow and storm streaks.
PAGE_FRAMES = ["whiteRect.png", "uiBoxSmall.png", "whiteBigCircle.png", "whiteCircle.png"]
PAGE_FRAMES += hud_layouts.FRAMES  # the battle HUD's buttons, icons and marks
PAGE_FRAMES += [f for f in item_layouts.FRAMES if f not in PAGE_FRAMES]  # the item pages' rope, icon frame and border, the B hint
PAGE_FRAMES += [f for f in base_layouts.FRAMES if f not in PAGE_FRAMES]  # the home base's
PAGE_FRAMES += [f for f in role_layouts.FRAMES if f not in PAGE_FRAMES]  # the role-playing pages', Peter
PAGE_FRAMES += [f for f in army_layouts.FRAMES if f not in PAGE_FRAMES]  # the army screens'
PAGE_FRAMES += [f for f in hero_layouts.FRAMES if f not in PAGE_FRAMES]  # the hero page's
PAGE_FRAMES += [f for f in rewards_layouts.FRAMES if f not in PAGE_FRAMES]  # the daily loops'
PAGE_FRAMES += [f for f in raid_layouts.FRAMES if f not in PAGE_FRAMES]  # the raids'
PAGE_FRAMES += [f for f in gift_layouts.FRAMES if f not in PAGE_FRAMES]  # the roulette's and the reward popups'
PAGE_FRAMES += [f for f in event_layouts.FRAMES if f not in PAGE_FRAMES]  # the event popups'
# The map editor's pictures: the unit frames of its brush, icon and stage tables, building decorations and
# gates, and the HUD's buttons and tool icons.
EDITOR_UNIT_FRAMES = ["workerAxeStand0.png", "catapult0.png", "helicopter0.png", "orcAxeStand0.png",
                      "orcSpearStand0.png", "goblinBombStand0.png", "zombieOrc0.png", "zombieHuman0.png",
                      "goblinAxeStand0.png", "tree3_0.png", "airportPropeller0.png", "redFlag0.png", "blueFlag0.png",
                      "blocker0.png", "blocker5.png"] + ["tree2_%d.png" % i for i in range(5)]
EDITOR_BUILDING_FRAMES = ["lumberMill.png", "watcherTower.png", "statueHouse.png", "undergroundBunker.png"]
EDITOR_UI_FRAMES = ["uiBoxSmallBlue.png", "pencil.png", "eraser.png", "handIcon.png"]
# Looping animations of the editor's birds: name, frames. (The flags' animations come with the
# frames the code pairs them with, found by tools/assetgen/scan.py.)
EDITOR_ANIMATIONS = [("bird%d" % i, ["bird%d.png" % ((i + k) % 4) for k in range(4)]) for i in range(3)]
# Image files (outside the sheets) the generator declares besides those the code and layouts name.
FILE_IMAGES = []
FILE_IMAGES += role_layouts.FILE_IMAGES  # the joystick's four-direction pad
FILE_IMAGES += rewards_layouts.FILE_IMAGES  # the base tutorial's icons
FILE_IMAGES += ["258_gray_rect.png"]  # the brand image's panel, loaded as "res/258_gray_rect.png"
FILE_IMAGES += [f for f in event_layouts.FILE_IMAGES if f not in FILE_IMAGES]  # the event popups' banners and icons
GLYPHS = list("abcdefghijklmnopqrstuvwxyz0123456789") + ["slash", "colon", "dot", "space", "'", "!", "?", "-", "+",
                                                        "%", ",", "(", ")", "x"]


def sprite_sheets():
    glyphs = glyph_sheet.frames(GLYPHS)
    declared = UI_FRAMES + BUILDING_FRAMES + PAGE_FRAMES + EDITOR_UNIT_FRAMES + EDITOR_BUILDING_FRAMES + EDITOR_UI_FRAMES
    page_skeletons = dict(lobby_layouts.SKELETONS, **rewards_layouts.SKELETONS)
    skeleton_skins = dict(SKELETONS, **{stem: [] for stem in page_skeletons})
    animations = pack.build(os.path.join(ROOT, ".."), declared, EFFECTS, FILE_IMAGES, glyphs, skeleton_skins,
                            EDITOR_ANIMATIONS + item_layouts.ANIMATIONS + role_layouts.ANIMATIONS +
                            hero_layouts.ANIMATIONS + story_scripts.ANIMATIONS)
    animation_plist(os.path.join(ROOT, "res", "animations.plist"), animations)


# Hero skeletons (file stem -> skins besides "default"), for the skeletal stand-in runtime.
SKELETONS = {"orc": [], "goblin": [], "spearMan": [], "lizard": [], "archer": [], "werewolf": ["werewolf", "crazy_werewolf"],
             "monk": [], "fighter": [], "bear": ["bear", "crazy_bear"], "healer": [], "knight": [], "elfSwordMan": [],
             "assassin": [], "lion": ["lion", "crazy_lion"], "wizard": [], "tanker": [], "skeleton": [],
             "necromancer": [], "ent": [], "salamander": [], "undine": [], "werewolfFemale": [], "femaleLion": [],
             "ladybear": [], "santa": [], "rudolph": [], "santadog": [], "penguin": [], "catinboots": [], "mole": [],
             "robotMouse": [], "savageArcher": [], "batmonster": [], "green_meat": [], "parasite": [],
             "watermelon": [], "minobaby": [], "mino": [], "kerberos": [], "lamia": [], "chunja": [], "golem": []}


HERO_MOVES = {"idle": 1.0, "run": 0.6, "attack": 0.5, "skill": 0.8, "dead": 1.2}


def skeletons():
    import json
    folder = os.path.join(ROOT, "spine")
    os.makedirs(folder, exist_ok=True)

    def write(stem, box, skins, moves):
        figure = {"box": box, "skins": ["default"] + skins, "defaultSkin": "default",
                  "animations": {name: {"duration": d} for name, d in moves.items()}}
        with open(os.path.join(folder, stem + ".json"), "w", encoding="utf-8") as f:
            json.dump(figure, f, indent=1)
            f.write("\n")

    for stem, skins in SKELETONS.items():
        write(stem, {"x": -60, "y": 0, "width": 120, "height": 180}, skins, HERO_MOVES)
    # Skeletons of the pages, with animations of their own (the lobby's emoticons).
    for stem, moves in lobby_layouts.SKELETONS.items():
        write(stem, {"x": -50, "y": -50, "width": 100, "height": 100}, [], moves)
    # The base's standing big worker.
    for stem, moves in rewards_layouts.SKELETONS.items():
        write(stem, {"x": -80, "y": 0, "width": 160, "height": 240}, [], moves)


def main():
    started = time.time()
    language_sheet()
    battle_tables()
    skeletons()
    hud_layouts.write(os.path.join(ROOT, "UI"))
    title_layouts.write(os.path.join(ROOT, "UI"))
    editor_layouts.write(os.path.join(ROOT, "UI"))
    story_scripts.write(os.path.join(ROOT, "UI"))
    lobby_layouts.write(os.path.join(ROOT, "UI"))
    campaign_layouts.write(os.path.join(ROOT, "UI"))
    item_layouts.write(os.path.join(ROOT, "UI"))
    role_layouts.write(os.path.join(ROOT, "UI"))
    base_layouts.write(os.path.join(ROOT, "UI"))
    army_layouts.write(os.path.join(ROOT, "UI"))
    hero_layouts.write(os.path.join(ROOT, "UI"))
    rewards_layouts.write(os.path.join(ROOT, "UI"))
    raid_layouts.write(os.path.join(ROOT, "UI"))
    gift_layouts.write(os.path.join(ROOT, "UI"))
    event_layouts.write(os.path.join(ROOT, "UI"))
    sprite_sheets()
    # Every search folder exists in the pack, even before it has content.
    for folder in FOLDERS:
        path = os.path.join(ROOT, folder)
        os.makedirs(path, exist_ok=True)
        keep = os.path.join(path, ".gitkeep")
        if [n for n in os.listdir(path) if n != ".gitkeep"]:
            if os.path.exists(keep):
                os.remove(keep)
        else:
            open(keep, "w").close()
    print("make_assets: pack written in %.1f s" % (time.time() - started))


def _digests(repo):
    """{path: sha1} of everything the generator writes: the pack and the lists in tools/assetgen."""
    import hashlib
    out = {}
    for top in ("assets", os.path.join("tools", "assetgen")):
        for base, dirs, files in os.walk(os.path.join(repo, top)):
            dirs[:] = sorted(d for d in dirs if d not in ("node_modules", "__pycache__"))
            for f in sorted(files):
                path = os.path.join(base, f)
                with open(path, "rb") as data:
                    out[os.path.relpath(path, repo)] = hashlib.sha1(data.read()).hexdigest()
    return out


def check():
    """Runs the generator twice in a scratch copy of the sources; fails unless both runs write the same bytes.
    Also says which files differ from the committed pack (a pack not re-generated after a change)."""
    import shutil
    import subprocess
    import tempfile
    from assetgen import glyphs, pictograms
    if not os.path.exists(os.path.join(pictograms.PACKAGE, "icons.json")) or not os.path.exists(glyphs.FONT):
        print("make_assets --check: skipped, the pictograms (npm ci in tools/assetgen) or the glyph font "
              "(scripts/install-deps --assets) is missing")
        return 77
    repo = os.path.abspath(os.path.join(ROOT, ".."))
    committed = _digests(repo)
    with tempfile.TemporaryDirectory(prefix="make_assets_check_") as scratch:
        for part in ("Classes", "assets", "tools"):
            shutil.copytree(os.path.join(repo, part), os.path.join(scratch, part), symlinks=True,
                            ignore=shutil.ignore_patterns("node_modules", "__pycache__"))
        os.symlink(os.path.join(os.path.dirname(pictograms.PACKAGE), ".."),
                   os.path.join(scratch, "tools", "assetgen", "node_modules"))
        runs = []
        for _ in range(2):
            subprocess.run([sys.executable, os.path.join(scratch, "tools", "make_assets.py")], check=True)
            runs.append(_digests(scratch))
    differ = sorted(p for p in set(runs[0]) | set(runs[1]) if runs[0].get(p) != runs[1].get(p))
    stale = sorted(p for p in set(runs[1]) | set(committed) if runs[1].get(p) != committed.get(p))
    if stale:
        print("make_assets --check: %d files differ from the checkout (re-run python3 tools/make_assets.py and "
              "commit them): %s" % (len(stale), ", ".join(stale[:20])))
    if differ:
        print("make_assets --check: FAILED, a second run changed %d files: %s" % (len(differ), ", ".join(differ)))
        return 1
    print("make_assets --check: two runs wrote the same %d files byte for byte" % len(runs[1]))
    return 0


if __name__ == "__main__":
    if "--check" in sys.argv:
        raise SystemExit(check())
    main()
