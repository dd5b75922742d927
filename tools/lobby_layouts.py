"""The multiplay lobby's layout (assets/UI/MultiplayReady.json), in our JSON
layout format (engine/ui/LAYOUT_FORMAT.md), its language rows and its
emoticon skeleton.

Called by make_assets.py; every widget name here is one the lobby looks up.
The root is the 2368 x 1334 design screen; the lobby centres it in the window
and stretches the world map to the window. Widgets sit flat under the root:
the lobby moves the race markers and figures by their siblings' positions.
"""
from hud_layouts import box, text, write_layouts

# key: (english, korean, french), as make_assets.TEXTS ("multiplay" and "battle" are the title's).
TEXTS = {
    "quick match": ("Quick Match", "빠른 대전", "Partie rapide"),
    "finding match": ("Finding an opponent", "상대를 찾는 중", "Recherche d'un adversaire"),
    "more than 2 letters": ("Use at least 2 letters.", "2글자 이상 입력하세요.", "Au moins 2 lettres."),
}

# The emoticon skeleton: its animations, emoticons 0 to 3, with their lengths in seconds.
EMOTICONS = {"hi": 1.0, "scared": 1.0, "angry": 1.0, "sad": 1.0}
SKELETONS = {"emoticons": EMOTICONS}

WIDTH, HEIGHT = 2368, 1334
BOX = "uiBox.png"
OWN_X, ENEMY_X = 620, 1748
# Frames behind a side's panel, by index: leather, stone, iron, gold.
BACKS = [("Leather", [150, 100, 60]), ("Stone", [140, 140, 140]), ("Iron", [90, 100, 115]), ("Gold", [220, 180, 60])]


def label(shown, size=44):
    return text("lbl", shown, size, percent=[0.5, 0.5], outline=False)


def plain(name, shown, size, position, **extra):
    return text(name, shown, size, position, outline=False, **extra)


def panel_frames(side, x):
    frames = [box("ImageView", "img%sBack" % side, BOX, [900, 1000], position=[x, 700], color=[60, 60, 60])]
    for kind, colour in BACKS:
        frames.append(box("ImageView", "img%sBack%s" % (side, kind), BOX, [900, 1000], position=[x, 700],
                          color=colour, opacity=200))
    return frames


def race_button(name, picture, position):
    img = box("ImageView", "img", None, None, position=[170, 125], anchor=[0.5, 0.5])
    img["image"] = {"file": picture}
    return box("Button", name, BOX, [340, 250], position, children=[img])


def side(who, x, talk_x):
    """One player's panel: figure, speech bubble, name, trophies, race buttons and the marker."""
    human, orc = [x - 180, 430], [x + 180, 430]
    talk = box("ImageView", "imgTalk" + who, None, None, position=[talk_x, 1090])
    talk["image"] = {"file": "multiplayTalkBox.png"}
    figure = {"type": "Sprite", "name": "img" + who, "image": {"frame": "swordmanStand0.png"}, "position": [x, 960],
              "scale": 2}
    marker = box("ImageView", "imgSelected" + who, BOX, [370, 280], position=human, color=[255, 220, 80],
                 opacity=160, z=1)
    buttons = [race_button("btnHuman" + who, "humanTroops.png", human),
               race_button("btnOrc" + who, "orcTroops.png", orc)]
    for b in buttons:
        b["z"] = 2
    return [figure, talk] + buttons + [marker]


def multiplay_ready():
    world = box("ImageView", "imgBackMap", None, [WIDTH, HEIGHT], position=[WIDTH / 2, HEIGHT / 2], nine=False,
                anchor=[0.5, 0.5], touchEnabled=True)  # takes every touch that misses the lobby's buttons
    world["image"] = {"file": "worldMap.png"}
    children = [world]
    children += panel_frames("Hero", OWN_X) + panel_frames("Enemy", ENEMY_X)
    children += side("Hero", OWN_X, OWN_X + 140) + side("Enemy", ENEMY_X, ENEMY_X - 380)
    children += [
        plain("lblMe", "", 52, [OWN_X, 760]),
        plain("lblRecordMe", "", 44, [OWN_X, 690], textColor=[255, 220, 120]),
        plain("lblYou", "", 52, [ENEMY_X, 760]),
        plain("lblRecordYou", "", 44, [ENEMY_X, 690], textColor=[255, 220, 120]),
        # Over the lobby's sky: outlined to read on it.
        text("lblRoomName", "", 72, [WIDTH / 2, HEIGHT - 80]),
        plain("lblStatus", "", 52, [WIDTH / 2, 300]),
        box("Button", "btnClose", BOX, [120, 120], [WIDTH - 110, HEIGHT - 100], children=[label("X", 52)]),
        box("Button", "btnStart", BOX, [520, 150], [WIDTH / 2, 140], children=[label("", 56)]),
    ]
    for i in range(4):
        children.append(box("Button", "btnEmoticon%d" % i, BOX, [150, 150], [WIDTH / 2, 1010 - 170 * i]))
    return {"type": "Node", "name": "multiplayReady", "size": [WIDTH, HEIGHT], "children": children}


LAYOUTS = {"MultiplayReady.json": multiplay_ready}


def write(ui_folder):
    write_layouts(ui_folder, LAYOUTS)
