"""The hero page's layouts (assets/UI), in our JSON layout format
(engine/ui/LAYOUT_FORMAT.md): the page with its 12 deck slots, inventory row,
two chests and buttons; the hero alert; the draw rates; the fusion page; the
arena's mode choice, panel, ranker's team (places for 12 heroes) and weekly
reward. Also the language rows these screens name and the lightning of a hero
upgrade. The tutorial's big worker is the daily loops' skeleton "workerBigStand".

Called by make_assets.py; every widget name here is one the hero page looks
up. Sizes are for the 2368 x 1334 design screen. The hero detail, the draw
result, the questions and the reward box are the army's and the base's
layouts ("UnitTrainInfo", "ItemGet", "MessageBox", "GemRewardMessageBox").
"""
from army_layouts import button, label, red_dot
from base_layouts import blocker, close
from hud_layouts import box, text, write_layouts

# key: (english, korean, french), as make_assets.TEXTS.
TEXTS = {
    "information": ("Info", "정보", "Infos"),
    "common hero": ("Common", "일반", "Commun"),
    "good hero": ("Good", "고급", "Bon"),
    "great hero": ("Great", "희귀", "Excellent"),
    "rare hero": ("Rare", "영웅", "Rare"),
    "epic hero": ("Epic", "전설", "Épique"),
    "sort by rarity": ("By rarity", "등급순", "Par rareté"),
    "sort by slot": ("By slot", "순서대로", "Par ordre"),
    "fusion": ("Fusion", "합성", "Fusion"),
    "hero alert": ("Heroes in your deck fight in the hero arena and defend your base.",
                   "덱의 영웅은 영웅 아레나에서 싸우고 기지를 지킵니다.",
                   "Les héros du deck combattent dans l'arène et défendent votre base."),
    "never show": ("Never show", "다시 보지 않기", "Ne plus afficher"),
    "hero tutorial 0": ("Welcome to your heroes! Open the wood chest: your first pick is free.",
                        "영웅에 오신 것을 환영합니다! 나무 상자를 여세요. 첫 뽑기는 무료입니다.",
                        "Bienvenue chez vos héros ! Ouvrez le coffre en bois : le premier tirage est offert."),
    "hero tutorial 1": ("A new hero! Touch its card to see it.", "새 영웅입니다! 카드를 눌러 보세요.",
                        "Un nouveau héros ! Touchez sa carte pour le voir."),
    "hero tutorial 2": ("Heroes in the deck go into battle. Your deck holds twelve.",
                        "덱의 영웅이 전투에 나갑니다. 덱에는 12명이 들어갑니다.",
                        "Les héros du deck partent au combat. Le deck en tient douze."),
    "hero tutorial 3": ("Upgrade heroes for gold and lumber, and fuse three alike into a better one.",
                        "골드와 목재로 영웅을 강화하고, 같은 영웅 셋을 합성해 더 좋은 영웅을 만드세요.",
                        "Améliorez vos héros avec or et bois, et fusionnez-en trois identiques."),
    "use gem to open chest": ("Open the chest with gems?", "보석으로 상자를 열까요?", "Ouvrir le coffre avec des gemmes ?"),
    "not enough slot": ("The deck is full", "덱이 가득 찼습니다", "Le deck est plein"),
    "fusion alert": ("Choose three heroes of one kind and rank", "같은 종류와 등급의 영웅 셋을 고르세요",
                     "Choisissez trois héros du même type et rang"),
    "success": ("Success!", "성공!", "Réussi !"),
    "attack capital": ("ATTACK", "공격력", "ATTAQUE"),
    "max level": ("Max level", "최대 레벨", "Niveau max"),
    "skill": ("Skill", "스킬", "Talent"),
    "HP": ("HP", "체력", "PV"),
    "needs 12 heroes": ("The arena needs 12 heroes in your deck", "아레나에는 덱에 영웅 12명이 필요합니다",
                        "L'arène demande 12 héros dans le deck"),
    "heroes arena": ("Hero arena", "영웅 아레나", "Arène des héros"),
    "find match": ("Find match", "상대 찾기", "Trouver un adversaire"),
    "top rank": ("Top players", "상위 랭킹", "Meilleurs joueurs"),
    "time left": ("Time left", "남은 시간", "Temps restant"),
    "not enough ticket": ("No ticket left", "티켓이 없습니다", "Plus de ticket"),
    "result": ("Result", "결과", "Résultat"),
    "failed to find match": ("No opponent found", "상대를 찾지 못했습니다", "Aucun adversaire trouvé"),
    "battle tutorial reward": ("Well done! Here is your reward.", "잘했습니다! 보상입니다.",
                               "Bravo ! Voici votre récompense."),
}
# The drawable heroes' descriptions ("%s desc" of each hero name).
HERO_DESCRIPTIONS = {
    "hero orc": "A tough orc who never steps back.",
    "hero goblin": "Small, quick and greedy.",
    "hero spearman": "Keeps enemies at a spear's length.",
    "hero lizardman": "Strikes fast from the swamp.",
    "hero archer": "Hits from far away.",
    "hero werewolf": "Grows wilder as the fight goes on.",
    "hero monk": "Calm fists, heavy blows.",
    "hero fighter": "Loves a fair fight.",
    "hero bear": "Big paws, thick fur.",
    "hero healer": "Heals the heroes beside her.",
    "hero knight": "Shield first, sword second.",
    "hero elf swordman": "A blade as quick as the wind.",
    "hero assassin": "Strikes where it hurts.",
    "hero lion": "The king of the arena.",
    "hero wizard": "Fire from his staff.",
    "hero tanker": "Takes every blow for his friends.",
    "hero skeleton": "Already dead, hard to stop.",
    "hero reaper": "Comes for everyone in the end.",
}
for name, line in HERO_DESCRIPTIONS.items():
    TEXTS[name + " desc"] = (line, line, line)

# Frames the page builds by name at run time.
FRAMES = ["ticketPvp6.png", "ticketPvp12.png", "keyWood.png", "keyGold.png", "greenArrow.png", "iconSkill.png"]
# The upgrade's lightning plays the bolt frames.
ANIMATIONS = [("effectLightning", ["lightning%d.png" % i for i in range(6)])]

BOX = "uiBoxSmallBlue.png"
W, H = 2368, 1334


def panel(name, size, position, color=(30, 36, 48), opacity=235, **extra):
    node = {"type": "Panel", "name": name, "size": list(size), "position": list(position), "anchor": [0, 0],
            "backgroundColor": list(color), "backgroundOpacity": opacity}
    node.update(extra)
    return node


def slot(name, position, tag, size=(180, 220)):
    """A hero slot, the template of the inventory cards too. The page sets the n-th card at width x (n + 0.45):
    the anchor at 0.45 keeps the first card's left edge on the row's, and `position` stays the slot's middle.
    The rank colour tints the card and its level: a light outline keeps the dark-rank levels readable."""
    level = text("lblLevel", "Empty", 32, [size[0] / 2, 24])
    level["outline"] = {"color": [236, 236, 236], "size": 3}
    return box("Button", name, "uiBox.png", list(size), [position[0] - 0.05 * size[0], position[1]], tag=tag,
               anchor=[0.45, 0.5], children=[level])


def hero_page():
    """The page: deck slots in one row, the inventory row, two chests, sort, fusion, arena and shop."""
    slots = [slot("btnEquip%d" % k, [150 + 185 * k, 1010], k) for k in range(12)]

    def chest(n, x, icon):
        return box("Button", "btnGacha%d" % n, "uiBox.png", [844, 300], [x, 260], tag=n, children=[
            box("ImageView", "imgChest", icon, [180, 150], [160, 170], nine=False),
            text("lblDescription", "", 30, [520, 250]),
            box("ImageView", "imgIcon", "gem.png", [97, 78], [380, 120], nine=False),
            text("lbl", "", 48, [480, 120]),
            red_dot([820, 280]),
            text("lblTimeLeft", "", 30, [422, 40], visible=False)])
    return {"type": "Node", "name": "heroPage", "size": [W, H], "children": [
        # A window wider or taller than the design shows the page under it beside the panel: shaded, untappable.
        blocker([W / 2, H / 2]),
        panel("imgBackground", [W, H], [0, 0], touchEnabled=True),
        text("lblTitle", "", 52, [120, 1180], anchor=[0, 0.5]),
        *slots,
        text("lblInventory", "", 44, [120, 830], anchor=[0, 0.5]),
        {"type": "ScrollView", "name": "svInventory", "size": [W, 300], "innerSize": [W, 300],
         "direction": "horizontal", "position": [0, 480], "anchor": [0, 0]},
        chest(0, 600, "chestWoodClosed.png"),
        chest(1, 1500, "chestGoldClosed.png"),
        button("btnInfo", [200, 90], [2080, 400], [label("", 32)]),
        button("btnArrangeRarity", [260, 90], [1500, 830], [label("", 30)]),
        button("btnArrangeSlot", [260, 90], [1790, 830], [label("", 30)]),
        button("btnFuse", [240, 110], [2080, 830], [label("", 36), red_dot([225, 100])]),
        button("btnPvp", [260, 180], [2150, 200], [label("PvP", 48)]),
        button("btnShop", [200, 90], [2080, 520], [label("Shop", 32)]),
        button("btnBack", [110, 110], [70, 1270], [label("<", 48)]),
        close([2290, 1270]),
    ]}


def hero_alert():
    return {"type": "Node", "name": "heroAlert", "size": [W, H], "children": [
        blocker([W / 2, H / 2]),
        box("ImageView", "imgBackground", "uiBox.png", [1300, 700], [W / 2, H / 2], children=[
            {"type": "Text", "name": "lblDescription", "text": "", "font": "visitor1.ttf", "fontSize": 44,
             "textColor": [255, 255, 255], "size": [1100, 360], "hAlign": "center", "vAlign": "center",
             "position": [650, 440]},
            button("btnNever", [380, 120], [400, 120], [label("", 36)]),
            button("btnOk", [380, 120], [900, 120], [label("", 40)])]),
    ]}


def hero_draw_rate():
    return {"type": "Node", "name": "heroDrawRate", "size": [1900, 1200], "children": [
        blocker([950, 600]),
        box("ImageView", "imgBackground", "uiBox.png", [1900, 1200], [950, 600]),
        box("ImageView", "imgTitle", BOX, [500, 110], [950, 1140], children=[label("", 44)]),
        {"type": "ScrollView", "name": "sv", "size": [1700, 1000], "innerSize": [1700, 1000],
         "direction": "vertical", "position": [100, 60], "anchor": [0, 0]},
        close([1840, 1140]),
    ]}


def fusion_page():
    """Candidates in a row, three slots, the result card (hidden until a fusion) and its OK."""
    slots = [slot("btnEquip%d" % k, [784 + 400 * k, 900], k, (240, 260)) for k in range(3)]

    def column(kind, x):
        return [text("lblMaxLevel" + kind, "", 36, [x, 380]), text("lblHp" + kind, "", 36, [x, 300]),
                text("lblAttack" + kind, "", 36, [x, 220]), text("lblSkill" + kind, "", 36, [x, 140])]
    return {"type": "Node", "name": "fusionPage", "size": [W, H], "children": [
        panel("imgBack", [W, H], [0, 0], touchEnabled=True),
        text("lblTitle", "", 56, [W / 2, 1250]),
        text("lblInventory", "", 44, [120, 620], anchor=[0, 0.5]),
        *slots,
        {"type": "ScrollView", "name": "svInventory", "size": [W, 300], "innerSize": [W, 300],
         "direction": "horizontal", "position": [0, 260], "anchor": [0, 0]},
        button("btnFusion", [360, 130], [W / 2, 120], [label("", 44)]),
        button("btnBack", [110, 110], [70, 1270], [label("<", 48)]),
        close([2290, 1270]),
        panel("imgBlack", [W, H], [0, 0], color=(0, 0, 0), opacity=160) | {"opacity": 0},
        box("ImageView", "imgResult", "uiBox.png", [1100, 640], [W / 2, 640], children=[
            text("lblTitle", "", 56, [550, 580]),
            text("lblMaxLevel", "", 36, [250, 380]), text("lblHp", "", 36, [250, 300]),
            text("lblAttack", "", 36, [250, 220]), text("lblSkill", "", 36, [250, 140]),
            *column("Before", 600), *column("After", 900)]),
        button("btnOk", [320, 120], [W / 2, -200], [label("", 44)]),
        box("Button", "btnTemp", "uiBox.png", [240, 260], [W / 2, 900], visible=False, children=[
            text("lblLevel", "", 32, [120, 24])]),
    ]}


def twelve_places(x0, y0, dx, dy, size=(120, 150), levels=False):
    nodes = []
    for i in range(12):
        x, y = x0 + dx * (i % 6), y0 - dy * (i // 6)
        nodes.append(box("ImageView", "img_%d" % i, "uiBox.png", list(size), [x, y]))
        if levels:
            nodes.append(text("lblLevel_%d" % i, "", 28, [x, y - size[1] / 2 - 20]))
    return nodes


def hero_pvp_popup():
    def mode(n, x):
        places = []
        for i in range(12):
            places.append(box("ImageView", "img_%d" % i, "uiBox.png", [80, 100],
                              [90 + 110 * (i % 6 if n == 0 else i % 6), 330 - 130 * (i // 6 if n == 1 else 0)]))
        return box("Button", "btn%d" % n, "uiBox.png", [760, 480], [x, 500], tag=n, children=[
            text("lbl", "6 vs 6" if n == 0 else "12 vs 12", 48, [380, 440]), *places])
    return {"type": "Node", "name": "heroPvpPopup", "size": [1900, 1100], "children": [
        blocker([950, 550]),
        box("ImageView", "imgBackground", "uiBox.png", [1900, 1100], [950, 550]),
        box("ImageView", "imgTitle", BOX, [600, 110], [950, 1040], children=[label("", 44)]),
        {"type": "Node", "name": "ndMode", "position": [0, 0], "children": [mode(0, 500), mode(1, 1400)]},
        close([1840, 1040]),
    ]}


def hero_pvp_detail():
    """The arena panel: own team, ranking rows, tickets and timers, find match and the ticket video."""
    return {"type": "Node", "name": "heroPvpDetail", "size": [W, H], "children": [
        panel("imgBack", [W, H], [0, 0], color=(0, 0, 0), opacity=150, touchEnabled=True),
        box("ImageView", "Image_14", "uiBox.png", [2200, 1200], [W / 2, H / 2]),
        box("ImageView", "imgTicket", "ticketPvp6.png", [90, 60], [1500, 1150], nine=False),
        text("lblTicket", "0/3", 40, [1620, 1150]),
        text("lblTicketTimeLeft", "", 32, [1800, 1150]),
        box("Button", "btnTitle", BOX, [500, 110], [W / 2, 1240], children=[label("", 48)]),
        text("lblTimeLeft", "", 34, [400, 1150]),
        text("lblReward", "", 36, [400, 1080]),
        text("lblRank", "", 40, [1700, 1040]),
        *twelve_places(250, 900, 180, 220),
        {"type": "ScrollView", "name": "sv", "size": [800, 700], "innerSize": [800, 700],
         "direction": "vertical", "position": [1350, 300], "anchor": [0, 0]},
        box("Button", "btnTemp", BOX, [780, 80], [-1000, -1000], anchor=[0, 0.5], children=[
            text("lbl", "", 34, [20, 40], anchor=[0, 0.5])]),
        box("Button", "btnMe", BOX, [780, 80], [1750, 250], children=[text("lbl", "", 34, [390, 40])]),
        button("btnPlay", [400, 140], [800, 150], [label("", 44)]),
        box("Button", "btnVideo", BOX, [300, 140], [300, 150], children=[
            text("lbl", "+1", 40, [190, 70]),
            box("ImageView", "imgTicket", "ticketPvp6.png", [70, 46], [90, 70], nine=False),
            text("lblTimeLeft", "", 30, [150, 70], visible=False)]),
        close([2230, 1200]),
    ]}


def pvp_ranker_info():
    return {"type": "Node", "name": "pvpRankerInfo", "size": [1500, 900], "children": [
        blocker([750, 450]),
        box("ImageView", "imgBackground", "uiBox.png", [1500, 900], [750, 450]),
        text("lblName", "", 48, [750, 830]),
        *twelve_places(200, 620, 220, 320, levels=True),
        close([1440, 840]),
    ]}


def pvp_reward():
    return {"type": "Node", "name": "pvpReward", "size": [W, H], "children": [
        blocker([W / 2, H / 2]),
        box("ImageView", "imgPanel", "uiBox.png", [1200, 800], [W / 2, H / 2], children=[
            text("lblTitle", "", 56, [600, 730]),
            text("lblRank", "", 44, [600, 620]),
            text("lblTrophy", "", 44, [600, 540]),
            text("lblReward", "", 40, [600, 450]),
            box("ImageView", "imgGem", "gem.png", [78, 92], [420, 340], nine=False),
            text("lblGem", "0", 44, [520, 340]),
            box("ImageView", "imgKey", "keyWood.png", [31, 60], [720, 340], nine=False),
            text("lblKey", "0", 44, [800, 340]),
            button("btnOk", [320, 120], [600, 120], [label("OK", 48)])]),
    ]}


LAYOUTS = {
    "HeroPage.json": hero_page,
    "HeroAlert.json": hero_alert,
    "HeroDrawRate.json": hero_draw_rate,
    "FusionPage.json": fusion_page,
    "HeroPvpPopup.json": hero_pvp_popup,
    "HeroPvpDetail.json": hero_pvp_detail,
    "PvpRankerInfo.json": pvp_ranker_info,
    "PvpReward.json": pvp_reward,
}


def write(ui_folder):
    write_layouts(ui_folder, LAYOUTS)
