"""The daily loops' layouts (assets/UI), in our JSON layout format
(engine/ui/LAYOUT_FORMAT.md): the daily missions, the attendance board and
the video store. Also the language rows these screens and the base tutorial
name, the pictures the tutorial loads as image files and the standing big
worker's skeleton.

Called by make_assets.py; every widget name here is one the base page looks
up. Sizes are for the 2368 x 1334 design screen. The amounts the video
store's random and unit ladders show stand here, in their "lblGold" labels
(the grants themselves are fixed by the game's step table).
"""
from base_layouts import blocker, close
from hud_layouts import box, text, write_layouts

# key: (english, korean, french), as make_assets.TEXTS.
TEXTS = {
    "daily mission 0": ("Win a colosseum battle", "콜로세움 전투에서 승리하기", "Gagnez un combat au Colisée"),
    "daily mission 1": ("Win today's campaign stage", "오늘의 캠페인 스테이지 승리하기",
                        "Gagnez l'étape de campagne du jour"),
    "daily mission 2": ("Win a raid", "약탈에서 승리하기", "Gagnez un pillage"),
    "daily mission 3": ("Win a local battle", "로컬 전투에서 승리하기", "Gagnez une bataille locale"),
    "receive": ("Receive", "받기", "Recevoir"),
    "challenge": ("Go", "도전", "Défier"),
    "daily reward": ("Daily reward", "출석 보상", "Récompense du jour"),
    "day 1": ("Day 1", "1일", "Jour 1"),
    "video store": ("Video store", "영상 상점", "Boutique vidéo"),
    "battle tutorial 0": ("Welcome to your base, chief! Here your village grows into a fortress.",
                          "기지에 오신 것을 환영합니다, 대장님! 이곳에서 마을이 요새로 자랍니다.",
                          "Bienvenue dans votre base, chef ! Ici, votre village devient une forteresse."),
    "battle tutorial 1": ("Gold mines dig gold while you are away. Tap the coin over a mine to collect it.",
                          "금광은 자리를 비운 동안에도 골드를 캡니다. 광산 위의 동전을 눌러 모으세요.",
                          "Les mines extraient de l'or en votre absence. Touchez la pièce au-dessus pour la récolter."),
    "battle tutorial 2": ("Lumber comes from lumber mills and from the trees you cut.",
                          "목재는 제재소와 베어낸 나무에서 얻습니다.",
                          "Le bois vient des scieries et des arbres que vous coupez."),
    "battle tutorial 3": ("A barracks lets you train soldiers for your army.",
                          "병영이 있으면 군대의 병사를 훈련할 수 있습니다.",
                          "Une caserne vous permet d'entraîner des soldats."),
    "battle tutorial 4": ("Soldiers in your deck stand on the base and march into your raids.",
                          "덱에 있는 병사는 기지에 서 있다가 약탈에 나섭니다.",
                          "Les soldats de votre deck gardent la base et partent en pillage."),
    "battle tutorial 5": ("Press Build to place new buildings. Each one needs a free worker.",
                          "건설을 눌러 새 건물을 놓으세요. 건물마다 쉬는 일꾼이 필요합니다.",
                          "Appuyez sur Construire pour placer un bâtiment. Il faut un ouvrier libre."),
    "battle tutorial 6": ("Watcher towers shoot at raiders who come for your gold.",
                          "감시탑은 골드를 노리는 침입자를 공격합니다.",
                          "Les tours de guet tirent sur les pillards venus voler votre or."),
    "battle tutorial 7": ("Tap a building to see its information, upgrade it or finish its work.",
                          "건물을 누르면 정보를 보고, 업그레이드하거나 작업을 끝낼 수 있습니다.",
                          "Touchez un bâtiment pour le voir, l'améliorer ou finir ses travaux."),
    "battle tutorial 8": ("Press Battle to raid other players and bring back their loot.",
                          "전투를 눌러 다른 플레이어를 약탈하고 전리품을 가져오세요.",
                          "Appuyez sur Combat pour piller d'autres joueurs et ramener leur butin."),
    "battle tutorial 9": ("After a raid on your base a shield keeps you safe for a while.",
                          "기지가 약탈당한 뒤에는 방패가 한동안 지켜 줍니다.",
                          "Après un pillage de votre base, un bouclier vous protège un moment."),
    "battle tutorial 10": ("Win stars and trophies to climb the ranking. Good luck, chief!",
                           "별과 트로피를 모아 순위를 올리세요. 행운을 빕니다, 대장님!",
                           "Gagnez étoiles et trophées pour monter au classement. Bonne chance, chef !"),
    "battle tutorial reward": ("Here is something to start with!", "시작 선물입니다!", "Voici de quoi commencer !"),
    "battle record tutorial": ("This is your defence record: every raid on your base is listed here. "
                               "Take revenge on a raider, or visit their base.",
                               "방어 기록입니다. 기지에 들어온 약탈이 모두 여기에 남습니다. "
                               "약탈자에게 복수하거나 그 기지를 구경하세요.",
                               "Voici votre journal de défense : chaque pillage de votre base y figure. "
                               "Vengez-vous d'un pillard, ou visitez sa base."),
}

# Pictures the base tutorial loads as image files (the others of its table are sheet frames).
FILE_IMAGES = ["swordIcon.png", "lumberIcon.png", "btnBuild.png", "handIcon.png", "btnAttack.png",
               "iconShield.png", "iconStar.png"]
# Frames these layouts show.
FRAMES = ["gemIcon.png", "goldIcon.png", "lumberIcon.png", "tabBack.png", "videoTabRandom.png",
          "videoTabUnit.png", "videoTabGem.png", "heart.png"]
# Skeletons of the base page: file stem -> {animation: seconds}.
SKELETONS = {"workerBigStand": {"idle": 1.2}}

BOX = "uiBoxSmallBlue.png"
# The step amounts of the random and unit ladders, as their labels show them (the gem ladder's are the page's).
RANDOM_AMOUNTS = ["20", "20", "20", "20", "20", "1", "40", "40", "40", "40", "40", "1"]
UNIT_AMOUNTS = ["20", "20", "20", "20", "20", "100", "40", "40", "40", "40", "40", "1"]


def label(shown="", size=40, **extra):
    return text("lbl", shown, size, percent=[0.5, 0.5], **extra)


def daily_mission():
    """Four rows of a mission text, its 5 gems and its button (tag = the mission), the time to midnight."""
    rows = []
    for i in range(4):
        y = 720 - 170 * i
        rows.append(box("ImageView", "imgRow%d" % i, "uiBox.png", [1300, 150], [750, y], opacity=200))
        rows.append(text("lblMission%d" % i, "", 40, [160, y], anchor=[0, 0.5]))
        rows.append(box("ImageView", "imgGem%d" % i, "gemIcon.png", position=[960, y], scale=0.5))
        rows.append(text("lblGem%d" % i, "5", 40, [1010, y], anchor=[0, 0.5]))
        rows.append(box("Button", "btn%d" % i, BOX, [260, 110], [1230, y], tag=i, children=[label("", 38)]))
    return {"type": "Node", "name": "dailyMission", "size": [1500, 1100], "children": [
        blocker([750, 550]),
        box("ImageView", "imgBackground", "uiBox.png", [1450, 1000], [750, 500]),
        text("lblTitle", "", 56, [750, 930]),
        text("lblTimeLeft", "", 36, [750, 860]),
        *rows,
        close([1420, 950]),
    ]}


def attend_reward():
    """The board of 16 slots in two rows of eight, claimed left to right, top row first; the soldier slots
    6, 13 and 15 show the soldier in place of "img" and have no count."""
    slots = []
    for i in range(16):
        x, y = 170 + 230 * (i % 8), 640 - 300 * (i // 8)
        children = [text("lbl", "", 34, [105, 40]), box("ImageView", "img", "gemIcon.png", position=[105, 165],
                                                              scale=0.8)]
        if i not in (6, 13, 15):
            children.append(text("lblCount", "10", 34, [105, 230]))
        slots.append(box("Button", "btn_%d" % i, "uiBox.png", [210, 280], [x, y], tag=i, children=children))
    return {"type": "Node", "name": "attendReward", "size": [2000, 1100], "children": [
        blocker([1000, 550]),
        box("ImageView", "imgBackground", "uiBox.png", [1950, 1000], [1000, 500]),
        text("lblTitle", "", 56, [1000, 930]),
        *slots,
        close([1920, 950]),
    ]}


def ladder(name, amounts, icon, questions=(), visible=True):
    """One tab's panel: twelve step buttons in two rows of six, each with its amount, icon and check image."""
    steps = []
    for i in range(12):
        x, y = 290 + 340 * (i % 6), 700 - 350 * (i // 6)
        children = [
            box("ImageView", "imgIconGold", icon, position=[110, 170], scale=0.9),
            text("lblGold", amounts[i], 44, [190, 170]),
            {"type": "ImageView", "name": "img", "position": [150, 60]},
            text("lblStep", str(i + 1), 30, [40, 265]),
        ]
        if i in questions:
            children.append(text("lblQuestion", "?", 60, [110, 170], color=[255, 230, 120]))
        steps.append(box("Button", "btnGem%d" % i, "uiBox.png", [300, 300], [x, y], children=children))
    return {"type": "Node", "name": name, "size": [2368, 1000], "position": [0, 0], "visible": visible,
            "children": steps}


def video_store():
    """Three tabs over "tabBack", the random, unit and gem ladders and the time to the daily reset."""
    unit = ladder("ndTabUnit", UNIT_AMOUNTS, "lumberIcon.png", visible=False)
    for i in (5,):
        unit["children"][i]["children"][0] = box("ImageView", "imgIconGold", "goldIcon.png", position=[110, 170],
                                                 scale=0.9)
    last = unit["children"][11]
    last["children"][0] = box("ImageView", "imgIconGold", "uiBox.png", [100, 100], [110, 170], opacity=0)
    last["children"] += [box("ImageView", "imgNext", "uiBox.png", [60, 60], [250, 250], opacity=0),
                         text("lblNext", "", 26, [250, 290])]
    random = ladder("ndTabRandom", RANDOM_AMOUNTS, "lumberIcon.png", questions=(5, 11))
    for i in (5, 11):
        random["children"][i]["children"][0] = box("ImageView", "imgIconGold", "uiBox.png", [100, 100], [110, 170],
                                                   opacity=0)
    gem = ladder("ndTabGem", [""] * 12, "gemIcon.png", visible=False)
    # The tabs stand on the strip, which lies low enough for the tallest tab to stay clear of the top bar.
    children = [
        blocker([1184, 667]),
        box("ImageView", "imgBackground", "whiteRect.png", [2368, 1334], [1184, 667], nine=False,
            color=[40, 50, 80]),
        box("ImageView", "tabBack", "tabBack.png", [2368, 60], [1184, 900], nine=False, z=10),
    ]
    for n, icon in enumerate(["videoTabRandom.png", "videoTabUnit.png", "videoTabGem.png"]):
        children.append(box("Button", "btnTab%d" % n, "uiBox.png", [250.35, 199.01], [200 + 280 * n, 920],
                            tag=n, anchor=[0.5, 0]))
        children.append(box("ImageView", "imgTabIcon%d" % n, icon, [110, 110], [200 + 280 * n, 1020], nine=False))
    children += [
        text("lblQuestion", "?", 50, [200, 1110], color=[255, 230, 120]),
        text("lblTimer", "", 40, [1800, 1110]),
        random, unit, gem,
        close([2250, 1200]),
    ]
    return {"type": "Node", "name": "videoStore", "size": [2368, 1334], "children": children}


LAYOUTS = {
    "DailyMission.json": daily_mission,
    "AttendReward.json": attend_reward,
    "VideoStore.json": video_store,
}


def write(ui_folder):
    write_layouts(ui_folder, LAYOUTS)
