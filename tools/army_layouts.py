"""The army's layouts (assets/UI), in our JSON layout format
(engine/ui/LAYOUT_FORMAT.md): the train popup with its three tabs (units,
fusion, draws), the unit info popup (also the hero page's hero detail) and the
card reveal of a draw (also the hero page's chest result). Also the language
rows these screens name.

Called by make_assets.py; every widget name here is one the base page or the
hero page looks up. Sizes are for the 2368 x 1334 design screen. The prices
that only the layout states stand here: the hire renewal ("lblGem" of
"btnRefresh") and the soldier upgrade finish ("lblCount" of "btnComplete").
"""

from hud_layouts import blocker, box, text, write_layouts

HIRE_RENEWAL_GEMS = "20"
UPGRADE_FINISH_GEMS = "30"

# key: (english, korean, french), as make_assets.TEXTS.
TEXTS = {
    "deck": ("Deck", "덱", "Deck"),
    "inventory": ("Inventory", "보관함", "Inventaire"),
    "hire": ("Hire", "고용", "Recruter"),
    "refresh": ("Refresh", "새로고침", "Renouveler"),
    "new soldiers": ("New soldiers", "새 병사", "Nouveaux soldats"),
    "already hired": ("Already hired", "이미 고용했습니다", "Déjà recruté"),
    "build barracks first": ("Build a barracks first", "먼저 병영을 지으세요", "Construisez d'abord une caserne"),
    "choose unit to upgrade": ("Choose two equal soldiers to fuse", "합성할 같은 병사 두 명을 고르세요",
                               "Choisissez deux soldats identiques à fusionner"),
    "draw rate": ("Draw rate", "확률", "Probabilités"),
    "wizard burn tree": ("The wizard burns trees", "마법사는 나무를 태웁니다", "Le sorcier brûle les arbres"),
    "free": ("Free", "무료", "Gratuit"),
    "next free pick": ("Next free pick", "다음 무료 뽑기", "Prochain tirage gratuit"),
    "move to deck": ("To deck", "덱으로", "Vers le deck"),
    "remove from deck": ("To inventory", "보관함으로", "Vers l'inventaire"),
    "fire": ("Fire", "해고", "Renvoyer"),
    "fire ask": ("Fire this soldier? Nothing is refunded.", "이 병사를 해고할까요? 환불되지 않습니다.",
                 "Renvoyer ce soldat ? Rien n'est remboursé."),
    "zombie": ("Zombie", "좀비", "Zombie"),
    "again": ("Again", "다시", "Encore"),
    # The train popup's tab captions (tab 1 shows the hero page's "fusion").
    "units tab": ("Units", "유닛", "Unités"),
    "draws tab": ("Draws", "뽑기", "Tirages"),
}
# The soldiers' descriptions ("%s desc" of each unit name).
DESCRIPTIONS = {
    "swordman": "A sturdy fighter with a sword.",
    "archer": "Shoots arrows from a distance.",
    "catapult": "Throws rocks at buildings from far away.",
    "helicopter": "Flies over walls and trees.",
    "goblin": "Quick and cheap.",
    "goblin bomb": "Explodes on its target.",
    "orc axe": "A strong orc with an axe.",
    "orc spear": "Throws spears.",
    "troll": "Big, slow and hard to bring down.",
    "zombie swordman": "A swordman that would not stay dead.",
    "zombie orc axe": "An orc that would not stay dead.",
    "wizard": "Casts fire and burns trees on its way.",
}
for name, line in DESCRIPTIONS.items():
    TEXTS[name + " desc"] = (line, line, line)

# Frames these layouts and the army's code show.
FRAMES = ["uiBox.png", "tagHired.png", "iconLock.png", "gemIcon.png", "goldIcon.png", "lumberIcon.png",
          "heart.png", "whiteRect.png"]

BOX = "uiBoxSmallBlue.png"
GREY_TAB = [166, 166, 166]


def label(shown="", size=40, **extra):
    return text("lbl", shown, size, percent=[0.5, 0.5], **extra)


def button(name, size, position, children=(), frame=BOX, **extra):
    return box("Button", name, frame, size, position=position, children=list(children), **extra)


def red_dot(position=None, percent=None):
    return box("ImageView", "imgRedDot", "heart.png", [40, 40], position, percent, nine=False, color=[230, 30, 30],
               visible=False)


def scroll(name, size, position):
    return {"type": "ScrollView", "name": name, "size": size, "innerSize": size, "direction": "horizontal",
            "position": position, "anchor": [0, 0]}


def gem_price(name, value, position):
    return [box("ImageView", "imgGem", "gemIcon.png", position=[position[0] - 50, position[1]], scale=0.5),
            text(name, value, 34, [position[0] + 30, position[1]])]


def units_tab():
    hero = button("btnHero", [420, 520], [1920, 620], [
        text("lbl", "", 44, [210, 480]),
        box("ImageView", "img0", "uiBox.png", [80, 80], [110, 200], opacity=0),
        box("ImageView", "img1", "uiBox.png", [80, 80], [210, 260], opacity=0),
        box("ImageView", "img2", "uiBox.png", [80, 80], [310, 200], opacity=0),
        red_dot([400, 500]),
    ])
    hires = [button("btnHire%d" % i, [220, 220], [1720 + 240 * (i - 1) - 40, 170], tag=i, frame="uiBox.png")
             for i in range(3)]
    return {"type": "Node", "name": "ndUnits", "size": [2200, 1100], "children": [
        text("lblDeck", "", 44, [60, 990], anchor=[0, 0.5]),
        scroll("svDeck", [1640, 260], [40, 720]),
        text("lblInventory", "", 44, [60, 660], anchor=[0, 0.5]),
        scroll("svInventory", [1640, 260], [40, 380]),
        text("lblHire", "", 44, [60, 300], anchor=[0, 0.5]),
        text("lblHireDescription", "", 34, [300, 300], anchor=[0, 0.5]),
        button("btnRefresh", [300, 120], [400, 170], [
            text("lbl", "", 36, [150, 85]),
            *gem_price("lblGem", HIRE_RENEWAL_GEMS, [150, 35])]),
        *hires,
        hero,
    ]}


def fusion_tab():
    tabs = [button("btnTab%d" % i, [180, 150], [140, 900 - 190 * i], tag=i, frame="uiBox.png") for i in range(4)]
    slots = [button("btnUpgrade%d" % i, [262, 290], [720 + 420 * i, 620], tag=-1, frame="uiBox.png", children=[
        text("lblLevel", "", 36, [131, 40])]) for i in range(2)]
    return {"type": "Node", "name": "ndUpgrade", "size": [2200, 1100], "visible": False, "children": [
        *tabs,
        text("lblTitle", "", 56, [1100, 1000]),
        text("lblDescription", "", 36, [1100, 920]),
        *slots,
        box("ImageView", "imgProcessing", "uiBox.png", [262, 290], [930, 620], visible=False, children=[
            text("lblLevel", "", 36, [131, 40])]),
        {"type": "ScrollView", "name": "sv", "size": [1800, 300], "innerSize": [1800, 300],
         "direction": "horizontal", "position": [300, 60], "anchor": [0, 0]},
        button("btnUpgrade", [320, 120], [1700, 620], [label()], visible=False),
        button("btnComplete", [320, 140], [1700, 620], [
            text("lbl", "0", 36, [190, 50]),
            box("ImageView", "imgGem", "gemIcon.png", position=[110, 50], scale=0.5),
            text("lblTimeLeft", "", 32, [160, 110])], visible=False),
        button("btnFinish", [320, 120], [1700, 620], [label()], visible=False),
    ]}


def draw_tab():
    units = []
    for i in range(12):
        x, y = 330 + 150 * i, 820
        units.append(box("ImageView", "imgUnit%d" % i, "uiBox.png", [140, 180], [x, y], opacity=90, children=[
            text("lbl%d" % i, "", 26, [70, 20])]))
    draws = []
    for tag, (caption, x) in enumerate([("", 500), ("", 1100), ("x11", 1700)]):
        children = [text("lbl", "", 40, [200, 90]), red_dot([390, 150])]
        if tag == 1:
            children.append(text("lblTimeLeft", "", 30, [200, -30]))
        if tag == 2:
            children.append(text("lblCount", "1000", 36, [200, 40]))
        if caption:
            children.append(text("lblPickCount", caption, 32, [200, 140]))
        draws.append(button("btn%d" % tag, [400, 170], [x, 300], children, tag=tag))
    return {"type": "Node", "name": "ndGacha", "size": [2200, 1100], "visible": False, "children": [
        *units,
        text("lblWizardDescription", "", 32, [1980, 650]),
        button("btnInfo", [240, 100], [1980, 1000], [label("", 34)]),
        *draws,
    ]}


def train():
    """The army screen: three tabs over the hidden base; the page moves the top bar onto it. The tabs hang
    from just below the top bar (the page sizes them; their top edge stays), over the panel's top; the page
    writes their captions. The draw tab's red dot sits in its top-right corner, by percent so that it stays
    inside the tab at both of its heights (151.09 shown, 123.62 behind), below the top bar's lower edge."""
    tabs = [button("btnTab%d" % i, [250.35, 151.09], [300 + 270 * i, 1175], tag=i, frame="uiBox.png",
                   anchor=[0.5, 1], children=[label("", 36)]) for i in range(3)]
    tabs[2]["children"].append(red_dot(percent=[0.89, 0.78]))
    card = box("Button", "btnTemp", "uiBox.png", [250, 240], [153.05, 118.47], visible=False, children=[
        text("lblLevel", "", 34, [125, 30])])
    return {"type": "Node", "name": "train", "size": [2200, 1260], "children": [
        blocker([1100, 630]),
        {"type": "Panel", "name": "imgBackground", "size": [2200, 1100], "position": [0, 0], "anchor": [0, 0],
         "touchEnabled": True, "backgroundColor": [30, 36, 48], "backgroundOpacity": 255},
        *tabs,
        box("ImageView", "imgTabIcon1", "uiBox.png", [60, 60], [570, 1110], opacity=0),
        text("lblQuestion", "?", 36, [1050, 1110]),
        button("btnClose", [110, 110], [2150, 1150], [label("X", 48)]),
        card,
        units_tab(),
        fusion_tab(),
        draw_tab(),
    ]}


def unit_train_info():
    """One soldier (or hero): its figures and the buttons that act on it. The page places the buttons
    by the marks "btnUpgrade" and "btnHire" and the layout's "btnMoveToDeck", a row of three."""
    def titled(name, position, extra=()):
        return button(name, [320, 130], position, [text("lblTitle", "", 38, [160, 90]), *extra])
    # Room for six digits of each price (a hero's upgrade costs up to 160000 gold).
    price = [box("ImageView", "imgGold", "goldIcon.png", position=[28, 35], scale=0.4),
             text("lblGold", "0", 26, [48, 35], anchor=[0, 0.5]),
             box("ImageView", "imgTree", "lumberIcon.png", position=[172, 35], scale=0.4),
             text("lblTree", "0", 26, [192, 35], anchor=[0, 0.5])]
    return {"type": "Node", "name": "unitTrainInfo", "size": [1500, 1100], "children": [
        blocker([750, 550]),
        box("ImageView", "imgBackground", "uiBox.png", [1300, 900], [750, 550]),
        box("ImageView", "imgIconBack", "uiBox.png", [360, 360], [400, 700]),
        text("lblName", "", 52, [950, 880]),
        text("lblLevel", "", 40, [400, 940]),
        # Below the hero page's rank label (955.5, 761.5) and right of the figures.
        {"type": "Text", "name": "lblDesc", "text": "", "font": "visitor1.ttf", "fontSize": 32,
         "textColor": [255, 255, 255], "size": [560, 120], "hAlign": "left", "vAlign": "top",
         "position": [1000, 665]},
        box("ImageView", "imgHP", "heart.png", position=[700, 560], scale=0.6),
        text("lblHP", "0", 40, [760, 560], anchor=[0, 0.5]),
        text("lblHPAdd", "", 32, [900, 560], anchor=[0, 0.5], visible=False),
        {"type": "Node", "name": "ndAttack", "position": [700, 480], "children": [
            text("lblAttack", "0", 40, [60, 0], anchor=[0, 0.5]),
            text("lblAttackAdd", "", 32, [200, 0], anchor=[0, 0.5], visible=False)]},
        {"type": "Node", "name": "ndPopulation", "position": [700, 400], "children": [
            box("ImageView", "imgPopulation", "uiBox.png", [60, 60], [0, 0]),
            text("lblPopulation", "0", 40, [60, 0], anchor=[0, 0.5])]},
        {"type": "Node", "name": "ndUpgradeTime", "position": [1100, 480], "visible": False,
         "children": [text("lbl", "", 32, [0, 0])]},
        {"type": "Node", "name": "ndUpgradeTimer", "position": [1100, 420], "visible": False,
         "children": [text("lbl", "", 32, [0, 0])]},
        # One row of three places: the pages move the buttons they show onto these marks.
        titled("btnUpgrade", [750, 220], price),
        titled("btnHire", [1090, 220], price),
        titled("btnMoveToDeck", [410, 220]),
        titled("btnRemoveFromDeck", [750, 360]),
        titled("btnFire", [750, 360]),
        button("btnComplete", [320, 130], [1150, 360], [
            box("ImageView", "imgGem", "gemIcon.png", position=[90, 65], scale=0.5),
            text("lblCount", UPGRADE_FINISH_GEMS, 40, [190, 65])]),
        button("btnClose", [110, 110], [1390, 990], [label("X", 48)]),
    ]}


def item_get():
    """The draw's reveal: cards drop into rows in "ndFront" (window positions), then "again" and OK."""
    return {"type": "Node", "name": "itemGet", "size": [2368, 1334], "children": [
        {"type": "Panel", "name": "imgBack", "size": [5000, 3000], "anchor": [0.5, 0.5], "position": [1184, 667],
         "touchEnabled": True, "backgroundColor": [0, 0, 0], "backgroundOpacity": 200},
        {"type": "Node", "name": "ndFront", "position": [0, 0], "children": [
            box("ImageView", "imgTemp", "uiBox.png", [200, 260], [1184, 867], children=[
                text("lbl", "?", 60, [100, 130])]),
            box("ImageView", "imgWhiteCard", "whiteRect.png", [200, 260], [1184, 867], nine=False)]},
        button("btnAgain", [360, 130], [900, 150], [
            text("lbl", "", 38, [180, 95]),
            text("lblPickCount", "", 30, [300, 95]),
            box("ImageView", "imgGem", "gemIcon.png", position=[120, 40], scale=0.5),
            text("lblPrice", "", 34, [200, 40])]),
        button("btnOk", [360, 130], [1468, 150], [label("OK", 48)]),
    ]}


LAYOUTS = {
    "Train.json": train,
    "UnitTrainInfo.json": unit_train_info,
    "ItemGet.json": item_get,
}


def write(ui_folder):
    write_layouts(ui_folder, LAYOUTS)
