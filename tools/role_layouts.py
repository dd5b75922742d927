"""The action game's role-playing pages (assets/UI), in our JSON layout format
(engine/ui/LAYOUT_FORMAT.md): the alchemy room, the doctor's evolution page,
the transport popup, Peter's insurance shop, the two-option dialog and the
quest alert. No screen of the game opens them; every widget name and tag here
is one the HUDs look up (Classes/legacy/RolePages, Classes/editor/
EditorHudRoles.cpp, EditorHudQuests.cpp). Widgets sit
flat under each root, so the d-pad finds a button's neighbours among its
siblings.
"""
from hud_layouts import text, write_layouts
from item_layouts import box, button, sprite

FRAMES = ["uiBox.png", "goldIcon.png", "gemIcon.png", "selectedMark.png", "arrow.png", "peter0.png", "peter1.png"]
# Peter's idle loop: name, frames.
ANIMATIONS = [("peter", ["peter0.png", "peter1.png"])]
# The four-direction pad's pictures (image files): nothing pressed, then each direction.
FILE_IMAGES = ["4direction_pad.png", "4direction_pad_right.png", "4direction_pad_left.png", "4direction_pad_up.png",
               "4direction_pad_down.png"]


def alchy_shop():
    """The ingredient (two boxes) on the left, the result on the right, the fee under it."""
    return {"type": "Node", "name": "alchyShop", "size": [1100, 800], "children": [
        box("ImageView", "imgBack", "uiBox.png", [1100, 800], [550, 400]),
        text("lblTitle", "alchy room", 48, [550, 760]),
        sprite("sptCoin", "goldIcon.png", [80, 700]),
        text("lblCoin", "0", 40, [110, 700], anchor=[0, 0.5]),
        sprite("sptGem", "gemIcon.png", [880, 700]),
        text("lblGemCount", "0", 40, [910, 700], anchor=[0, 0.5]),
        text("lblIngredient", "ingredient", 34, [270, 620]),
        box("ImageView", "imgIngredient0", "uiBox.png", [140, 140], [190, 500]),
        box("ImageView", "imgIngredient1", "uiBox.png", [140, 140], [350, 500]),
        text("lblIngredientName", "", 32, [270, 400]),
        text("lblResult", "result", 34, [830, 620]),
        box("ImageView", "imgResult", "uiBox.png", [140, 140], [830, 500]),
        text("lblResultName", "", 32, [830, 400]),
        text("lblFeeTitle", "fee", 32, [830, 340]),
        text("lblFee", "0", 32, [810, 290]),
        sprite("sptCoinFee", "goldIcon.png", [870, 290]),
        text("lblResultDescription", "", 32, [830, 230]),
        text("lblDescriptionTitle", "description", 32, [270, 340]),
        text("lblDescription", "", 28, [60, 300], anchor=[0, 1], hAlign="left", vAlign="top"),
        text("lblTip", "", 30, [1040, 40], anchor=[1, 0.5], hAlign="right"),
    ]}


def doctor_shop():
    """Four ingredient buttons (tags 0..3) in a row, the selection frame, the fee, level and description."""
    slots = [button("btnSlot%d" % i, i, (250 + 200 * i, 480)) for i in range(4)]
    return {"type": "Node", "name": "doctorShop", "size": [1100, 800], "children": [
        box("ImageView", "imgBack", "uiBox.png", [1100, 800], [550, 400]),
        text("lblTitle", "evolution", 48, [550, 760]),
        sprite("sptCoin", "goldIcon.png", [80, 700]),
        text("lblCoin", "0", 40, [110, 700], anchor=[0, 0.5]),
        text("lblIngredient", "ingredient", 34, [550, 600]),
        *slots,
        sprite("sptSelect", "selectedMark.png", [-200, -200]),  # off the page until a choice
        text("lblItemName", "", 32, [550, 370]),
        sprite("sptCoinFee", "goldIcon.png", [480, 310]),
        text("lblFee", "0", 32, [510, 310], anchor=[0, 0.5]),
        text("lblLevel", "", 32, [550, 250]),
        text("lblDescription", "", 32, [550, 170]),
        text("lblTip", "", 30, [550, 60]),
    ]}


def move_to_npc():
    return {"type": "Node", "name": "moveToNPC", "size": [700, 360], "children": [
        box("ImageView", "imgBack", "uiBox.png", [700, 360], [350, 180]),
        text("lbl0", "", 40, [350, 280]),
        text("lbl1", "", 56, [350, 180]),
        text("lbl2", "", 32, [350, 80]),
    ]}


def peter_shop():
    """Peter on the left, the two plans (tags 0 and 1) one above the other with the cursor beside them."""
    return {"type": "Node", "name": "peterShop", "size": [1100, 800], "children": [
        box("ImageView", "imgBack", "uiBox.png", [1100, 800], [550, 400]),
        text("lblTitle", "peter insurance", 48, [550, 760]),
        sprite("sptGem", "gemIcon.png", [880, 700]),
        text("lblGemCount", "0", 40, [910, 700], anchor=[0, 0.5]),
        sprite("sptCharacter", "peter0.png", [220, 420]),
        dict(text("lblDescription", "", 30, [700, 600]), size=[640, 120], ignoreSize=False),
        text("lblPlanTitle", "insurance plans", 36, [700, 480]),
        text("lblOption0", "", 34, [560, 400], anchor=[0, 0.5], hAlign="left", tag=0),
        text("lblOption1", "", 34, [560, 320], anchor=[0, 0.5], hAlign="left", tag=1),
        sprite("sptCursor", "arrow.png", [510, 400]),
        text("lblTip", "", 30, [1040, 40], anchor=[1, 0.5], hAlign="right"),
    ]}


def two_option_dialog(name):
    """A question over two answers, A on the left and B on the right: the reset's dialog and the quest alert."""
    return {"type": "Node", "name": name, "size": [700, 360], "children": [
        box("ImageView", "imgBack", "uiBox.png", [700, 360], [350, 180]),
        text("lblTitle", "", 40, [350, 250]),
        text("lblOptionA", "", 36, [200, 80]),
        text("lblOptionB", "", 36, [500, 80]),
    ]}


LAYOUTS = {"AlchyShop.json": alchy_shop, "DoctorShop.json": doctor_shop, "MoveToNPC.json": move_to_npc,
           "PeterShop.json": peter_shop, "Dialog.json": lambda: two_option_dialog("abDialog"),
           "SelectDialog.json": lambda: two_option_dialog("selectDialog")}

TEXTS = {  # "fee", "cancel", "not enough money", "not enough ingredient", "press a to make exchange" and
    # "a to select b to cancel" are the item pages' rows
    "alchy room": ("Alchemy Room", "연금술 방", "Salle d'alchimie"),
    "description": ("Description", "설명", "Description"),
    "alchy description": ("Two copies of a weapon make one of the next rank.",
                          "같은 무기 두 개로 다음 등급의 무기를 만듭니다.",
                          "Deux exemplaires d'une arme donnent une arme du rang suivant."),
    "ingredient": ("Ingredient", "재료", "Ingrédient"),
    "result": ("Result", "결과", "Résultat"),
    "combine": ("Combine", "합성", "Combiner"),
    "dagger": ("Dagger", "단검", "Dague"),
    "no next weapon": ("No weapon of the next rank", "다음 등급의 무기가 없습니다", "Aucune arme du rang suivant"),
    "-": ("-", "-", "-"),
    "evolution": ("Evolution", "진화", "Évolution"),
    "need to reach max level": ("Reach the highest level first", "최고 레벨에 도달해야 합니다",
                                "Atteignez d'abord le niveau maximum"),
    "ready to evolution": ("Ready to evolve", "진화 준비 완료", "Prêt à évoluer"),
    "transporting": ("Transporting", "이동 중", "Transport"),
    "please wait": ("Please wait", "잠시 기다려 주세요", "Veuillez patienter"),
    "transported": ("Arrived", "도착", "Arrivé"),
    "press a": ("Press A", "A를 누르세요", "Appuyez sur A"),
    "peter insurance": ("Peter's Insurance", "피터 보험", "Assurance de Peter"),
    "insurance desc": ("Insure your journey against bad luck.", "불운에 대비해 여행을 보험에 드세요.",
                       "Assurez votre voyage contre la malchance."),
    "insurance plans": ("Plans", "보험 상품", "Formules"),
    "insurance plan0": ("Basic plan (free)", "기본 상품 (무료)", "Formule de base (gratuite)"),
    "insurance plan1": ("Premium plan (5 gems)", "프리미엄 상품 (보석 5개)", "Formule premium (5 gemmes)"),
    "not enough gem": ("Not enough gems", "보석이 부족합니다", "Pas assez de gemmes"),
    "reset ask": ("Start the adventure over? Your hero, bag and equipment will be lost.",
                  "모험을 처음부터 다시 시작할까요? 영웅, 가방과 장비가 사라집니다.",
                  "Recommencer l'aventure ? Votre héros, votre sac et votre équipement seront perdus."),
    "go to quest npc": ("Quest complete! Go to the quest giver now?", "퀘스트 완료! 지금 의뢰인에게 갈까요?",
                        "Quête terminée ! Aller voir le donneur de quête ?"),
}


def write(ui_folder):
    write_layouts(ui_folder, LAYOUTS)
