"""The battle HUD's layouts (assets/UI), in our JSON layout format
(engine/ui/LAYOUT_FORMAT.md): the command button, the raid deck bar, the two
right-hand panels, the hero arena's versus bar with its result panel, and the
raid's enemy info panel and result popup, the campaign chest, and the action
game's pause popup that both HUDs carry.

Called by make_assets.py; every widget name here is one the HUD looks up.
Sizes are for the 2368 x 1334 design screen; layouts loaded at the visible
size place their pieces by percent so they follow a wider or taller screen.
"""
import json
import os
import re

FONT = "visitor1.ttf"
WHITE = [255, 255, 255]
DARK = [28, 28, 28, 255]
GREY = [78, 78, 78]

# Frames these layouts and the HUD's code show; placeholders until the art arrives.
FRAMES = ["uiBoxSmallBlue.png", "goldIcon.png", "lumberIcon.png", "manIcon.png", "handIcon.png", "btnMove.png",
          "btnStop.png", "btnAttack.png", "btnGather.png", "btnBuild.png", "btnBuildBetter.png", "star.png",
          "btnSelectAll.png", "btnSelectDrag.png", "btnSelectScreen.png", "btn2xFast.png", "btn3xFast.png",
          "selectedMark.png", "arrowShowHide.png", "workerAxeStand0.png", "check.png", "trophyIcon.png",
          "sword.png"]

ARENA_SLOTS = 12


def text(name, value, size, position=None, percent=None, anchor=None, color=WHITE, outline=True, **extra):
    node = {"type": "Text", "name": name, "text": value, "font": FONT, "fontSize": size, "textColor": color}
    if outline:
        node["outline"] = {"color": DARK, "size": 3}
    if position is not None:
        node["position"] = position
    if percent is not None:
        node["positionPercent"] = percent
    if anchor is not None:
        node["anchor"] = anchor
    node.update(extra)
    return node


def blocker(centre, opacity=150, size=(5000, 3000)):
    """A popup's blocker: a dark panel far larger than any window, centred on the popup, that swallows the
    touches meant for the page under it."""
    return {"type": "Panel", "name": "btnBlock", "size": list(size), "anchor": [0.5, 0.5], "position": centre,
            "touchEnabled": True, "backgroundColor": [0, 0, 0], "backgroundOpacity": opacity}


def box(kind, name, frame, size=None, position=None, percent=None, children=None, nine=True, **extra):
    """A button or image of a sheet frame; a given size stretches it, by nine-slice unless `nine` is off."""
    node = {"type": kind, "name": name}
    node["normal" if kind == "Button" else "image"] = {"frame": frame}
    if size is not None:
        if nine:
            node["scale9"] = True
            node["capInsets"] = [16, 16, 32, 32]
        node["size"] = size
    if position is not None:
        node["position"] = position
    if percent is not None:
        node["positionPercent"] = percent
    if children:
        node["children"] = children
    node.update(extra)
    return node


def menu_button():
    """One command button; the HUD loads it six times onto the world layer ("btnMenu0".."btnMenu5").
    The root has no size: the ring places the button's middle. The caption sits over the button's lower
    edge, the prices over its upper edge, so that neighbours on the ring never overlap; the caption is
    drawn at 0.74 so that its wrapped text area (322.82 wide) fits its backdrop (238.28)."""
    hidden = {"visible": False}
    return {"type": "Node", "name": "menuButton", "size": [0, 0], "children": [
        box("Button", "btn", "uiBox.png", [170, 170], [0, 0]),
        box("ImageView", "imgTitleBack", "uiBox.png", [238.28, 49.56], [0, -80], **hidden),
        text("lbl", "", 30, [0, -80], scale=0.74, **hidden),
        box("ImageView", "imgResourceBack", "uiBox.png", [238, 48], [0, 80], **hidden),
        box("ImageView", "imgGold", "goldIcon.png", position=[-98, 80], scale=0.5, **hidden),
        text("lblGold", "0", 28, [-76, 80], anchor=[0, 0.5], **hidden),
        box("ImageView", "imgLumber", "lumberIcon.png", position=[10, 80], scale=0.5, **hidden),
        text("lblLumber", "0", 28, [32, 80], anchor=[0, 0.5], **hidden),
    ]}


# The HUD's lower left holds the minimap (x 120 to 565) and the five control-group slots after it
# (to about x 1110): the deck bar starts right of them, so no card lies under either.
DECK_BAR_LEFT, DECK_BAR_RIGHT = 1150, 2358


def deck_bar():
    """The raid deck bar: a hint and a scroll view of cards cloned from "btnTemp" (137.05 + 267.3 k apart),
    in the bottom right of the screen (the HUD centres the 2368-wide root)."""
    back_width = DECK_BAR_RIGHT - DECK_BAR_LEFT
    middle = DECK_BAR_LEFT + back_width / 2
    return {"type": "Node", "name": "bottomUnitBar", "size": [2368, 300], "anchor": [0.5, 0], "children": [
        box("ImageView", "imgBack", "uiBox.png", [back_width, 262], [middle, 131], opacity=150),
        text("lbl", "select ground to place soldiers", 44, [middle, 290]),
        {"type": "ScrollView", "name": "svDeck", "size": [back_width - 20, 245], "innerSize": [back_width - 20, 245],
         "direction": "horizontal", "position": [DECK_BAR_LEFT + 10, 8], "anchor": [0, 0], "children": [
             box("Button", "btnTemp", "uiBox.png", [250, 230], [137.05, 122.38])]},
    ]}


def campaign_panel():
    """The campaign panel at the right edge (the HUD puts it at (width - 100, 0)): objective lines,
    the selection and speed buttons; "ndInfo" waits below the screen edge for the info page."""
    row_y = 70

    def button(name, frame, x, children=None):
        return box("Button", name, frame, [120, 120], [x, row_y], children=children)

    return {"type": "Node", "name": "rightBottomPanelForCampaign", "size": [0, 0], "children": [
        box("ImageView", "imgBack", "uiBox.png", [880, 360], [-340, 180], opacity=120),
        {"type": "Node", "name": "ndMission", "position": [-760, 190], "children": [
            text("lblCondition%d" % i, "", 34, [0, 120 - 55 * i], anchor=[0, 0.5]) for i in range(3)]},
        # Tag 0: closed; its tap opens the panel and sets 1.
        dict(button("btnShowHide", "uiBox.png", 0, [box("ImageView", "img", "arrowShowHide.png",
                                                        percent=[0.5, 0.5], rotation=180)]), tag=0),
        button("btnSelectAll", "btnSelectAll.png", -130),
        button("btnSelectDrag", "btnSelectDrag.png", -260),
        box("ImageView", "imgDrawSelected", "selectedMark.png", position=[-260, row_y]),
        button("btnSelectScreen", "btnSelectScreen.png", -390),
        button("btn2xFast", "btn2xFast.png", -520),
        box("ImageView", "img2xSelected", "selectedMark.png", position=[-520, row_y]),
        button("btn3xFast", "btn3xFast.png", -650),
        box("ImageView", "img3xSelected", "selectedMark.png", position=[-650, row_y]),
        {"type": "Node", "name": "ndInfo", "position": [-760, -520], "children": [
            {"type": "ScrollView", "name": "sv", "size": [820, 440], "innerSize": [820, 440],
             "direction": "vertical", "position": [0, 0], "anchor": [0, 0]}]},
    ]}


def right_bottom_panel():
    """The raid panel, loaded at the visible size: raid stars, the next match, surrender."""
    def select(name, frame, percent):
        return box("Button", name, frame, [120, 120], percent=percent)

    return {"type": "Panel", "name": "rightBottomPanel", "size": [2368, 1334], "children": [
        select("btnSelectAll", "btnSelectAll.png", [0.8, 0.06]),
        select("btnSelectDrag", "btnSelectDrag.png", [0.86, 0.06]),
        box("ImageView", "imgDrawSelected", "selectedMark.png", percent=[0.86, 0.06]),
        select("btnSelectScreen", "btnSelectScreen.png", [0.92, 0.06]),
        {"type": "Panel", "name": "ndBattle", "size": [440, 320], "anchor": [1, 1], "positionPercent": [0.99, 0.98],
         "children": [
             box("ImageView", "imgStar0", "star.png", position=[100, 260]),
             box("ImageView", "imgStar1", "star.png", position=[220, 260]),
             box("ImageView", "imgStar2", "star.png", position=[340, 260]),
             box("Button", "btnFindMatch", "uiBoxSmallBlue.png", [380, 150], [220, 95], children=[
                 box("ImageView", "imgGold", "goldIcon.png", position=[150, 105], scale=0.6),
                 text("lblGold", "20", 40, [230, 105]),
                 text("lbl", "next match", 36, [190, 40]),
             ]),
         ]},
        box("Button", "btnSurrender", "uiBoxSmallBlue.png", [320, 110], percent=[0.92, 0.42], children=[
            text("lbl", "surrender", 40, percent=[0.5, 0.5])]),
        {"type": "Panel", "name": "ndMission", "size": [600, 200], "positionPercent": [0.7, 0.1]},
    ]}


def shortcut_button():
    """One control-group slot; the HUD loads it five times beside the minimap ("btnShortcut0".."4").
    The root's origin is the slot's lower left corner; "img" shows the group's first unit at 80 x 80.
    Five of them end left of the bottom centre, where the disassemble buttons rise."""
    return {"type": "Node", "name": "shortcutButton", "size": [96, 96], "children": [
        box("Button", "btn", "uiBox.png", [96, 96], [48, 48]),
        box("ImageView", "img", "uiBox.png", position=[48, 48], visible=False),
        text("lblPlus", "+", 52, [48, 48]),
        text("lblIndex", "1", 24, [10, 74], anchor=[0, 0.5]),
        text("lblCount", "0", 26, [88, 24], anchor=[1, 0.5]),
    ]}


def pvp_ui():
    """The hero arena's versus bar, loaded at the visible size, with the arena's result panel."""
    def slot(name, x, y):
        return box("ImageView", name, "uiBox.png", [110, 130], [x, y],
                   children=[text("lblLevel_5", "Lv.1", 24, percent=[0.5, 0.18])])

    own = [slot("img_%d" % n, 130 + 120 * (n % 6), 470 - 150 * (n // 6)) for n in range(ARENA_SLOTS)]
    enemy = [slot("imgEnemy_%d" % n, 1070 + 120 * (n % 6), 470 - 150 * (n // 6)) for n in range(ARENA_SLOTS)]
    result = box("ImageView", "imgResult", "uiBox.png", [1800, 860], percent=[0.5, 0.45], children=[
        text("lblWin", "WIN", 90, [900, 780]),
        text("lblLose", "LOSE", 90, [900, 780]),
        text("lblPlayerName", "", 44, [450, 680]),
        text("lblTrophyPlayer", "1000", 40, [450, 620]),
        text("lblTrophyUpDownPlayer", "", 40, [650, 620]),
        text("lblEnemyName", "", 44, [1350, 680]),
        text("lblTrophyEnemy", "1000", 40, [1350, 620]),
        box("Button", "btnOk", "uiBoxSmallBlue.png", [300, 110], [900, 90],
            children=[text("lbl", "ok", 40, percent=[0.5, 0.5])]),
    ] + own + enemy)
    return {"type": "Panel", "name": "pvpUI", "size": [2368, 1334], "children": [
        box("ImageView", "imgVSBack", "uiBox.png", [2200, 150], percent=[0.5, 0.93], children=[
            text("lblPlayerName", "ME", 44, [300, 105]),
            text("lblPlayerTrophy", "1000", 36, [300, 40]),
            text("lblEnemyName", "", 44, [1900, 105]),
            text("lblEnemyTrophy", "1000", 36, [1900, 40]),
        ]),
        box("ImageView", "imgPlayerEnergy", "whiteRect.png", [1000, 115.82], percent=[0.47, 0.8], nine=False,
            anchor=[1, 0.5], color=[70, 200, 90]),
        box("ImageView", "imgEnemyEnergy", "whiteRect.png", [1000, 115.82], percent=[0.53, 0.8], nine=False,
            anchor=[0, 0.5], color=[70, 130, 230]),
        text("lblVs", "60", 64, percent=[0.5, 0.8]),
        text("lblCount", "4", 180, percent=[0.5, 0.55]),
        result,
    ]}


def enemy_info():
    """The raided player's name, trophies and loot pool, loaded at the visible size (top left)."""
    def line(icon, name, y):
        return [box("ImageView", "img" + name[3:], icon, position=[40, y], scale=0.6),
                text(name, "0", 40, [80, y], anchor=[0, 0.5])]

    return {"type": "Panel", "name": "battleEnemyInfo", "size": [2368, 1334], "children": [
        {"type": "Panel", "name": "ndEnemy", "size": [520, 260], "anchor": [0, 1], "positionPercent": [0.01, 0.98],
         "children": [box("ImageView", "imgBack", "uiBox.png", [520, 260], [260, 130], opacity=120),
                      text("lblName", "", 44, [30, 220], anchor=[0, 0.5])]
         + line("trophyIcon.png", "lblTrophy", 160) + line("goldIcon.png", "lblGold", 100)
         + line("lumberIcon.png", "lblTree", 40)},
    ]}


def raid_result():
    """The raid result popup: swords and stars on the title, the outcome, the rewards and OK.
    The HUD centres it across the screen; the icons sit inside their labels, so a hidden label hides its icon."""
    def reward(name, icon, y):
        children = [box("ImageView", "img", icon, position=[-40, 25], scale=0.6)] if icon else None
        node = text(name, "0", 48, [450, y])
        if children:
            node["children"] = children
        return node

    return {"type": "Node", "name": "raidResult", "size": [1400, 1000], "position": [0, 167], "children": [
        blocker([700, 500]),
        box("ImageView", "imgBack", "uiBox.png", [1400, 1000], [700, 500]),
        box("ImageView", "imgTitle", "uiBoxSmallBlue.png", [900, 280], [700, 840], children=[
            box("ImageView", "imgSwordL", "sword.png", position=[110, 140]),
            box("ImageView", "imgSwordR", "sword.png", position=[790, 140], scale=[-1, 1]),
            box("ImageView", "imgStar0", "star.png", position=[300, 190]),
            box("ImageView", "imgStar1", "star.png", position=[450, 220]),
            box("ImageView", "imgStar2", "star.png", position=[600, 190]),
            text("lbl", "win", 72, [450, 70]),
        ]),
        {"type": "Node", "name": "imgBody", "size": [900, 420], "position": [250, 220], "children": [
            text("lblReward", "reward", 48, [450, 380]),
            reward("lblTrophy", "trophyIcon.png", 280),
            reward("lblGold", "goldIcon.png", 180),
            reward("lblTree", "lumberIcon.png", 80),
        ]},
        box("Button", "btnOk", "uiBoxSmallBlue.png", [300, 110], [700, 110],
            children=[text("lbl", "ok", 44, percent=[0.5, 0.5])]),
    ]}


def campaign_chest():
    """The campaign chest (the battle HUD's offer and the title's chest shop): the chest with an invisible
    open button over it, three invisible reward places, the four reward templates, which rest off the
    popup's left edge (the code shows clones of them on the places), and OK, 650 below its place until
    the rewards are out."""
    def reward(name, frame, children=None):
        return box("ImageView", name, frame, position=[-600, 500], scale=2, children=children)

    return {"type": "Node", "name": "campaignChest", "size": [1400, 1000], "children": [
        blocker([700, 500]),
        box("ImageView", "imgBack", "uiBox.png", [1400, 1000], [700, 500]),
        box("ImageView", "imgChest", "chestWood.png", position=[700, 600], scale=4),
        box("Button", "btnOpen", "uiBox.png", [420, 360], [700, 600]),
        box("ImageView", "imgPos0", "uiBox.png", [160, 160], [400, 300]),
        box("ImageView", "imgPos1", "uiBox.png", [160, 160], [700, 300]),
        box("ImageView", "imgPos2", "uiBox.png", [160, 160], [1000, 300]),
        reward("imgGold", "goldIcon.png"),
        reward("imgLumber", "lumberIcon.png"),
        reward("imgGem", "gemIcon.png"),
        reward("imgEventItem", "uiBox.png", [box("ImageView", "imgIcon", "eventItem1.png", position=[32, 32])]),
        box("Button", "btnOk", "uiBoxSmallBlue.png", [300, 110], [700, 110 - 650],
            children=[text("lbl", "ok", 44, percent=[0.5, 0.5])]),
    ]}


def pause_popup():
    """The action game's pause popup: a panel as high as the design screen (the HUD centres it by its
    width, at the bottom edge), its title and the three buttons: resume, retry the stage, the stage list."""
    def button(name, caption, y):
        return box("Button", name, "uiBoxSmallBlue.png", [420, 140], [300, y],
                   children=[text("lbl" + name, caption, 48, percent=[0.5, 0.5])])

    return {"type": "Panel", "name": "pauseLayer", "size": [600, 1334], "backgroundColor": [0, 0, 0],
            "backgroundOpacity": 150, "touchEnabled": True, "swallowTouches": True, "children": [
                text("lblPause", "PAUSE", 80, [300, 1000]),
                button("Button_14", "RESUME", 780),
                button("Button_14_0", "RETRY", 600),
                button("Button_14_1", "STAGES", 420),
            ]}


def battle_menu():
    """The battle menu: a dim block over the whole screen behind a panel of five buttons. The HUD
    centres it across the screen; every widget the HUD binds sits directly under the root."""
    def button(name, caption, y):
        return box("Button", name, "uiBoxSmallBlue.png", [560, 150], [450, y],
                   children=[text("lbl", caption, 48, percent=[0.5, 0.5])])

    return {"type": "Node", "name": "menu", "size": [900, 1100], "position": [0, 117], "children": [
        blocker([450, 550], opacity=100, size=(4736, 2668)),
        box("ImageView", "imgBack", "verticalScrollBackground.png", [900, 1100], [450, 550], touchEnabled=True),
        text("lblTitle", "menu", 64, [450, 1000]),
        button("btnContinue", "resume", 840),
        button("btnSave", "save", 670),
        button("btnLoad", "load", 500),
        button("btnSound", "sound", 330),
        button("btnQuit", "exit", 160),
    ]}


LAYOUTS = {
    "MenuButton.json": menu_button,
    "BottomUnitBar.json": deck_bar,
    "RightBottomPanelForCampaign.json": campaign_panel,
    "RightBottomPanel.json": right_bottom_panel,
    "PvpUI.json": pvp_ui,
    "BattleEnemyInfo.json": enemy_info,
    "WinPopup.json": raid_result,
    "CampaignChest.json": campaign_chest,
    "ShortcutButton.json": shortcut_button,
    "Brinholt_UI_Pause.json": pause_popup,
    "Menu.json": battle_menu,
}

# Language rows these layouts and the HUD show (the campaign panel's objective lines among them):
# key -> (english, korean, french).
TEXTS = {
    "menu": ("Menu", "메뉴", "Menu"),
    # the battle menu, its slot lists and the support offer
    "resume": ("Resume", "계속하기", "Reprendre"),
    "sound": ("Sound", "소리", "Son"),
    "overwrite save data": ("Replace the match saved in this slot?", "이 슬롯에 저장된 게임을 덮어쓸까요?",
                            "Remplacer la partie enregistrée ici ?"),
    "load data": ("Load this saved match? The battle in progress is left.", "저장된 게임을 불러올까요? 진행 중인 전투는 끝납니다.",
                  "Charger cette partie ? La bataille en cours est abandonnée."),
    "choose support": ("Choose your support", "지원군을 고르세요", "Choisissez vos renforts"),
    "select support": ("Call in", "호출", "Appeler"),
    "not enough ticket": ("You have no golden ticket.", "황금 티켓이 없습니다.", "Vous n'avez pas de ticket doré."),
    # the action game's auto-targeting switch
    "auto targeting": ("Auto targeting", "자동 조준", "Visée automatique"),
    "manual targeting": ("Manual targeting", "수동 조준", "Visée manuelle"),
    # the stages' titles as the slot lists show them
    "stage title 0": ("First Orders", "첫 명령", "Premiers ordres"),
    "stage title 1": ("The Border Farms", "국경 농장", "Les fermes frontalières"),
    "stage title 2": ("Trolls in the Woods", "숲속의 트롤", "Trolls dans les bois"),
    "stage title 3": ("The Walled Pens", "성벽 우리", "Les enclos murés"),
    "stage title 4": ("River Crossing", "강 건너기", "La traversée"),
    "stage title 5": ("Smoke on the Hill", "언덕 위 연기", "Fumée sur la colline"),
    "stage title 6": ("The Old Mine", "오래된 광산", "La vieille mine"),
    "stage title 7": ("Night Watch", "야간 경계", "Garde de nuit"),
    "stage title 8": ("The Long Road", "머나먼 길", "La longue route"),
    "stage title 9": ("Burning Fields", "불타는 들판", "Champs en feu"),
    "stage title 10": ("The Siege", "포위전", "Le siège"),
    "stage title 11": ("The Last Gate", "마지막 관문", "La dernière porte"),
    "stage title 12": ("Into Orc Lands", "오크의 땅으로", "En terre orque"),
    "stage title 13": ("Goblin Tunnels", "고블린 굴", "Tunnels gobelins"),
    "stage title 14": ("The Bomb Makers", "폭탄 장인", "Les artificiers"),
    "stage title 15": ("Troll Bridge", "트롤 다리", "Le pont du troll"),
    "stage title 16": ("Wizard Tower", "마법사의 탑", "La tour du sorcier"),
    "stage title 17": ("Red Banners", "붉은 깃발", "Bannières rouges"),
    "stage title 18": ("The Barbecue", "바비큐", "Le barbecue"),
    "stage title 19": ("Ash Valley", "잿빛 계곡", "La vallée de cendre"),
    "stage title 20": ("War Drums", "전쟁의 북", "Tambours de guerre"),
    "stage title 21": ("The Iron Camp", "강철 진영", "Le camp de fer"),
    "stage title 22": ("Chieftain's Hall", "족장의 전당", "La salle du chef"),
    "stage title 23": ("The Final March", "마지막 행군", "La marche finale"),
    "stage title 24": ("Homecoming", "귀환", "Le retour"),
    "stage title 25": ("Epilogue", "에필로그", "Épilogue"),
    # the win popup and the rate prompt
    "mission cleared": ("Mission cleared", "임무 완료", "Mission accomplie"),
    "mission failed": ("Mission failed", "임무 실패", "Mission échouée"),
    # a multiplayer match: the wait for the other player, and the two ends without a winner
    "waiting for other player": ("Waiting for the other player...", "상대 플레이어를 기다리는 중...",
                                 "En attente de l'autre joueur..."),
    "connection lost": ("Connection lost", "연결이 끊어졌습니다", "Connexion perdue"),
    "the game went out of step": ("The game went out of step", "게임이 서로 어긋났습니다",
                                  "La partie s'est désynchronisée"),
    "time": ("Time", "시간", "Temps"),
    "gold text": ("Gold", "금", "Or"),
    "lumber text": ("Lumber", "목재", "Bois"),
    "used": ("spent", "사용", "dépensé"),
    "earned": ("earned", "획득", "gagné"),
    "produced unit": ("Units trained", "훈련한 유닛", "Unités entraînées"),
    "killed unit": ("Enemies defeated", "물리친 적", "Ennemis vaincus"),
    "enjoy game": ("Are you enjoying Mossbrand?", "모스브랜드가 재미있나요?", "Mossbrand vous plaît ?"),
    "rate game": ("Please rate the game!", "게임을 평가해 주세요!", "Notez le jeu, s'il vous plaît !"),
    "later": ("Later", "나중에", "Plus tard"),
    "never show": ("Don't ask again", "다시 묻지 않기", "Ne plus demander"),
    "win": ("Victory", "승리", "Victoire"),
    "lose": ("Defeat", "패배", "Défaite"),
    "reward": ("Reward", "보상", "Récompense"),
    "next match": ("Next", "다음 상대", "Suivant"),
    "surrender": ("Surrender", "항복", "Abandonner"),
    "gold left": ("%d gold left", "남은 금: %d", "Or restant : %d"),
    "select all": ("All your forces selected", "모든 병력 선택", "Toutes vos troupes choisies"),
    "select screen": ("Forces on the screen selected", "화면 안의 병력 선택", "Troupes à l'écran choisies"),
    "drag to select": ("Drag over the map to select", "지도를 끌어서 선택하세요", "Glissez sur la carte pour choisir"),
    "select ground to place soldiers": ("Tap the ground to place your soldiers", "병사를 놓을 땅을 누르세요",
                                        "Touchez le sol pour placer vos soldats"),
    "hacker report": ("Players who cheat are reported and banned.", "부정 행위자는 신고되어 차단됩니다.",
                      "Les tricheurs sont signalés et bannis."),
    "No resources are found.": ("No gold mine or tree is near.", "근처에 금광이나 나무가 없습니다.",
                                "Aucune mine d'or ni aucun arbre à proximité."),
    "build lumbermill first": ("Build a lumbermill first.", "먼저 제재소를 지으세요.",
                               "Construisez d'abord une scierie (lumbermill)."),
    "build orc barracks first": ("Build a weapon house (orc barracks) first.", "먼저 무기고(오크 병영)를 지으세요.",
                                 "Construisez d'abord une armurerie (weapon house)."),
    "objective build farm": ("Build farms", "농장 짓기", "Construire des fermes"),
    "objective build barracks": ("Build barracks", "병영 짓기", "Construire une caserne"),
    "objective train swordsman": ("Train swordmen", "검사 훈련하기", "Entraîner des épéistes"),
    "objective destroy them all": ("Destroy every enemy", "적을 모두 물리치기", "Détruire tous les ennemis"),
    "objective protect all": ("Lose no building", "건물을 모두 지키기", "Ne perdre aucun bâtiment"),
    "objective survive": ("Survive %d minutes", "%d분 동안 버티기", "Survivre %d minutes"),
    "tutorial 0": ("Welcome, commander! Tap one of your units to select it.",
                   "환영합니다, 사령관님! 유닛 하나를 눌러 선택하세요.",
                   "Bienvenue, commandant ! Touchez une de vos unités pour la choisir."),
    "tutorial 1": ("Now tap the ground: the selected unit walks there.", "이제 땅을 누르세요. 선택한 유닛이 그곳으로 갑니다.",
                   "Touchez le sol : l'unité choisie s'y rend."),
    "tutorial 3": ("Select a worker, then tap the gold mine to dig gold.", "일꾼을 선택하고 금광을 눌러 금을 캐세요.",
                   "Choisissez un ouvrier, puis touchez la mine d'or."),
    "tutorial 4": ("Send a worker to a tree to cut lumber.", "일꾼을 나무로 보내 목재를 모으세요.",
                   "Envoyez un ouvrier couper du bois sur un arbre."),
    "tutorial 5": ("Select a worker and press the build button.", "일꾼을 선택하고 건설 버튼을 누르세요.",
                   "Choisissez un ouvrier et appuyez sur le bouton construire."),
    "tutorial 6": ("Build a farm: farms feed your army.", "농장을 지으세요. 농장은 군대를 먹여 살립니다.",
                   "Construisez une ferme : elle nourrit votre armée."),
    "tutorial 7": ("Build barracks to train soldiers.", "병영을 지어 병사를 훈련하세요.",
                   "Construisez une caserne pour entraîner des soldats."),
    "tutorial 8": ("Select the barracks and train a swordman.", "병영을 선택하고 검사를 훈련하세요.",
                   "Choisissez la caserne et entraînez un épéiste."),
    "tutorial 10": ("Select your soldiers and tap the ground twice to attack on the way.",
                    "병사를 선택하고 땅을 두 번 눌러 공격하며 이동하세요.",
                    "Choisissez vos soldats et touchez deux fois le sol pour attaquer en chemin."),
    "tutorial 11": ("Well done! Now destroy the enemy base.", "잘했습니다! 이제 적 기지를 파괴하세요.",
                    "Bravo ! Détruisez maintenant la base ennemie."),
    "tutorialHowTo0": ("Tap a unit to select it.", "유닛을 눌러 선택합니다.", "Touchez une unité pour la choisir."),
    "tutorialHowTo1": ("Tap the ground to move.", "땅을 눌러 이동합니다.", "Touchez le sol pour vous déplacer."),
    "tutorialHowTo3": ("Workers carry gold to the castle.", "일꾼은 금을 성으로 나릅니다.",
                       "Les ouvriers portent l'or au château."),
    "tutorialHowTo4": ("Lumber comes from trees.", "목재는 나무에서 얻습니다.", "Le bois vient des arbres."),
    "tutorialHowTo5": ("Buildings cost gold and lumber.", "건물에는 금과 목재가 듭니다.",
                       "Les bâtiments coûtent de l'or et du bois."),
    "tutorialHowTo6": ("Each farm feeds more soldiers.", "농장마다 더 많은 병사를 먹입니다.",
                       "Chaque ferme nourrit plus de soldats."),
    "tutorialHowTo7": ("Barracks train swordmen and archers.", "병영에서 검사와 궁수를 훈련합니다.",
                       "La caserne entraîne épéistes et archers."),
    "tutorialHowTo8": ("Tap a unit in the ring to train it.", "고리의 유닛을 눌러 훈련합니다.",
                       "Touchez une unité de l'anneau pour l'entraîner."),
    "tutorialHowTo10": ("Two quick taps: move and fight on the way.", "빠르게 두 번: 이동하며 싸웁니다.",
                        "Deux touches rapides : avancer en combattant."),
}


def dumps(layout):
    """Indented JSON with short lists and picture objects kept on one line."""
    out = json.dumps(layout, indent=1, ensure_ascii=False)
    out = re.sub(r"\[\s+([^\[\]{}]*?)\s+\]", lambda m: "[" + ", ".join(p.strip() for p in m.group(1).split(",")) + "]",
                 out)
    return re.sub(r'\{\s+"(frame)": ([^{}]*?)\s+\}', lambda m: '{"%s": %s}' % (m.group(1), m.group(2)), out)


# Button pictures with a pressed twin (drawn by tools/assetgen/panels.py): a layout's button on one of them shows
# the twin while it is held.
PRESSED_LOOKS = ("uiBox.png", "uiBoxSmall.png", "uiBoxSmallBlue.png")


def with_pressed_looks(node):
    """Gives every button of `node` whose picture has a pressed twin that twin, unless it names its own."""
    if isinstance(node, dict):
        normal = node.get("normal")
        frame = normal.get("frame") if isinstance(normal, dict) else None
        if node.get("type") == "Button" and frame in PRESSED_LOOKS and "pressed" not in node:
            node["pressed"] = {"frame": frame[:-len(".png")] + "Pressed.png"}
        for child in node.get("children") or []:
            with_pressed_looks(child)
    return node


# Room kept between a fitted text and the edge of its box, each side.
FIT_MARGIN = 12


def fit_width(text, box_width):
    """The widest a one-line text of a box `box_width` wide may be drawn, from where it stands (its anchor
    point, by points or percent) to the nearer edge; None when its place is not known here."""
    if "positionPercent" in text:
        x = text["positionPercent"][0] * box_width
    elif "position" in text:
        x = text["position"][0]
    else:
        return None
    anchor = text.get("anchor", [0.5, 0.5])[0]
    scale = text.get("scale", 1)
    if not isinstance(scale, (int, float)) or scale <= 0:
        return None
    if anchor == 0.5:
        room = 2 * min(x, box_width - x)
    elif anchor == 0:
        room = box_width - x
    elif anchor == 1:
        room = x
    else:
        return None
    room = (room - 2 * FIT_MARGIN) / scale
    return round(room, 1) if room > 0 else None


def with_fitted_texts(node):
    """Gives every text of `node` that stands inside a box of a known size, with no text area of its own, a
    fit width: the languages' captions are longer or shorter than the English, and a longer one is drawn in a
    smaller font rather than past its button or panel."""
    if isinstance(node, dict):
        size = node.get("size")
        for child in node.get("children") or []:
            if (isinstance(size, list) and len(size) == 2 and isinstance(child, dict) and child.get("type") == "Text"
                    and "size" not in child and "fitWidth" not in child):
                room = fit_width(child, size[0])
                if room:
                    child["fitWidth"] = room
            with_fitted_texts(child)
    return node


def write_layouts(ui_folder, layouts):
    """Writes each layout of `layouts` (file name -> builder of its root) into `ui_folder`."""
    os.makedirs(ui_folder, exist_ok=True)
    for name, build in layouts.items():
        with open(os.path.join(ui_folder, name), "w", encoding="utf-8") as f:
            f.write(dumps({"version": 1, "root": with_fitted_texts(with_pressed_looks(build()))}) + "\n")


def write(ui_folder):
    write_layouts(ui_folder, LAYOUTS)
