"""The home base's layouts (assets/UI), in our JSON layout format
(engine/ui/LAYOUT_FORMAT.md): the base page with its top bar and buttons, the
collect button over mines and lumber mills, the worker popup and the
no-worker offer, the information and upgrade popup, the shop and the reward
box. Also the language rows the base names.

Called by make_assets.py; every widget name here is one the base page looks
up. Sizes are for the 2368 x 1334 design screen; the page is loaded at the
visible size and places its buttons by percent. The top bar is a plain node
laid out on the design screen: the page keeps it at the top of the screen
wherever it moves it.
"""

from hud_layouts import blocker, box, text, write_layouts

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
    # One row with the unit's name, which the game reads under the same key.
    "worker": ("Worker", "일꾼", "Ouvrier"),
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
    # The selection panel, the information popup and collection.
    "upgrade time": ("Upgrade time", "업그레이드 시간", "Durée d'amélioration"),
    "max level alert": ("This is already the highest level", "이미 최고 레벨입니다", "Niveau maximal déjà atteint"),
    "upgrade castle alert": ("Upgrade your castle first", "성을 먼저 업그레이드하세요", "Améliorez d'abord le château"),
    "gold reached max": ("Your gold storage is full", "골드 창고가 가득 찼습니다", "Votre réserve d'or est pleine"),
    "castle desc": ("The heart of your base. Its level sets your storage and what you may build.",
                    "기지의 중심입니다. 레벨에 따라 창고와 건물 수가 정해집니다.",
                    "Le cœur de votre base. Son niveau fixe vos réserves et vos constructions."),
    "mine desc": ("Digs gold while you are away.", "자리를 비운 동안 골드를 캡니다.", "Extrait de l'or pendant votre absence."),
    "lumbermill desc": ("Saws lumber while you are away.", "자리를 비운 동안 목재를 만듭니다.",
                        "Produit du bois pendant votre absence."),
    "farm desc": ("Feeds your army.", "군대를 먹여 살립니다.", "Nourrit votre armée."),
    "barracks desc": ("Trains your soldiers.", "병사를 훈련합니다.", "Entraîne vos soldats."),
    "watcher tower desc": ("Shoots at raiders.", "침입자를 공격합니다.", "Tire sur les pillards."),
    "tree desc": ("Cut it for lumber.", "베어서 목재를 얻습니다.", "Coupez-le pour du bois."),
    "factory desc": ("Builds machines.", "기계를 만듭니다.", "Construit des machines."),
    "airport desc": ("Launches flying units.", "비행 유닛을 출격시킵니다.", "Lance les unités volantes."),
    # The shop and the reward box.
    "gold text": ("Gold", "골드", "Or"),
    "reward": ("Your reward", "보상", "Votre récompense"),
}

# Frames the base's layouts and code show.
FRAMES = ["gemIcon.png", "goldIcon.png", "lumberIcon.png", "plusIcon.png", "trophyIcon.png", "heart.png",
          "check.png", "workerAxeStand0.png", "greenArrow.png", "pickax.png", "gem.png", "tabBack.png",
          "shopTabBuilding.png", "shopTabResource.png"]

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
        # The population box does nothing on a tap; its picture says what the worker count beside it counts.
        box("Button", "btnPopulation", "uiBox.png", [110, 110], [640, 1270], children=[
            box("ImageView", "imgPopulationIcon", "iconPopulation.png", [80, 80], [55, 55], nine=False),
        ]),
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
        button("btnVideoStore", [220, 100], percent=[0.94, 0.72], children=[label(""), red_dot([200, 90])]),
        # Army and training keep the bottom left: the selected object's buttons take the middle of the bottom.
        button("btnTrainBR", [240, 130], percent=[0.08, 0.07], children=[label(""), red_dot([225, 120])]),
        button("btnTrain", [240, 130], percent=[0.2, 0.07], children=[label("")]),
        button("btnBattle", [300, 160], percent=[0.9, 0.08], children=[label("", 56)]),
        # The selection panel's buttons, under the screen's edge until a building is selected.
        button("btnInfo", [200, 120], percent=[0.34, -0.1], children=[label("")]),
        # The two prices share the row, each in its half (a long price is drawn smaller, never over the icon).
        button("btnUpgrade", [280, 140], percent=[0.43, -0.1], children=[
            text("lbl", "", 36, percent=[0.5, 0.75]),
            box("ImageView", "imgGold", "goldIcon.png", position=[26, 40], scale=0.4),
            text("lblGold", "0", 30, [46, 40], anchor=[0, 0.5], fitWidth=88),
            box("ImageView", "imgTree", "lumberIcon.png", position=[162, 40], scale=0.4),
            text("lblTree", "0", 30, [182, 40], anchor=[0, 0.5], fitWidth=86)]),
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


def value_row(y, icon, name, plus):
    """An icon, a value label and its "+" label (placed by the page after the value)."""
    return [box("ImageView", "img" + name[3:] + "Icon", icon, position=[560, y], scale=0.6),
            text(name, "0", 40, [620, y], anchor=[0, 0.5]),
            text(plus, "+0", 40, [800, y], anchor=[0, 0.5], color=[120, 230, 90], visible=False)]


def castle_info():
    """The information and upgrade popup: the common fields, one detail group per kind, the upgrade price
    and time."""
    def group(name, rows):
        return {"type": "Node", "name": name, "size": [0, 0], "position": [0, 0], "children": rows}
    castle = group("ndCastle", value_row(560, "manIcon.png", "lblPopulationMax", "lblPopulationMaxAdd")[:2]
                   + value_row(480, "goldIcon.png", "lblGoldMax", "lblGoldAdd")
                   + value_row(400, "lumberIcon.png", "lblTreeMax", "lblTreeAdd"))
    mine = group("ndMine", [
        box("ImageView", "imgGold", "goldIcon.png", [78, 92], [560, 560], nine=False),
        text("lblGoldPerHour", "0", 40, [620, 560], anchor=[0, 0.5]),
        text("lblGoldPerHourAdd", "+0", 40, [800, 560], anchor=[0, 0.5], color=[120, 230, 90], visible=False),
        box("ImageView", "imgGoldStorage", "goldIcon.png", [78, 92], [560, 480], nine=False),
        text("lblGoldMax", "0", 40, [620, 480], anchor=[0, 0.5]),
        text("lblGoldAdd", "+0", 40, [800, 480], anchor=[0, 0.5], color=[120, 230, 90], visible=False)])
    return {"type": "Node", "name": "castleInfo", "size": [1500, 1000], "children": [
        blocker([750, 500]),
        box("ImageView", "imgBack", "uiBox.png", [1400, 900], [750, 500]),
        close([1400, 900]),
        box("ImageView", "imgIconBack", "uiBox.png", [300, 300], [260, 640]),
        text("lblName", "", 56, [750, 880]),
        text("lblLevel", "Lv.1", 40, [260, 460]),
        box("ImageView", "imgHP", "heart.png", [50, 50], [560, 640], nine=False),
        text("lblHP", "0", 40, [620, 640], anchor=[0, 0.5]),
        castle,
        group("ndFarm", value_row(560, "manIcon.png", "lblPopulation", "lblPopulationAdd")),
        group("ndAttack", value_row(560, "goldIcon.png", "lblAttack", "lblAttackAdd")),
        mine,
        group("ndPopulation", value_row(560, "manIcon.png", "lblPopulation", "lblPopulationAdd")),
        {"type": "Text", "name": "lblDesc", "text": "", "font": "visitor1.ttf", "fontSize": 36,
         "textColor": [255, 255, 255], "size": [1200, 160], "hAlign": "center", "vAlign": "center",
         "position": [750, 260]},
        # Beside the upgrade button, under the description (two lines in the longer languages).
        {"type": "Node", "name": "ndUpgradeTime", "size": [0, 0], "position": [0, 0], "children": [
            text("lblTitle", "", 36, [1200, 150]), text("lblTime", "", 40, [1200, 100])]},
        button("btnUpgrade", [420, 130], position=[750, 110], children=[
            box("ImageView", "imgGold", "goldIcon.png", position=[60, 65], scale=0.5),
            text("lblGold", "0", 36, [110, 65], anchor=[0, 0.5], fitWidth=100),
            box("ImageView", "imgTree", "lumberIcon.png", position=[240, 65], scale=0.5),
            text("lblTree", "0", 36, [290, 65], anchor=[0, 0.5], fitWidth=110)]),
    ]}


def shop():
    """The shop: two tab buttons (tags 0 and 1) over a strip, the scroll view of cards, the building card
    template and three gold and three lumber pack templates (hidden: the page shows clones of them)."""
    def pack(name, icon, image):
        return box("Button", name, "uiBox.png", [600, 640], [-2000, 429], visible=False, children=[
            text("lblTitle", "", 48, [300, 580]),
            box("ImageView", image, icon, [156, 184], [220, 340], nine=False),
            text("lblAmount", "0", 48, [380, 340]),
            box("ImageView", "imgGem", "gemIcon.png", position=[220, 90], scale=0.6),
            text("lblGem", "0", 44, [320, 90])])
    # The tabs stand on the strip, which lies low enough for the tallest tab to stay clear of the top bar.
    children = [
        blocker([1184, 667]),
        box("ImageView", "imgBackground", "whiteRect.png", [2368, 1334], [1184, 667], nine=False, color=[40, 60, 90]),
        box("ImageView", "tabBack", "tabBack.png", [2368, 60], [1184, 900], nine=False, z=10),
    ]
    for n, icon in enumerate(["shopTabBuilding.png", "shopTabResource.png"]):
        children.append(box("Button", "btnTab%d" % n, "uiBox.png", [250.35, 199.01], [200 + 280 * n, 920],
                            tag=n, anchor=[0.5, 0]))
        children.append(box("ImageView", "imgTabIcon%d" % n, icon, [110, 110], [200 + 280 * n, 1020], nine=False))
    children += [
        {"type": "ScrollView", "name": "sv", "size": [2368, 770], "innerSize": [2368, 770],
         "direction": "horizontal", "position": [0, 100]},
        box("Button", "btnBuildingTemp", "uiBox.png", [600, 640], [-2000, 429], visible=False, children=[
            text("lblTitle", "", 44, [300, 590]),
            box("ImageView", "img", "uiBox.png", [300, 300], [300, 360]),
            text("lblCount", "0/0", 40, [300, 180]),
            box("ImageView", "imgGold", "goldIcon.png", position=[90, 80], scale=0.5),
            text("lblGold", "0", 36, [190, 80]),
            box("ImageView", "imgTree", "lumberIcon.png", position=[350, 80], scale=0.5),
            text("lblTree", "0", 36, [460, 80])]),
    ]
    children += [pack("btnGold%d" % i, "goldIcon.png", "imgGold") for i in range(3)]
    children += [pack("btnTree%d" % i, "lumberIcon.png", "imgTree") for i in range(3)]
    children.append(close([2250, 1260]))
    return {"type": "Node", "name": "shop", "size": [2368, 1334], "children": children}


def gem_reward_message_box():
    """The reward box: a scroll that unrolls, the gem, gold and lumber rows, a description, OK (and a No
    that stays hidden unless a page shows it)."""
    return {"type": "Node", "name": "gemRewardMessageBox", "size": [1200, 800], "children": [
        blocker([600, 400]),
        box("ImageView", "imgBackground", "uiBox.png", [1100, 700], [600, 400]),
        {"type": "Text", "name": "lblDescription", "text": "", "font": "visitor1.ttf", "fontSize": 44,
         "textColor": [255, 255, 255], "size": [960, 160], "hAlign": "center", "vAlign": "center",
         "position": [600, 620]},
        box("ImageView", "imgGem", "gem.png", [78, 92], [500, 470], nine=False),
        text("lblGemCount", "0", 48, [650, 470]),
        box("ImageView", "imgGold", "goldIcon.png", [78, 92], [500, 370], nine=False),
        text("lblGold", "0", 48, [650, 370]),
        box("ImageView", "imgTree", "lumberIcon.png", [78, 92], [500, 270], nine=False),
        text("lblTree", "0", 48, [650, 270]),
        button("btnOk", [320, 120], position=[600, 120], children=[label("OK", 48)]),
        box("Button", "btnNo", BOX, [320, 120], [960, 120], visible=False, children=[label("", 48)]),
    ]}


LAYOUTS = {
    "Battle.json": battle,
    "MineButton.json": mine_button,
    "WorkerPopup.json": worker_popup,
    "NotEnoughWorkerUseGem.json": not_enough_worker,
    "CastleInfo.json": castle_info,
    "Shop.json": shop,
    "GemRewardMessageBox.json": gem_reward_message_box,
}


def write(ui_folder):
    write_layouts(ui_folder, LAYOUTS)
