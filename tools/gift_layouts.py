"""The layouts of the title's gifts (assets/UI), in our JSON layout format
(engine/ui/LAYOUT_FORMAT.md): the hero reward popup that the roulette and the
post box share, the post box with its two row templates, and the mid-month
roulette with its wheel. The resource reward popup is the base's
"GemRewardMessageBox".

Called by make_assets.py; every widget name here is one the game looks up.
Sizes are for the 2368 x 1334 design screen. The wheel "rouletteWheel.png" is
drawn by tools/assetgen/looks.py with the sectors the roulette pays.
"""
from army_layouts import button, label
from base_layouts import blocker, close
from hud_layouts import box, text, write_layouts

# key: (english, korean, french), as make_assets.TEXTS.
TEXTS = {
    "postbox": ("Post box", "우편함", "Boîte aux lettres"),
    "no notice": ("Your post box is empty", "우편함이 비어 있습니다", "Votre boîte aux lettres est vide"),
}
# Frames the roulette and the popups show.
FRAMES = ["rouletteWheel.png", "roulettePointer.png", "gem.png", "goldIcon.png", "lumberIcon.png"]

BOX = "uiBoxSmallBlue.png"
W, H = 2368, 1334


def unit_reward_message_box():
    """The hero reward: a scroll that unrolls, the caller's text, a row of hero slots (a template the popup
    clones per hero) and OK."""
    return {"type": "Node", "name": "unitRewardMessageBox", "size": [1600, 900], "children": [
        blocker([800, 450]),
        box("ImageView", "imgBackground", "uiBox.png", [1500, 820], [800, 450], touchEnabled=True),
        {"type": "Text", "name": "lblDescription", "text": "", "font": "visitor1.ttf", "fontSize": 48,
         "textColor": [255, 255, 255], "size": [1300, 120], "hAlign": "center", "vAlign": "center",
         "position": [800, 760]},
        {"type": "ScrollView", "name": "sv", "size": [1400, 400], "innerSize": [1400, 400],
         "direction": "horizontal", "position": [100, 260], "anchor": [0, 0], "children": [
             box("ImageView", "imgTemp", "uiBox.png", [240, 300], [192, 190], children=[
                 text("lblLevel", "LV.1", 36, [120, 30])])]},
        button("btnOk", [320, 120], [800, 130], [label("OK", 48)]),
    ]}


def notice_popup():
    """The post box: a dimmed backdrop that closes it, the caption plate, the rows' list and "no notice"; the
    two row templates stand hidden beside the list."""
    def template(name, icon):
        return box("Button", name, BOX, [1700, 320], [W / 2, -400], visible=False, children=[
            box("ImageView", "imgIcon", icon, [120, 120], [150, 160], nine=False),
            text("lblTitle", "", 48, [300, 160], anchor=[0, 0.5]),
            text("lblTake", "", 40, [1550, 160])])
    return {"type": "Node", "name": "noticePopup", "size": [W, H], "children": [
        {"type": "Panel", "name": "imgBack", "size": [5000, 3000], "anchor": [0.5, 0.5], "position": [W / 2, H / 2],
         "touchEnabled": True, "backgroundColor": [0, 0, 0], "backgroundOpacity": 150},
        box("ImageView", "imgBackground", "uiBox.png", [2000, 1200], [W / 2, H / 2], touchEnabled=True),
        box("ImageView", "imgTitle", BOX, [600, 110], [W / 2, 1200], children=[label("", 52)]),
        {"type": "ScrollView", "name": "sv", "size": [1844, 980], "innerSize": [1844, 980],
         "direction": "vertical", "position": [(W - 1844) / 2, 100], "anchor": [0, 0]},
        text("lblNoNotice", "", 52, [W / 2, H / 2], visible=False),
        template("btnGemTemp", "gem.png"),
        template("btnUnitTemp", "heroIcon.png"),
        close([2140, 1200]),
    ]}


def rudolph_roulette():
    """The mid-month roulette: the hero's three figures and its texts on the left, the wheel (700 x 700, the
    pointer at its top) on the right, the free spin, the video and the video's spin with their clocks."""
    return {"type": "Node", "name": "rudolphRoulette", "size": [W, H], "children": [
        {"type": "Panel", "name": "imgBack", "size": [5000, 3000], "anchor": [0.5, 0.5], "position": [W / 2, H / 2],
         "touchEnabled": True, "backgroundColor": [0, 0, 0], "backgroundOpacity": 150},
        box("ImageView", "imgBackground", "uiBox.png", [2200, 1250], [W / 2, H / 2], touchEnabled=True),
        text("lblTitle", "", 60, [W / 2, 1220]),
        text("lblTimeLeft", "", 40, [W / 2, 1150]),
        text("lblName", "", 48, [520, 1040]),
        {"type": "Text", "name": "lblDesc", "text": "", "font": "visitor1.ttf", "fontSize": 36,
         "textColor": [255, 255, 255], "size": [820, 200], "hAlign": "center", "vAlign": "top",
         "position": [520, 880]},
        box("ImageView", "imgRudolph0", "uiBox.png", [120, 180], [300, 420]),
        box("ImageView", "imgRudolph1", "uiBox.png", [120, 180], [520, 420]),
        box("ImageView", "imgRudolph2", "uiBox.png", [120, 180], [740, 420]),
        box("ImageView", "imgSanta", "uiBox.png", [120, 180], [520, 640]),
        box("ImageView", "imgRoulette", "rouletteWheel.png", [700, 700], [1500, 640], nine=False),
        box("ImageView", "imgPointer", "roulettePointer.png", [80, 100], [1500, 1010], nine=False),
        button("btnRoll", [360, 130], [2050, 760], [label("Spin", 44)]),
        text("lblRollTime", "", 34, [2050, 670], visible=False),
        button("btnVideo", [360, 130], [2050, 520], [label("Video", 44)]),
        text("lblVideoTime", "", 34, [2050, 430], visible=False),
        button("btnRollForVideo", [360, 130], [1670.04, -2200.55], [label("Spin again", 40)]),
        button("btnTestLeft", [100, 100], [1150, 200], [label("<", 40)]),
        button("btnTestRight", [100, 100], [1850, 200], [label(">", 40)]),
        close([2220, 1220]),
    ]}


LAYOUTS = {
    "UnitRewardMessageBox.json": unit_reward_message_box,
    "NoticePopup.json": notice_popup,
    "RudolphRoulette.json": rudolph_roulette,
}


def write(ui_folder):
    write_layouts(ui_folder, LAYOUTS)
