"""The home base's layouts (assets/UI), in our JSON layout format
(engine/ui/LAYOUT_FORMAT.md): the base page with its top bar and buttons, the
collect button over mines and lumber mills, the worker popup and the
no-worker offer. Also the language rows the base names.

Called by make_assets.py; every widget name here is one the base page looks
up. Sizes are for the 2368 x 1334 design screen; the page is loaded at the
visible size and places its buttons by percent. The top bar is a plain node
laid out on the design screen: the page keeps it at the top of the screen
wherever it moves it.
"""
import os

from hud_layouts import box, dumps, text

# key: (english, korean, french), as make_assets.TEXTS.
TEXTS = {
    "shop": ("Shop", "상점", "Boutique"),
    "train": ("Army", "군대", "Armée"),
    "info": ("Info", "정보", "Infos"),
    "cut": ("Cut", "베기", "Couper"),
    "complete": ("Finish", "완료", "Terminer"),
    "upgrade": ("Upgrade", "업그레이드", "Améliorer"),
    "daily mission": ("Missions", "일일 임무", "Missions"),
    "training": ("Training", "훈련", "Entraînement"),
    "log": ("Defence", "방어 기록", "Défense"),
    "daily": ("Daily", "출석", "Quotidien"),
    "worker": ("Workers", "일꾼", "Ouvriers"),
    "worker condition 0": ("Your first worker", "첫 번째 일꾼", "Votre premier ouvrier"),
    "worker condition 1": ("Clear 12 campaign stages", "캠페인 12 스테이지 클리어", "Terminez 12 étapes"),
    "worker condition 2": ("Win 20 colosseum battles", "콜로세움 20승", "Gagnez 20 combats au Colisée"),
    "worker condition 3": ("Clear 24 campaign stages", "캠페인 24 스테이지 클리어", "Terminez 24 étapes"),
    "or": ("or", "또는", "ou"),
    "not enough worker use gem": ("Every worker is busy.\\nFinish the soonest job now?",
                                  "모든 일꾼이 일하는 중입니다.\\n가장 빨리 끝나는 일을 지금 끝낼까요?",
                                  "Tous les ouvriers sont occupés.\\nTerminer tout de suite le travail le plus proche ?"),
    "you cannot build there": ("You cannot build there", "여기에는 지을 수 없습니다", "Impossible de construire ici"),
    "tree reached max": ("Your lumber storage is full", "목재 창고가 가득 찼습니다", "Votre réserve de bois est pleine"),
    "inventory full": ("The inventory is full", "보관함이 가득 찼습니다", "L'inventaire est plein"),
}

# Frames the base's layouts and code show.
FRAMES = ["gemIcon.png", "goldIcon.png", "lumberIcon.png", "plusIcon.png", "trophyIcon.png", "heart.png",
          "check.png", "workerAxeStand0.png"]

BOX = "uiBoxSmallBlue.png"


def label(shown, size=40, **extra):
    return text("lbl", shown, size, percent=[0.5, 0.5], **extra)


def button(name, size, percent=None, position=None, children=(), frame=BOX):
    return box("Button", name, frame, size, position=position, percent=percent, children=list(children))


def red_dot(position):
    return box("ImageView", "imgRedDot", "heart.png", [40, 40], position, nine=False, color=[230, 30, 30])


def counter(x, icon, name, gauge=None, plus=None):
    """One counter of the top bar: a backing, its gauge (anchored left, grown by the page), icon, text, button."""
    nodes = [box("ImageView", "img%sBack" % name[3:], "uiBox.png", [470, 110], [x, 1270], opacity=170)]
    if gauge:
        nodes.append(box("ImageView", gauge, "whiteRect.png", [443.56, 128.9], [x - 222, 1270], nine=False,
                         anchor=[0, 0.5], scale=[1, 0.75], color=[240, 200, 60] if "Gold" in gauge else [90, 170, 60],
                         opacity=160))
    nodes += [box("ImageView", "img%sIcon" % name[3:], icon, position=[x - 200, 1270], scale=0.8),
              text(name, "0", 44, [x, 1270])]
    if plus:
        nodes.append(box("Button", plus, "plusIcon.png", [90, 90], [x + 200, 1270], nine=False))
    return nodes


def top_bar():
    children = [
        box("Button", "btnWorker", "uiBox.png", [300, 110], [420, 1270], children=[
            box("ImageView", "imgWorkerIcon", "workerAxeStand0.png", position=[60, 55]),
            text("lblWorker", "1/1", 44, [180, 55]),
        ]),
        box("Button", "btnPopulation", "uiBox.png", [110, 110], [640, 1270]),
    ]
    children += counter(980, "goldIcon.png", "lblGold", gauge="imgGoldGuage", plus="btnGold")
    children += counter(1500, "lumberIcon.png", "lblTree", gauge="imgTreeGuage", plus="btnTree")
    children += counter(2000, "gemIcon.png", "lblGem")
    return {"type": "Node", "name": "ndTopBar", "size": [2368, 1334], "position": [0, 0], "children": children}


def battle():
    """The base page: the top bar, the side and bottom buttons, and the buttons that slide in from below
    (the selection panel's and the placement's OK and Cancel wait under the screen's edge)."""
    side = [110, 110]
    children = [
        top_bar(),
        button("btnBack", [150, 110], percent=[0.04, 0.94], children=[label("<", 56)]),
        box("Button", "btnTrophy", "uiBox.png", [220, 100], percent=[0.06, 0.82], children=[
            box("ImageView", "imgTrophy", "trophyIcon.png", position=[45, 50], scale=0.6),
            text("lbl", "1000", 40, [135, 50])]),
        button("btnDefence", [220, 100], percent=[0.06, 0.70], children=[label("")]),
        button("btnMission", [220, 100], percent=[0.06, 0.60], children=[label(""), red_dot([200, 90])]),
        button("btnDailyReward", [220, 100], percent=[0.06, 0.50], children=[label(""), red_dot([200, 90])]),
        button("btnShop", [220, 100], percent=[0.94, 0.82], children=[label("")]),
        button("btnVideoStore", [220, 100], percent=[0.94, 0.72], children=[label("")]),
        button("btnTrainBR", [240, 130], percent=[0.62, 0.07], children=[label(""), red_dot([225, 120])]),
        button("btnTrain", [240, 130], percent=[0.74, 0.07], children=[label("")]),
        button("btnBattle", [300, 160], percent=[0.9, 0.08], children=[label("", 56)]),
        # The selection panel's buttons, under the screen's edge until a building is selected.
        button("btnInfo", [200, 120], percent=[0.34, -0.1], children=[label("")]),
        button("btnUpgrade", [200, 120], percent=[0.43, -0.1], children=[label("")]),
        button("btnCutTree", [220, 140], percent=[0.52, -0.1], children=[
            text("lbl", "", 36, percent=[0.5, 0.7]),
            box("ImageView", "imgGold", "goldIcon.png", position=[60, 35], scale=0.5),
            text("lblGold", "10", 32, [130, 35])]),
        button("btnComplete", [220, 140], percent=[0.61, -0.1], children=[
            text("lbl", "", 36, percent=[0.5, 0.7]),
            box("ImageView", "imgGem", "gemIcon.png", position=[60, 35], scale=0.5),
            text("lblCount", "0", 32, [130, 35])]),
        # The placement's buttons: the page slides them in and out.
        button("btnCancel", [240, 130], position=[1184, -100], children=[label("X", 56)]),
        button("btnOk", [240, 130], position=[1184, -100], children=[label("OK", 56)]),
    ]
    return {"type": "Panel", "name": "battleHud", "size": [2368, 1334], "children": children}


def mine_button():
    """The collect button over a gold mine (and, with the page's colours, a lumber mill)."""
    return {"type": "Node", "name": "mineButton", "size": [0, 0], "children": [
        box("Button", "btn", "uiBox.png", [150, 150], [0, 0]),
        box("ImageView", "imgIcon", "goldIcon.png", [78, 92], [0, 15], nine=False),
        {"type": "LoadingBar", "name": "pbCollect", "image": {"frame": "whiteRect.png"}, "size": [120, 16],
         "position": [0, -55], "percent": 0, "color": [240, 200, 60]},
        text("lbl", "0", 32, [0, -30]),
    ]}


def blocker(centre):
    return {"type": "Panel", "name": "btnBlock", "size": [5000, 3000], "anchor": [0.5, 0.5], "position": centre,
            "touchEnabled": True, "backgroundColor": [0, 0, 0], "backgroundOpacity": 150}


def close(position):
    return box("Button", "btnClose", BOX, [110, 110], position, children=[label("X", 48)])


def worker_popup():
    """The four worker slots with their conditions and clear marks, the buy offer and "or"."""
    body = [text("lblTitle", "", 56, [600, 730])]
    for slot in range(4):
        y = 590 - 140 * slot
        body.append(box("ImageView", "img%d" % slot, "uiBox.png", [100, 100], [110, y]))
        body.append(text("lblCondition%d" % slot, "", 36, [190, y], anchor=[0, 0.5]))
        if slot:
            body.append(box("ImageView", "imgClear%d" % slot, "check.png", [70, 70], [1100, y], nine=False))
    return {"type": "Node", "name": "workerPopup", "size": [1400, 1100], "children": [
        blocker([700, 550]),
        box("ImageView", "imgBody", "uiBox.png", [1200, 800], [700, 620], children=body),
        close([1290, 1000]),
        text("lblOr", "", 40, [700, 165]),
        button("btnBuy", [360, 120], position=[700, 80], children=[
            box("ImageView", "imgGem", "gemIcon.png", position=[80, 60], scale=0.6),
            text("lbl", "0", 44, [210, 60])]),
    ]}


def not_enough_worker():
    """The offer to finish the job that ends first, for gems."""
    return {"type": "Node", "name": "notEnoughWorker", "size": [1200, 700], "children": [
        blocker([600, 350]),
        box("ImageView", "imgBack", "uiBox.png", [1100, 600], [600, 350]),
        {"type": "Text", "name": "lbl", "text": "", "font": "visitor1.ttf", "fontSize": 44,
         "textColor": [255, 255, 255], "size": [960, 260], "hAlign": "center", "vAlign": "center",
         "position": [600, 430]},
        close([1110, 610]),
        button("btnOk", [360, 120], position=[600, 150], children=[
            box("ImageView", "imgGem", "gemIcon.png", position=[80, 60], scale=0.6),
            text("lbl", "0", 44, [210, 60])]),
    ]}


LAYOUTS = {
    "Battle.json": battle,
    "MineButton.json": mine_button,
    "WorkerPopup.json": worker_popup,
    "NotEnoughWorkerUseGem.json": not_enough_worker,
}


def write(ui_folder):
    os.makedirs(ui_folder, exist_ok=True)
    for name, build in LAYOUTS.items():
        with open(os.path.join(ui_folder, name), "w", encoding="utf-8") as f:
            f.write(dumps({"version": 1, "root": build()}) + "\n")
