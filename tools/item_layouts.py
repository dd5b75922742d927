"""The action game's item pages (assets/UI), in our JSON layout format
(engine/ui/LAYOUT_FORMAT.md): the item shop page, its buy popup, the
three-option dialog and the SAM shop. No screen of the game opens them; every
widget name and tag here is one the HUDs look up (Classes/legacy/ItemPages,
Classes/editor/EditorHudItems.cpp). Widgets sit flat under each root, so a
slot button's page label is its sibling.
"""
from hud_layouts import FONT, WHITE, box, text, write_layouts

FRAMES = ["ropeParticle.png", "icon_frame.png", "iconBorder.png", "bToCloseReleased.png", "goldIcon.png",
          "uiBox.png", "selectedMark.png", "arrow.png"]
# The B hint's loop: name, frames.
ANIMATIONS = [("bToCloseAni", ["bToCloseReleased.png", "bToClosePressed.png"])]


def button(name, tag, position, size=(120, 120), frame="uiBox.png"):
    return box("Button", name, frame, list(size), list(position), tag=tag)


def sprite(name, frame, position, **extra):
    node = {"type": "Sprite", "name": name, "image": {"frame": frame}, "position": list(position)}
    node.update(extra)
    return node


def smith_shop():
    """Nine goods (tags 11..19) on the left, nine bag slots (0..8) with the page arrows (9, 10) on the right."""
    goods = [button("btnSlot%d_0" % i, 11 + i, (120 + 140 * (i % 3), 560 - 140 * (i // 3))) for i in range(9)]
    slots = [button("btnSlot%d" % i, i, (620 + 140 * (i % 3), 560 - 140 * (i // 3))) for i in range(9)]
    return {"type": "Node", "name": "smithShop", "size": [1100, 800], "children": [
        box("ImageView", "imgBack", "uiBox.png", [1100, 800], [550, 400]),
        text("lblTitle", "shop", 48, [550, 760]),
        sprite("sptCoin", "goldIcon.png", [80, 700]),
        text("lblCoin", "0", 40, [110, 700], anchor=[0, 0.5]),
        *goods, *slots,
        button("btnLeft", 9, (620, 140), (90, 90), "arrow.png"),
        text("lblPage", "", 36, [760, 140], tag=0),
        button("btnRight", 10, (900, 140), (90, 90), "arrow.png"),
        sprite("sptSelect", "selectedMark.png", [-200, -200]),  # off the page until a choice
        text("lblDescription", "", 36, [60, 190], anchor=[0, 1], hAlign="left", vAlign="top"),
        sprite("sptPriceCoin", "goldIcon.png", [80, 60]),
        text("lblPrice", "0", 36, [110, 60], anchor=[0, 0.5]),
        text("lblTip", "", 30, [1040, 40], anchor=[1, 0.5], hAlign="right"),
    ]}


def item_buy_popup():
    stats = [text("lblStat%s" % s, "", 32, [420, 420 - 44 * i], anchor=[0, 0.5], hAlign="left")
             for i, s in enumerate(["HP", "AP", "DP", "GP", "SP"])]
    return {"type": "Node", "name": "itemBuyPopup", "size": [720, 560], "children": [
        box("ImageView", "imgBack", "uiBox.png", [720, 560], [360, 280]),
        text("lblTitle", "", 44, [360, 520]),
        button("btnIcon", 0, (150, 380), (160, 160)),
        text("lblDescription", "", 30, [60, 260], anchor=[0, 1], hAlign="left", vAlign="top"),
        sprite("sptCoin", "goldIcon.png", [100, 130]),
        text("lblCoin", "0", 36, [130, 130], anchor=[0, 0.5]),
        *stats,
        text("lblQuestion", "", 34, [360, 90]),
        text("lblYes", "", 34, [240, 40]),
        text("lblNo", "", 34, [480, 40]),
    ]}


def three_option_dialog():
    options = []
    for i in range(3):
        options.append(box("Button", "btn%d" % i, "uiBox.png", [400, 70], [300, 250 - 80 * i], tag=i, opacity=0))
        options.append(text("lblOption%d" % i, "", 34, [120, 250 - 80 * i], anchor=[0, 0.5], hAlign="left"))
    return {"type": "Node", "name": "threeOptionDialog", "size": [600, 420], "children": [
        box("ImageView", "imgBack", "uiBox.png", [600, 420], [300, 210]),
        text("lblTitle", "", 40, [300, 370]),
        *options,
        sprite("sptCursor", "arrow.png", [70, 250]),
    ]}


def sam_shop():
    products = [button("btnSlot%d" % i, i, (120 + 140 * (i % 3), 560 - 140 * (i // 3))) for i in range(6)]
    return {"type": "Node", "name": "samShop", "size": [1100, 800], "children": [
        box("ImageView", "imgBack", "uiBox.png", [1100, 800], [550, 400]),
        text("lblTitle", "SAM", 48, [550, 760]),
        sprite("sptCoin", "goldIcon.png", [80, 700]),
        text("lblCoin", "0", 40, [110, 700], anchor=[0, 0.5]),
        *products,
        sprite("sptSelect", "selectedMark.png", [-200, -200]),  # off the page until a choice
        text("lblDescription", "", 30, [60, 260], anchor=[0, 1], hAlign="left", vAlign="top"),
        box("ImageView", "imgIngredient", "uiBox.png", [140, 140], [660, 520]),
        text("lblIngredient", "", 32, [660, 420]),
        text("lblIngredientCount", "x0", 32, [660, 380]),
        box("ImageView", "imgResult", "uiBox.png", [140, 140], [940, 520]),
        text("lblResult", "", 32, [940, 420]),
        text("lblResultCount", "x0", 32, [940, 380]),
        text("lblFeeTitle", "fee", 32, [660, 300], anchor=[0, 0.5]),
        sprite("sptCoinFee", "goldIcon.png", [800, 300]),
        text("lblFee", "0", 32, [830, 300], anchor=[0, 0.5]),
        text("lblResultDescription", "", 32, [800, 200]),
        text("lblTip", "", 30, [1040, 40], anchor=[1, 0.5], hAlign="right"),
    ]}


LAYOUTS = {"SmithShop.json": smith_shop, "ItemBuyPopup.json": item_buy_popup,
           "ThreeOptionDialog.json": three_option_dialog, "SamShop.json": sam_shop}

TEXTS = {  # "shop" is the home base's row
    "press a to see the detail": ("Press A to see the details", "A를 눌러 자세히 보기", "A pour voir le détail"),
    "a to select b to cancel": ("A to select, B to cancel", "A 선택, B 취소", "A pour choisir, B pour annuler"),
    "want to buy": ("Do you want to buy it?", "구매하시겠습니까?", "Voulez-vous l'acheter ?"),
    "select action": ("Select an action", "행동 선택", "Choisissez une action"),
    "throw away": ("Throw away", "버리기", "Jeter"),
    "equip": ("Equip", "장착", "Équiper"),
    "use": ("Use", "사용", "Utiliser"),
    "sell": ("Sell", "판매", "Vendre"),
    "bug": ("gold", "골드", "or"),
    "fee": ("Fee", "수수료", "Frais"),
    "exchange": ("Exchange", "교환", "Échanger"),
    "not enough ingredient": ("Not enough ingredients", "재료가 부족합니다", "Pas assez d'ingrédients"),
    "not enough money": ("Not enough gold", "골드가 부족합니다", "Pas assez d'or"),
    "press a to make exchange": ("Press A to exchange", "A를 눌러 교환", "A pour échanger"),
    "not enough inventory slot": ("Your bag is full", "가방이 가득 찼습니다", "Votre sac est plein"),
}
for stone in ["wood", "stone", "iron", "copper", "gold", "crystal", "diamond"]:
    if stone != "gold":  # "gold" is the resource's row already
        TEXTS[stone] = (stone.title(), stone.title(), stone.title())
    TEXTS[stone + " desc"] = ("A piece of %s." % stone, "%s 조각." % stone, "Un morceau de %s." % stone)


def write(ui_folder):
    write_layouts(ui_folder, LAYOUTS)
