#!/usr/bin/env python3
"""Writes the first content of the asset pack: the language sheet, the eight
battle tables and the placeholder sprite sheets and animations.

The generated files are committed; the build never runs this script.
Run it from the repository root:  python3 tools/make_assets.py
"""
import os
from xml.sax.saxutils import escape

import hud_layouts

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
FOLDERS = ["UI", "Language", "fonts", "res", "spine", "crossPromotion", "sounds", "useMapSetting", "Logo", "tilemap"]

# ---------------------------------------------------------------- language sheet
COLUMNS = ["english", "korean", "russian", "spanish", "french", "german", "turkish", "japanese", "pt"]

# key: (english, korean, french). Other columns carry the English text until translated.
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
    # title screen and main menu
    "map editor": ("Map Editor", "맵 에디터", "Éditeur"),
    "use map": ("User Maps", "유저 맵", "Cartes"),
    "hero": ("Heroes", "영웅", "Héros"),
    "multiplay": ("Multiplay", "멀티플레이", "Multijoueur"),
    "battle": ("Battle", "전투", "Bataille"),
    "unlock condition": ("Opens once you clear stage", "다음 스테이지를 깨면 열립니다", "S'ouvre après l'étape"),
    "stage title 0_3": ("The Goblin Camp", "고블린 캠프", "Le camp gobelin"),
    "beta alert": ("Beta: this mode is still being tested.", "베타: 아직 시험 중인 모드입니다.",
                   "Bêta : ce mode est encore en test."),
    "coming soon": ("Coming soon!", "곧 만나요!", "Bientôt disponible !"),
    "exit game": ("Leave the game?", "게임을 종료할까요?", "Quitter le jeu ?"),
    # server notices of the title's poll
    "update required": ("A new version is out.\\nPlease update the game.", "새 버전이 나왔습니다.\\n게임을 업데이트하세요.",
                        "Une nouvelle version est sortie.\\nMettez le jeu à jour."),
    "server maintenance description format": ("The server is under maintenance.\\nPlease come back in %d minutes.",
                                              "서버 점검 중입니다.\\n%d분 후에 다시 오세요.",
                                              "Le serveur est en maintenance.\\nRevenez dans %d minutes."),
    "restore complete": ("Your data has been restored.", "데이터를 복원했습니다.", "Vos données ont été restaurées."),
    "ticket received": ("You received a ticket!", "티켓을 받았습니다!", "Vous avez reçu un ticket !"),
    "banned description": ("This account has been blocked.", "이 계정은 차단되었습니다.", "Ce compte a été bloqué."),
    # account registration
    "name": ("Name", "이름", "Nom"),
    "password": ("Password", "비밀번호", "Mot de passe"),
    "confirm password": ("Confirm", "비밀번호 확인", "Confirmer"),
    "input name": ("Enter your name.", "이름을 입력하세요.", "Entrez votre nom."),
    "change name alert": ("Changing it later costs 100 gems.", "나중에 바꾸려면 보석 100개가 듭니다.",
                          "Le changer plus tard coûte 100 gemmes."),
    "random": ("Random", "무작위", "Au hasard"),
    "Apple ID": ("Apple ID", "Apple ID", "Apple ID"),
    "do not use special character": ("Do not use these characters", "다음 문자는 쓸 수 없습니다",
                                     "N'utilisez pas ces caractères"),
    "same name exist": ("That name is taken.", "이미 있는 이름입니다.", "Ce nom est déjà pris."),
    "network retry": ("Network error, please try again.", "네트워크 오류, 다시 시도하세요.", "Erreur réseau, réessayez."),
}
TEXTS.update(hud_layouts.TEXTS)  # the battle HUD's rows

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

# Base statistics at level 1: hit points, attack, training seconds. Level n multiplies by 1 + 0.1 (n - 1).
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

UNIT_LEVELS = 10
HERO_LEVELS = 30
CASTLE_LEVELS = 10


def csv_cell(text):
    text = str(text)
    return '"%s"' % text if "," in text else text


def write_sheet(path, rows):
    """rows: lists of cells; rows end with CR LF, the last one too."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="") as f:
        for row in rows:
            f.write(",".join(csv_cell(c) for c in row) + "\r\n")


def language_sheet():
    rows = [["key"] + COLUMNS]
    for key, (en, ko, fr) in TEXTS.items():
        by_column = {"english": en, "korean": ko, "french": fr}
        rows.append([key] + [by_column.get(c, en) for c in COLUMNS])
    for name in SOLDIERS + BUILDINGS + OTHERS + HEROES:
        shown = name.replace("hero ", "").title()
        rows.append([name] + [shown] * len(COLUMNS))
    for key, shown in EDITOR_NAMES.items():
        rows.append([key] + [shown] * len(COLUMNS))
    write_sheet(os.path.join(ROOT, "Language", "Mossbrand Language Sheet - language.csv"), rows)


def level_value(base, level):
    return int(round(base * (1 + 0.1 * (level - 1))))


def battle_tables():
    folder = os.path.join(ROOT, "Language", "mossbrandLanguageSheet")
    units = SOLDIERS + BUILDINGS + OTHERS + HEROES

    def per_level(index, scale=1.0):
        rows = [["name"] + [str(l) for l in range(1, HERO_LEVELS + 1)]]
        for name in units:
            levels = HERO_LEVELS if name.startswith("hero ") else UNIT_LEVELS
            rows.append([name] + [str(level_value(BASE[name][index] * scale, l)) for l in range(1, levels + 1)])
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

    # Upgrade price by the level to reach, for units, buildings and heroes.
    rows = [["level"] + units]
    for level in range(1, HERO_LEVELS + 1):
        rows.append([str(level)] + ["%d_%d" % (300 * level * level, 100 * level * level) for _ in units])
    write_sheet(os.path.join(folder, "building_upgrade_price-Table 1.csv"), rows)

    # Storage caps (gold_lumber) by castle level.
    rows = [["level", "resources"]]
    for level in range(0, HERO_LEVELS + 1):
        rows.append([str(level), "%d_%d" % (50000 + 50000 * level, 40000 + 40000 * level)])
    write_sheet(os.path.join(folder, "castle_storage-Table 1.csv"), rows)

    # Production per hour _ storage of mines and lumber mills by level.
    rows = [["level", "mine", "lumbermill"]]
    for level in range(1, UNIT_LEVELS + 1):
        rows.append([str(level), "%d_%d" % (200 * level, 2000 * level), "%d_%d" % (150 * level, 1500 * level)])
    write_sheet(os.path.join(folder, "building_ability-Table 1.csv"), rows)


# ---------------------------------------------------------------- sprite sheets and animations
def frame_plist(path, texture, frames):
    """frames: list of (name, width, height), packed in rows of a 2048-wide atlas."""
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', "<dict>", "  <key>frames</key>", "  <dict>"]
    x = y = row_height = 0
    for name, w, h in frames:
        if x + w > 2048:
            x, y, row_height = 0, y + row_height, 0
        out += ["    <key>%s</key>" % escape(name), "    <dict>",
                "      <key>frame</key><string>{{%d,%d},{%d,%d}}</string>" % (x, y, w, h),
                "      <key>offset</key><string>{0,0}</string>",
                "      <key>rotated</key><false/>",
                "      <key>sourceSize</key><string>{%d,%d}</string>" % (w, h), "    </dict>"]
        x += w
        row_height = max(row_height, h)
    out += ["  </dict>", "  <key>metadata</key>", "  <dict>", "    <key>format</key><integer>2</integer>",
            "    <key>textureFileName</key><string>%s</string>" % texture,
            "    <key>size</key><string>{2048,%d}</string>" % max(y + row_height, 1), "  </dict>", "</dict>",
            "</plist>", ""]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out))


def animation_plist(path, animations):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', "<dict>", "  <key>animations</key>", "  <dict>"]
    for name, frames, delay in animations:
        out += ["    <key>%s</key>" % escape(name), "    <dict>", "      <key>frames</key>", "      <array>"]
        out += ["        <string>%s</string>" % escape(f) for f in frames]
        out += ["      </array>", "      <key>delay</key><real>%g</real>" % delay, "    </dict>"]
    out += ["  </dict>", "  <key>properties</key>", "  <dict>", "    <key>format</key><integer>2</integer>",
            "  </dict>", "</dict>", "</plist>", ""]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out))


# Unit animation sets: the node name + Stand / Run / Attack; workers also carry Gold and Wood.
ANIMATED = ["worker", "workerGold", "workerWood", "orc worker", "orc workerGold", "orc workerWood", "swordman",
            "archer", "catapult", "helicopter", "orc axe", "orc spear", "goblin", "goblin bomb", "troll",
            "zombie orc axe", "zombie swordman", "wizard"]
EFFECTS = {"smoke": 6, "fire": 6, "laser": 4, "slash": 4, "explosion": 8, "heal": 6, "propeller": 2, "flag": 4,
           "bird": 4}

UI_FRAMES = ["uiBox.png", "quorvelEyes.png", "quorvelMouth.png", "quorvelMouthEmpty.png",
             "shadow.png", "heart.png", "present.png", "arrow.png", "spear.png", "wing.png", "boulder.png"]
BUILDING_FRAMES = ["castle.png", "barracks.png", "farm.png", "factory.png", "airport.png", "mine.png", "mine0.png",
                   "mine1.png", "hq.png", "bunker.png", "barbecue.png", "alter.png", "axeport.png", "trigger.png",
                   "lumbermill.png", "tower.png", "temple.png", "trollHouse.png", "orcBarracks.png", "tree.png"]
# Page and effect pictures: the loading cover, the toast backdrop and the glow and storm streaks.
PAGE_FRAMES = ["uiBoxSmall.png", "whiteBigCircle.png", "whiteCircle.png"]
PAGE_FRAMES += hud_layouts.FRAMES  # the battle HUD's buttons, icons and marks
# The map editor's pictures: the unit frames of its brush, icon and stage tables, building decorations and
# gates, and the HUD's buttons and tool icons.
EDITOR_UNIT_FRAMES = ["workerAxeStand0.png", "catapult0.png", "helicopter0.png", "orcAxeStand0.png",
                      "orcSpearStand0.png", "goblinBombStand0.png", "zombieOrc0.png", "zombieHuman0.png",
                      "goblinAxeStand0.png", "tree3_0.png", "airportPropeller0.png", "redFlag0.png", "blueFlag0.png",
                      "blocker0.png", "blocker5.png"] + ["tree2_%d.png" % i for i in range(5)]
EDITOR_BUILDING_FRAMES = ["lumberMill.png", "watcherTower.png", "statueHouse.png", "undergroundBunker.png"]
EDITOR_UI_FRAMES = ["uiBoxSmallBlue.png", "pencil.png", "eraser.png", "handIcon.png"]
# Looping animations of the editor's buildings and birds: name, frames.
EDITOR_ANIMATIONS = [("redFlag", ["redFlag0.png"]), ("blueFlag", ["blueFlag0.png"])] + \
                    [("bird%d" % i, ["bird%d.png" % ((i + k) % 4) for k in range(4)]) for i in range(3)]
# The title's helicopter (animated by "helicopterStand") and the worker of its server notices.
TITLE_FRAMES = ["helicopter0.png", "workerAxeAttack0.png"]
GLYPHS = list("abcdefghijklmnopqrstuvwxyz0123456789") + ["slash", "colon", "dot", "space", "'", "!", "?", "-", "+",
                                                        "%", ",", "(", ")", "x"]


def sprite_sheets():
    res = os.path.join(ROOT, "res")
    os.makedirs(res, exist_ok=True)
    # whiteRect.png is one pixel: the popup backdrop scales it to the screen size.
    frames = [("whiteRect.png", 1, 1)] + [(n, 64, 64) for n in UI_FRAMES] + [(n, 150, 150) for n in BUILDING_FRAMES]
    animations = []
    for unit in ANIMATED:
        for kind, count, delay in (("Stand", 2, 0.3), ("Run", 4, 0.1), ("Attack", 4, 0.08)):
            names = ["%s%s%d.png" % (unit, kind, i) for i in range(count)]
            frames += [(n, 64, 64) for n in names]
            animations.append((unit + kind, names, delay))
    frames += [(n, 64, 64) for n in PAGE_FRAMES]
    # The editor's lists name every picture it uses; one the sheet has already is not added again.
    listed = {n for n, _, _ in frames}
    frames += [(n, 64, 64) for n in EDITOR_UNIT_FRAMES + EDITOR_UI_FRAMES if n not in listed]
    frames += [(n, 150, 150) for n in EDITOR_BUILDING_FRAMES if n not in listed]
    listed = {n for n, _, _ in frames}
    frames += [(n, 64, 64) for n in TITLE_FRAMES if n not in listed]
    frame_plist(os.path.join(res, "MossbrandNV.plist"), "MossbrandNV.png", frames)

    effect_frames = []
    for effect, count in EFFECTS.items():
        names = ["%s%d.png" % (effect, i) for i in range(count)]
        effect_frames += [(n, 64, 64) for n in names]
        animations.append((effect, names, 0.06))
    animations += [(name, names, 0.1) for name, names in EDITOR_ANIMATIONS]
    frame_plist(os.path.join(res, "effect.plist"), "effect.png", effect_frames)

    glyphs = [("%s.png" % g, 24, 40) for g in GLYPHS]
    glyphs += [("%s%s.png" % (g, g), 28, 44) for g in GLYPHS if g != "space"]
    frame_plist(os.path.join(res, "MossbrandNumber.plist"), "MossbrandNumber.png", glyphs)

    animation_plist(os.path.join(res, "animations.plist"), animations)


# Hero skeletons (file stem -> skins besides "default"), for the skeletal stand-in runtime.
SKELETONS = {"orc": [], "goblin": [], "spearMan": [], "lizard": [], "archer": [], "werewolf": ["werewolf", "crazy_werewolf"],
             "monk": [], "fighter": [], "bear": ["bear", "crazy_bear"], "healer": [], "knight": [], "elfSwordMan": [],
             "assassin": [], "lion": ["lion", "crazy_lion"], "wizard": [], "tanker": [], "skeleton": [],
             "necromancer": [], "ent": [], "salamander": [], "undine": [], "werewolfFemale": [], "femaleLion": [],
             "ladybear": [], "santa": [], "rudolph": [], "santadog": [], "penguin": [], "catinboots": [], "mole": [],
             "robotMouse": [], "savageArcher": [], "batmonster": [], "green_meat": [], "parasite": [],
             "watermelon": [], "minobaby": [], "mino": [], "kerberos": [], "lamia": [], "chunja": [], "golem": []}


def skeletons():
    import json
    folder = os.path.join(ROOT, "spine")
    os.makedirs(folder, exist_ok=True)
    for stem, skins in SKELETONS.items():
        figure = {
            "box": {"x": -60, "y": 0, "width": 120, "height": 180},
            "skins": ["default"] + skins,
            "defaultSkin": "default",
            "animations": {"idle": {"duration": 1.0}, "run": {"duration": 0.6}, "attack": {"duration": 0.5},
                           "skill": {"duration": 0.8}, "dead": {"duration": 1.2}},
        }
        with open(os.path.join(folder, stem + ".json"), "w", encoding="utf-8") as f:
            json.dump(figure, f, indent=1)
            f.write("\n")


# ---------------------------------------------------------------- title layouts (engine/ui/LAYOUT_FORMAT.md)
FONT = "visitor1.ttf"
BOX = {"frame": "uiBox.png"}


def text(name, shown, font_size, position, **extra):
    node = {"type": "Text", "name": name, "text": shown, "font": FONT, "fontSize": font_size,
            "textColor": [255, 255, 255], "position": position}
    node.update(extra)
    return node


def label(shown, size=40):
    return {"type": "Text", "name": "lbl", "text": shown, "font": FONT, "fontSize": size,
            "textColor": [255, 255, 255], "positionPercent": [0.5, 0.5]}


def button(name, size, children=(), **place):
    node = {"type": "Button", "name": name, "normal": BOX, "scale9": True, "capInsets": [16, 16, 32, 32],
            "size": size, "children": list(children)}
    node.update(place)
    return node


def image(name, size, children=(), **place):
    node = {"type": "ImageView", "name": name, "image": BOX, "scale9": True, "capInsets": [16, 16, 32, 32],
            "size": size, "children": list(children)}
    node.update(place)
    return node


def field(name, placeholder, position, password=False):
    node = {"type": "TextField", "name": name, "placeholder": placeholder, "font": FONT, "fontSize": 40,
            "textColor": [255, 255, 255], "placeholderColor": [180, 180, 180], "size": [560, 70],
            "maxLength": 32, "position": position}
    if password:
        node.update({"password": True, "passwordChar": "*"})
    return node


def red_dot(position):
    return {"type": "ImageView", "name": "imgRedDot", "image": {"frame": "heart.png"}, "color": [230, 30, 30],
            "size": [40, 40], "position": position}


# A popup's blocker: a dark panel far larger than the screen, centred on the popup, that swallows touches.
def blocker(centre):
    return {"type": "Panel", "name": "btnBlock", "size": [5000, 3000], "anchor": [0.5, 0.5], "position": centre,
            "touchEnabled": True, "backgroundColor": [0, 0, 0], "backgroundOpacity": 150}


def title_plate(position):
    return image("titleBack", [500, 104.39], [text("lblTitle", "", 52, [250, 52])], position=position)


def popup(size, children):
    return {"version": 1, "root": {"type": "Node", "size": size, "children": children}}


def title_layouts():
    # The main menu at the design size (2368 x 1334); percents keep it in place on other screens.
    big, small, wide = [520, 150], [150, 150], [360, 150]
    menu = [
        {"type": "ImageView", "name": "btnBackground", "image": BOX, "scale9": True, "capInsets": [16, 16, 32, 32],
         "sizePercent": [1.0, 1.1], "anchor": [0.5, 0.5], "positionPercent": [0.5, 0.55], "color": [120, 170, 110]},
        button("btnPlay", big, [red_dot([500, 130])], positionPercent=[0.76, 0.62]),
        button("btnBattle", big, positionPercent=[0.76, 0.49]),
        button("btnMap", big, positionPercent=[0.76, 0.36]),
        button("btnUploaded", big, positionPercent=[0.76, 0.23]),
        button("btnHero", big, positionPercent=[0.76, 0.10]),
        button("btnArena", wide, positionPercent=[0.55, 0.49]),
        button("btnMultiplay", wide, [{"type": "ImageView", "name": "img0", "image": {"frame": "present.png"},
                                       "position": [300, 75]}], positionPercent=[0.55, 0.36]),
        button("btnEvent", small, positionPercent=[0.05, 0.78]),
        button("btnNotice", small, [red_dot([130, 130])], positionPercent=[0.05, 0.64]),
        button("btnChat", small, positionPercent=[0.05, 0.50]),
        button("btnServer", small, positionPercent=[0.05, 0.36]),
        button("btnSetting", small, positionPercent=[0.95, 0.90]),
        button("btnCommunity", small, positionPercent=[0.95, 0.77]),
        button("btnYoutube", small, positionPercent=[0.95, 0.64]),
        button("btnFacebook", small, positionPercent=[0.95, 0.51]),
    ]
    layouts = {
        "Title.json": {"version": 1, "root": {"type": "Panel", "name": "titleRoot", "size": [2368, 1334],
                                              "children": menu}},
        # The update and maintenance notices: a full-height box that blocks the title under it.
        "UnderConstruction.json": popup([1600, 1334], [
            blocker([800, 667]),
            image("imgBackground", [1300, 800], [
                text("lblDescription", "", 48, [650, 520], size=[1100, 300], hAlign="center", vAlign="center",
                     outline={"color": [28, 28, 28, 255], "size": 3}),
                {"type": "ImageView", "name": "imgWorker", "image": {"frame": "workerAxeAttack0.png"},
                 "position": [650, 280]},
                button("btnOk", [360, 120], [label("OK")], position=[650, 110]),
            ], position=[800, 667]),
        ]),
        # The confirmation box every page uses. Yes stands on the left as authored: the pages
        # swap the two after binding them, so the player sees yes on the right.
        "MessageBox.json": popup([1400, 900], [
            blocker([700, 450]),
            image("imgBackground", [1100, 640], [
                text("lblDescription", "", 44, [550, 400], size=[960, 300], hAlign="center", vAlign="center",
                     outline={"color": [28, 28, 28, 255], "size": 3}),
                button("btnYes", [360, 120], [label("Yes")], position=[300, 110]),
                button("btnNo", [360, 120], [label("No")], position=[800, 110]),
            ], position=[700, 450]),
        ]),
        # Name and password of a new player (or a rename).
        "RegisterName.json": popup([1400, 1000], [
            blocker([700, 500]),
            image("imgBackground", [1200, 760], [
                text("lblDescription", "", 44, [600, 680]),
                text("lblName", "", 40, [250, 560]),
                field("tfName", "name", [720, 560]),
                text("lblPassword", "", 40, [250, 450]),
                field("tfPassword", "password", [720, 450], password=True),
                text("lblConfirm", "", 40, [250, 340]),
                field("tfConfirm", "password", [720, 340], password=True),
                button("btnRandom", [360, 120], [label("Random")], position=[260, 120]),
                button("btnOk", [360, 120], [label("OK")], position=[940, 120]),
                button("btnApple", [360, 120], [label("Apple ID")], position=[600, 120]),
            ], position=[700, 440]),
            text("lblAlert", "", 36, [700, 30], outline={"color": [28, 28, 28, 255], "size": 3}),
            title_plate([700, 880]),
            button("btnClose", [110, 110], [label("X", 48)], position=[1280, 820]),
        ]),
        # Name and password of an existing account.
        "ExistNameAndID.json": popup([1400, 900], [
            blocker([700, 450]),
            image("imgBackground", [1200, 600], [
                text("lblName", "", 40, [250, 440]),
                field("tfName", "name", [720, 440]),
                text("lblPassword", "", 40, [250, 320]),
                field("tfPassword", "password", [720, 320], password=True),
                button("btnOk", [360, 120], [label("OK")], position=[600, 110]),
            ], position=[700, 400]),
            title_plate([700, 780]),
            button("btnClose", [110, 110], [label("X", 48)], position=[1280, 720]),
        ]),
    }
    folder = os.path.join(ROOT, "UI")
    os.makedirs(folder, exist_ok=True)
    for name, tree in layouts.items():
        with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
            f.write('{\n  "version": 1,\n  "root": ' + layout_text(tree["root"], 2) + "\n}\n")


def layout_text(node, depth):
    """One node a line, its children indented below it."""
    import json
    own = ", ".join("%s: %s" % (json.dumps(k), json.dumps(v, ensure_ascii=False))
                    for k, v in node.items() if k != "children")
    children = node.get("children", [])
    if not children:
        return "{" + own + "}"
    pad = " " * (depth + 2)
    inner = (",\n").join(pad + layout_text(c, depth + 2) for c in children)
    return "{" + own + ', "children": [\n' + inner + "\n" + " " * depth + "]}"


def main():
    language_sheet()
    title_layouts()
    battle_tables()
    sprite_sheets()
    skeletons()
    hud_layouts.write(os.path.join(ROOT, "UI"))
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


if __name__ == "__main__":
    main()
