"""The event popups' layouts (assets/UI), in our JSON layout format
(engine/ui/LAYOUT_FORMAT.md): the event list "EventPopup" with its banner
templates, and the monthly event's three month layouts "EntPopup" (November),
"SantaPopup" (December) and "SalamanderPopup" (every other month, decorated by
month at run time). Also the language rows these screens name and the image
files the code loads by table.

Called by make_assets.py; every widget name here is one the popups look up.
Sizes are for the 2368 x 1334 design screen. The list's four banner templates
sit to the right of the screen, out of sight: the code clones them into the
scroll view and leaves them where they are.
"""
from army_layouts import button, label
from hud_layouts import box, text, write_layouts

W, H = 2368, 1334
BOX = "uiBox.png"

# key: (english, korean, french), as make_assets.TEXTS.
TEXTS = {
    "no event": ("No event is running now.", "진행 중인 이벤트가 없습니다.", "Aucun événement en cours."),
    "mission": ("Missions", "미션", "Missions"),
    "mission complete": ("missions done", "미션 완료", "missions faites"),
    "month buff": ("This month's hero fights with 1.5 x attack and skill.",
                   "이달의 영웅은 공격력과 스킬이 1.5배입니다.",
                   "Le héros du mois combat avec 1,5 x attaque et talent."),
    "two time for the account": ("Take the hero up to twice a month ", "영웅은 한 달에 두 번까지 받을 수 있습니다 ",
                                 "Le héros se reçoit deux fois par mois "),
    "receive": ("Receive", "받기", "Recevoir"),
}
MISSIONS = [
    ("Visit on 12 days", "12일 접속하기", "Venez 12 jours"),
    ("Find 30 event items in campaign chests", "캠페인 상자에서 이벤트 아이템 30개 찾기",
     "Trouvez 30 objets d'événement dans les coffres"),
    ("Defeat 200 goblins", "고블린 200마리 처치", "Battez 200 gobelins"),
    ("Defeat 80 swordmen", "검사 80명 처치", "Battez 80 épéistes"),
    ("Defeat 50 trolls", "트롤 50마리 처치", "Battez 50 trolls"),
    ("Defeat 150 orc spears", "오크 창병 150마리 처치", "Battez 150 orcs lanciers"),
    ("Defeat 150 orc axes", "오크 도끼병 150마리 처치", "Battez 150 orcs à hache"),
    ("Defeat 400 zombies", "좀비 400마리 처치", "Battez 400 zombies"),
    ("Win 14 colosseum battles", "콜로세움 14승", "Gagnez 14 combats au colisée"),
    ("Win 40 hero arena battles of 6 heroes", "6인 영웅 아레나 40승", "Gagnez 40 combats d'arène à 6 héros"),
    ("Win 40 hero arena battles of 12 heroes", "12인 영웅 아레나 40승", "Gagnez 40 combats d'arène à 12 héros"),
    ("Win 50 raids", "습격 50회 승리", "Gagnez 50 raids"),
]
for _index, _row in enumerate(MISSIONS):
    TEXTS["monthly event mission %d" % _index] = _row
# The featured heroes' descriptions ("%s desc" of the monthly and the mid-month heroes' names).
FEATURED_DESCRIPTIONS = {
    "hero ent": "An old tree that walks to war in November.",
    "hero salamander": "Breathes fire in the cold of January.",
    "hero undine": "Heals her friends with the spring water.",
    "hero lady werewolf": "Fast claws, faster temper.",
    "hero lady lion": "Leads the pride into every fight.",
    "hero lady bear": "Her hug is worse than her bite.",
    "hero santa": "Brings presents, and a heavy sack.",
    "hero rudolph": "His red nose shows the way.",
    "hero santadog": "Santa's loyal helper with sharp teeth.",
    "hero penguin": "Slides into battle on its belly.",
    "hero catinboots": "A fine hat and a finer sword.",
    "hero mole": "Digs up under the enemy's feet.",
    "hero toymouse": "A wind-up mouse that never stops.",
    "hero savagearcher": "Shoots from the jungle's shadows.",
    "hero batmonster": "Strikes from the night sky.",
    "hero memeat": "A hungry slab of green meat.",
    "hero parasite": "Clings on and never lets go.",
    "hero watermelon": "Sweet inside, hard outside.",
    "hero babymino": "Small horns, big charge.",
    "hero mino": "Charges through every wall.",
    "hero kerberos": "Three heads, three bites.",
    "hero lamia": "Her gaze freezes the brave.",
    "hero chunja": "A swordmaster from the east.",
    "hero golem": "A walking wall of stone.",
}
for _name, _line in FEATURED_DESCRIPTIONS.items():
    TEXTS[_name + " desc"] = (_line, _line, _line)

# Image files the code loads from tables (banner images, mid-month sprites, icons, the stone box).
FILE_IMAGES = ["eventBanner%s.png" % n for n in ("Undine", "LadyWerewolf", "LadyBear", "LadyLion", "SavageArcher",
                                                 "Memeat", "Watermelon", "Mino", "Lamia")]
FILE_IMAGES += ["%sSprite.png" % n for n in ("rudolph", "santadog", "penguin", "catinboots", "mole", "toyMouse",
                                             "batMonster", "parasite", "babymino", "kerberos", "chunja", "golem")]
FILE_IMAGES += ["iconCalendar.png", "swordIcon.png", "uiBoxStoneWhite.png"]
# Sprite frames the monthly decoration and the rows show.
FRAMES = ["waterSplash0.png", "werewolfFurball.png", "heart.png", "shadow.png", "check.png", "gem.png",
          "emberLarge.png", "emberSmall.png", "snowFlakeLarge.png", "snowFlakeSmall.png", "leafLarge.png",
          "leafSmall.png"]


def pic(kind, name, image, size, position, **extra):
    """An image or button of a sheet frame ("name.png") or of an image file ({"file": "name.png"})."""
    node = box(kind, name, BOX, size, position, nine=False, **extra)
    node["normal" if kind == "Button" else "image"] = image if isinstance(image, dict) else {"frame": image}
    return node


def closer(name="imgBack"):
    """The dark backdrop over the whole screen: a click on it closes the popup."""
    return box("ImageView", name, "whiteRect.png", [W * 2, H * 2], [W / 2, H / 2], nine=False, color=[0, 0, 0],
               opacity=150, touchEnabled=True)


def close_button():
    return box("Button", "btnClose", BOX, [110, 110], [2273.42, 1235.74], children=[label("X", 48)])


# ---------------------------------------------------------------- the event list

def banner(name, color, icon=None):
    """A banner template: the hero's name, the countdown and (for the salamander's) the month's image."""
    children = [text("lblTitle", "", 60, [520, 230], anchor=[0, 0.5]),
                text("lblTimeLeft", "", 46, [520, 110], anchor=[0, 0.5])]
    if icon:
        children.append(pic("ImageView", "imgIcon", {"file": icon}, [300, 300], [1450, 165]))
    return box("Button", name, BOX, [1700, 330], [W + 1200, 900], children=children, color=color)


def event_popup():
    # The tint colours the banner's texts too: light tints keep them readable on the dark banner.
    templates = [banner("btnEntTemp", [110, 200, 110], "eventBannerEnt.png"),
                 banner("btnSantaTemp", [235, 110, 110], "eventBannerSanta.png"),
                 banner("btnSalamanderTemp", [250, 150, 70], "eventBannerSalamander.png"),
                 banner("btnRudolphTemp", [205, 150, 110])]
    # The Ent's and Santa's pictures are their templates' own, not a month's.
    for node in templates[:2]:
        node["children"][-1]["name"] = "imgHero"
    for k, node in enumerate(templates):
        node["position"] = [W + 1200, 1100 - 360 * k]
    return {"type": "Node", "name": "eventPopup", "size": [W, H], "children": [
        closer(),
        box("ImageView", "imgBackground", BOX, [2000, 1180], [W / 2, H / 2 - 20], touchEnabled=True),
        text("lblNoEvent", "", 56, [W / 2, H / 2]),
        {"type": "ScrollView", "name": "sv", "size": [1844, 1000], "innerSize": [1844, 1000], "direction": "vertical",
         "position": [W / 2 - 922, 90], "anchor": [0, 0]},
        close_button(),
        *templates,
    ]}


# ---------------------------------------------------------------- the monthly event

def mission_row():
    """The row template, cloned six times into the scroll view."""
    return box("ImageView", "imgTemp", BOX, [1080, 340], [550, 170], children=[
        # Up to three lines between the icon and the reward when the mission's text is long.
        dict(text("lblTitle", "", 36, [240, 270], anchor=[0, 0.5]), size=[590, 130], vAlign="center"),
        box("ImageView", "imgIcon", BOX, [140, 140], [120, 170]),
        pic("ImageView", "imgGem", "gem.png", [60, 50], [850, 280]),
        text("lblGemCount", "", 40, [900, 280], anchor=[0, 0.5]),
        box("ImageView", "imgProgressBack", BOX, [480, 84], [240, 150], anchor=[0, 0.5], color=[60, 60, 60]),
        box("ImageView", "imgProgress", BOX, [480, 84], [240, 150], anchor=[0, 0.5], color=[80, 200, 90]),
        text("lblProgress", "", 38, [480, 150]),
        pic("ImageView", "imgCheck", "check.png", [110, 110], [940, 150], visible=False),
        button("btnReceive", [200, 110], [940, 150], [pic("ImageView", "imgGemIcon", "gem.png", [70, 60], [100, 55])]),
        button("btnTest", [120, 60], [940, 50], [label("test", 24)], visible=False),
    ])


def decoration(large, small):
    """Eight pieces around the page: four large (wider than 30), four small."""
    spots = [(140, 1180), (2230, 1150), (160, 90), (2220, 70), (420, 1230), (1900, 1240), (700, 60), (1700, 50)]
    pieces = []
    for k, (x, y) in enumerate(spots):
        picture, side = (large, 100) if k < 4 else (small, 24)
        pieces.append(pic("ImageView", "imgDeco%d" % k, picture, [side, side], [x, y]))
    return {"type": "Node", "name": "ndDeco", "children": pieces}


def monthly_popup(name, color, large, small):
    return lambda: {"type": "Node", "name": name, "size": [W, H], "children": [
        closer(),
        box("ImageView", "imgContentBack", BOX, [2250, 1150], [W / 2, 600], touchEnabled=True, color=color),
        decoration(large, small),
        box("Button", "imgTitle", BOX, [760, 120], [500, 1100]),
        text("lblTitle", "", 56, [500, 1100]),
        box("ImageView", "imgIcon", BOX, [200, 200], [500, 800]),
        box("Button", "imgDescription", BOX, [760, 330], [500, 500]),
        {"type": "Text", "name": "lblDescription", "text": "", "font": "visitor1.ttf", "fontSize": 34,
         "textColor": [255, 255, 255], "size": [700, 180], "hAlign": "center", "vAlign": "center",
         "position": [500, 500]},
        text("lblBuff", "", 28, [500, 310]),
        button("btnAccept", [520, 150], [500, 170], [text("lbl", "", 44, [260, 100]),
                                                     text("lblMission", "", 28, [260, 40])]),
        text("lblRewardDescription", "", 28, [500, 60]),
        text("lblMission", "", 52, [1600, 1110]),
        text("lblTimeLeft", "", 40, [1600, 1045]),
        {"type": "ScrollView", "name": "sv", "size": [1100, 940], "innerSize": [1100, 940], "direction": "vertical",
         "position": [1040, 70], "anchor": [0, 0], "children": [mission_row()]},
        close_button(),
    ]}


LAYOUTS = {
    "EventPopup.json": event_popup,
    "EntPopup.json": monthly_popup("entPopup", [120, 190, 120], "leafLarge.png", "leafSmall.png"),
    "SantaPopup.json": monthly_popup("santaPopup", [220, 110, 110], "snowFlakeLarge.png", "snowFlakeSmall.png"),
    "SalamanderPopup.json": monthly_popup("salamanderPopup", [230, 150, 90], "emberLarge.png", "emberSmall.png"),
}


def write(ui_folder):
    write_layouts(ui_folder, LAYOUTS)
