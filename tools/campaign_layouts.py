"""The title's campaign layouts (assets/UI): the chapter screen, the stage list,
the chest shop and the unit collection; and their language rows: the titles and
stories of the 36 campaign stages, the chapter, difficulty and collection texts.

Called by make_assets.py; every widget name here is one the title looks up.
Sizes are for the 2368 x 1334 design screen; the title centres each popup.
"""
import os

from hud_layouts import TEXTS as HUD_TEXTS
from hud_layouts import box, dumps
from title_layouts import BOX, blocker, button, image, label, plain, popup, red_dot

CHAPTERS = 3
STAGES = 12

# Stage titles past those the battle menu's slot lists already name ("stage title 0" .. "25").
LATER_TITLES = {
    26: ("The Frozen Pass", "얼어붙은 고개", "Le col gelé"),
    27: ("Khalan's Shadow", "칼란의 그림자", "L'ombre de Khalan"),
    28: ("The Sunken Temple", "가라앉은 신전", "Le temple englouti"),
    29: ("Ember Plains", "불씨 평원", "Les plaines de braise"),
    30: ("The Broken Crown", "부서진 왕관", "La couronne brisée"),
    31: ("Storm Watch", "폭풍 감시탑", "La tour des tempêtes"),
    32: ("The Black Forest", "검은 숲", "La forêt noire"),
    33: ("Siege of Khalan", "칼란 공성전", "Le siège de Khalan"),
    34: ("The Throne Room", "왕좌의 방", "La salle du trône"),
    35: ("Moss and Stone", "이끼와 돌", "Mousse et pierre"),
}

# One line of each chapter's tale, told before every stage of it (english, korean, french).
CHAPTER_TALES = [
    ("The border villages have gone quiet. Scouts speak of smoke over the hills and of orcs\\n"
     "gathering in the woods. The kingdom sends you, with a handful of workers and a few\\n"
     "brave soldiers, to hold the line and build what the land needs.",
     "국경 마을이 조용해졌습니다. 정찰병들은 언덕 너머의 연기와\\n숲속에 모이는 오크들을 이야기합니다. "
     "왕국은 몇 명의 일꾼과\\n용감한 병사들과 함께 당신을 보내 전선을 지키게 합니다.",
     "Les villages de la frontière se sont tus. Les éclaireurs parlent de fumée sur les\\n"
     "collines et d'orcs rassemblés dans les bois. Le royaume vous envoie tenir la ligne."),
    ("Across the river lie the orc lands. Their chieftains quarrel, but their war drums beat\\n"
     "as one. Push into their camps, break their towers and find out who leads them.",
     "강 건너편에는 오크의 땅이 있습니다. 족장들은 다투지만\\n전쟁의 북소리는 하나로 울립니다. "
     "그들의 진영으로 밀고 들어가\\n탑을 부수고 누가 그들을 이끄는지 알아내십시오.",
     "De l'autre côté du fleuve s'étendent les terres orques. Leurs chefs se querellent,\\n"
     "mais leurs tambours battent d'un même cœur. Brisez leurs tours."),
    ("Behind the orcs stood Khalan all along. His hero waits in the north, where the snow\\n"
     "never melts. Gather every hero who will follow you and end this war.",
     "오크들 뒤에는 언제나 칼란이 있었습니다. 그의 영웅은 눈이 녹지 않는\\n북쪽에서 기다립니다. "
     "당신을 따를 영웅들을 모아 이 전쟁을 끝내십시오.",
     "Derrière les orcs se tenait Khalan depuis le début. Son héros attend au nord, où la\\n"
     "neige ne fond jamais. Rassemblez vos héros et finissez cette guerre."),
]

TEXTS = {
    "chapter": ("Chapter", "챕터", "Chapitre"),
    "normal mode": ("Normal", "보통", "Normal"),
    "hell mode": ("Hell", "지옥", "Enfer"),
    "easy mode": ("Easy", "쉬움", "Facile"),
    "hard mode": ("Hard", "어려움", "Difficile"),
    "human": ("Humans", "인간", "Humains"),
    "orc": ("Orcs", "오크", "Orcs"),
    "khalan": ("Khalan", "칼란", "Khalan"),
    "chapter unlock condition": ("Clear the chapter before in this difficulty", "이 난이도에서 이전 챕터를 깨세요",
                                 "Terminez le chapitre précédent dans cette difficulté"),
    "video warning": ("Watch the hint video for this stage?\\nIt opens outside the game.",
                      "이 스테이지의 힌트 영상을 볼까요?\\n게임 밖에서 열립니다.",
                      "Regarder la vidéo d'aide de cette étape ?\\nElle s'ouvre hors du jeu."),
    "collection": ("Collection", "도감", "Collection"),
    "campaign chest": ("Campaign Chest", "캠페인 상자", "Coffre de campagne"),
    "open chest now": ("Open now: 10 gems", "지금 열기: 보석 10개", "Ouvrir : 10 gemmes"),
    "move chest home": ("Move it back: 5 gems", "되돌리기: 보석 5개", "Ramener : 5 gemmes"),
}


def _stage_title(stage):
    if stage in LATER_TITLES:
        return LATER_TITLES[stage]
    return HUD_TEXTS["stage title %d" % stage]


for _stage in LATER_TITLES:
    TEXTS["stage title %d" % _stage] = LATER_TITLES[_stage]
for _chapter in range(CHAPTERS):
    for _position in range(STAGES):
        _stage = _chapter * STAGES + _position
        _title = _stage_title(_stage)
        TEXTS["stage title %d_%d" % (_chapter, _position)] = _title
        _tale = CHAPTER_TALES[_chapter]
        TEXTS["stage title story %d_%d" % (_chapter, _position)] = tuple(
            "%s\\n\\n%s" % (_title[i], _tale[i]) for i in range(3))


# The card picture of each chapter: its race (the third one's is replaced by Khalan's figure at run time).
CHAPTER_PICTURES = ["chapterHumans.png", "chapterOrcs.png", "chapterUndead.png"]


def chapter_button(chapter, x):
    return button("btnChapter%d" % chapter, [560, 620], [
        plain("lblTitle", "???", 56, [280, 570]),
        box("ImageView", "img", CHAPTER_PICTURES[chapter], [200, 200], [280, 360], nine=False),
        plain("lblOr", "or", 36, [280, 230]),
        image("imgConditionBack", [500, 110], position=[280, 160], color=[40, 40, 40]),
        plain("lblCondition", "", 30, [280, 160]),
        image("imgChestBack", [240, 90], position=[280, 60]),
        box("ImageView", "imgChest", "campaignChest.png", [80, 70], [200, 60], nine=False),
        plain("lblChestTimeLeft", "", 30, [320, 60]),
        red_dot([520, 590]),
    ], position=[x, 340], tag=chapter)


def chapter_select():
    width, height = 2000, 1200
    return popup([width, height], [
        blocker([width / 2, height / 2]),
        image("imgBackground", [1900, 1150], position=[width / 2, height / 2]),
        button("btnClose", [110, 110], [label("X", 48)], position=[width - 90, height - 90]),
        image("imgTitle", [600, 110], [plain("lbl", "", 52, [300, 55])], position=[width / 2, height - 110]),
        button("btnHardMode", [360, 130], [
            box("ImageView", "imgIcon", "manIcon.png", [90, 90], [70, 65], nine=False),
            plain("lblTitle", "", 36, [220, 65]),
        ], position=[260, height - 110]),
        button("btnHero", [420, 170], [
            plain("lbl", "", 40, [210, 140]),
            box("ImageView", "imgLock", "lock.png", [60, 60], [380, 130], nine=False),
            red_dot([400, 155]),
            image("img0", [60, 60], position=[100, 40]),
            image("img1", [60, 60], position=[210, 40]),
            image("img2", [60, 60], position=[320, 40]),
        ], position=[width - 360, height - 110]),
        button("btnCollection", [200, 110], [label("Collection", 30)], position=[width - 700, height - 110]),
        {"type": "ScrollView", "name": "sv", "size": [1800, 760], "innerSize": [1800, 760], "direction": "horizontal",
         "position": [100, 120], "children": [chapter_button(c, 310 + 590 * c) for c in range(CHAPTERS)]},
    ])


def stage_select():
    width, height = 1500, 1250
    return popup([width, height], [
        blocker([width / 2, height / 2]),
        image("imgBackground", [1440, 1230], position=[width / 2, height / 2]),
        button("btnClose", [110, 110], [label("X", 48)], position=[width - 80, height - 80]),
        button("btnLoad", [360, 120], position=[260, 90]),
        box("Button", "btnCampaignChestShop", "campaignChest.png", [150, 130], position=[width - 200, 90], nine=False),
        {"type": "ScrollView", "name": "sv", "size": [1300, 960], "innerSize": [1300, 2808], "direction": "vertical",
         "position": [100, 170]},
    ])


def campaign_chest_shop():
    width, height = 1400, 1000
    return popup([width, height], [
        blocker([width / 2, height / 2]),
        image("imgBackground", [1240, 900], position=[width / 2, height / 2]),
        plain("lblTitle", "Campaign Chest", 56, [width / 2, 860]),
        button("btnClose", [110, 110], [label("X", 48)], position=[width - 130, height - 130]),
        box("ImageView", "imgChest", "campaignChest.png", [200, 170], [width / 2, 640], nine=False),
        plain("lblStage", "", 40, [width / 2, 480]),
        button("btnAccept", [460, 130], [label("Open now: 10 gems", 36)], position=[400, 250]),
        button("btnAccept_0", [460, 130], [label("Move it back: 5 gems", 36)], position=[1000, 250]),
    ])


def cell(name, frame, x):
    return box("ImageView", name, frame, [250, 280], [x, 0], anchor=[0.5, 0.0], children=[
        image("img", [60, 60], position=[125, 200]),
        plain("lbl", "", 28, [125, 30]),
    ])


def collection():
    width, height = 1500, 1200
    return popup([width, height], [
        blocker([width / 2, height / 2]),
        image("imgBackground", [1440, 1160], position=[width / 2, height / 2]),
        plain("lblTitle", "", 56, [width / 2, height - 80]),
        button("btnClose", [110, 110], [label("X", 48)], position=[width - 80, height - 80]),
        {"type": "ScrollView", "name": "scrollView", "size": [1300, 980], "innerSize": [1300, 980],
         "direction": "vertical", "position": [100, 60], "children": [
             cell("stoneTemp", BOX, 150), cell("goldTemp", "uiBoxSmallBlue.png", 1150)]},
    ])


LAYOUTS = {
    "ChapterSelect.json": chapter_select,
    "StageSelect.json": stage_select,
    "CampaignChestShop.json": campaign_chest_shop,
    "Collection.json": collection,
}


def write(ui_folder):
    os.makedirs(ui_folder, exist_ok=True)
    for name, build in LAYOUTS.items():
        with open(os.path.join(ui_folder, name), "w", encoding="utf-8") as f:
            f.write(dumps({"version": 1, "root": build()}) + "\n")
