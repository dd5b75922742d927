"""The raids' layouts (assets/UI), in our JSON layout format
(engine/ui/LAYOUT_FORMAT.md): the base's battle popup (the search, its rest,
the sixteen local battles), the matchmaking wait screen, the defence record
with the top players and the shield, and the title's colosseum with its league
result. Also the language rows these screens name and the tips of the wait
screen.

Called by make_assets.py; every widget name here is one the base page, the
wait screen or the title looks up. Sizes are for the 2368 x 1334 design
screen. The prices that only the layouts state stand here: the search's gold
("lblGold" of "btnFindMatch") and the 24-hour shield's gems ("lblGemCount" of
"btnBuyShieldGem").
"""
from hud_layouts import blocker, box, text, write_layouts

SEARCH_GOLD = "100"
SHIELD_GEMS = "100"

# key: (english, korean, french), as make_assets.TEXTS. Rows the sheet has already keep their texts.
TEXTS = {
    "find match": ("Find match", "상대 찾기", "Trouver un adversaire"),
    "not enough soliders": ("Put soldiers in your deck first", "먼저 덱에 병사를 넣으세요",
                            "Placez d'abord des soldats dans votre deck"),
    "resting": ("Resting", "휴식 중", "Repos"),
    "rank": ("Rank", "순위", "Rang"),
    "single play": ("Single play", "싱글 플레이", "Solo"),
    "multi play": ("Raids", "약탈", "Raids"),
    "defence record": ("Defence record", "방어 기록", "Défenses"),
    "defence record none": ("Nobody has raided your base yet.", "아직 기지를 약탈한 사람이 없습니다.",
                            "Personne n'a encore attaqué votre base."),
    "revenge": ("Revenge", "복수", "Revanche"),
    "top rank": ("Top players", "상위 플레이어", "Meilleurs joueurs"),
    "attack": ("Attack", "공격", "Attaquer"),
    "24 hours": ("24 hours", "24시간", "24 heures"),
    "6 hours": ("6 hours", "6시간", "6 heures"),
    "shield desc": ("A shield keeps raiders away from your base.", "방패는 약탈자로부터 기지를 지킵니다.",
                    "Un bouclier tient les pillards loin de votre base."),
    "expired": ("No shield", "방패 없음", "Aucun bouclier"),
    "battle record tutorial": ("Here you see who raided your base. Take revenge, or raid the best players!",
                               "누가 기지를 약탈했는지 여기서 볼 수 있습니다. 복수하거나 최고의 플레이어를 공격하세요!",
                               "Ici, vous voyez qui a attaqué votre base. Vengez-vous, ou attaquez les meilleurs !"),
    "colosseum": ("Colosseum", "콜로세움", "Colisée"),
    "challenge arena": ("Nobody has played today. Be the first!", "오늘은 아직 아무도 하지 않았습니다. 첫 번째가 되세요!",
                        "Personne n'a joué aujourd'hui. Soyez le premier !"),
    "top": ("Top ", "상위 ", "Top "),
    "play colosseum": ("Play to get ranked", "플레이하여 순위에 오르세요", "Jouez pour être classé"),
    "colosseum result": ("League result", "리그 결과", "Résultat de la ligue"),
    "colosseum top 1": ("The best of your league!", "리그 1위!", "Le meilleur de votre ligue !"),
    "colosseum top 10": ("In the top 10% of your league", "리그 상위 10%", "Dans les 10 % meilleurs de votre ligue"),
    "colosseum top 30": ("In the top 30% of your league", "리그 상위 30%", "Dans les 30 % meilleurs de votre ligue"),
    "colosseum top 100": ("You took part in the league", "리그에 참가했습니다", "Vous avez participé à la ligue"),
    "league result reward %d of %d": ("League result: place %d of %d", "리그 결과: %d위 / %d명",
                                      "Résultat de la ligue : place %d sur %d"),
    "BEGINNER": ("Beginner", "초보", "Débutant"),
    "BRONZE": ("Bronze", "브론즈", "Bronze"),
    "SILVER": ("Silver", "실버", "Argent"),
    "GOLD": ("Gold", "골드", "Or"),
    "PLATINUM": ("Platinum", "플래티넘", "Platine"),
    "DIAMOND": ("Diamond", "다이아몬드", "Diamant"),
    "MASTER": ("Master", "마스터", "Maître"),
    "GRAND MASTER": ("Grand master", "그랜드 마스터", "Grand maître"),
    "LEGENDARY": ("Legendary", "전설", "Légendaire"),
    "GUESS WHO": ("Guess who", "누구게", "Devinez qui"),
    "tip0": ("Tip: a raid wins more the more stars it takes.", "팁: 별을 많이 딸수록 약탈로 더 많이 얻습니다.",
             "Astuce : plus un raid prend d'étoiles, plus il rapporte."),
    "tip1": ("Tip: towers and soldiers in your deck defend your base.", "팁: 탑과 덱의 병사가 기지를 지킵니다.",
             "Astuce : les tours et les soldats de votre deck défendent votre base."),
    "tip2": ("Tip: a shield keeps raiders away while you are gone.", "팁: 방패는 자리를 비운 동안 약탈자를 막습니다.",
             "Astuce : un bouclier éloigne les pillards pendant votre absence."),
    "tip3": ("Tip: take revenge from your defence record.", "팁: 방어 기록에서 복수하세요.",
             "Astuce : vengez-vous depuis vos défenses."),
    "tip4": ("Tip: win a local battle to open the next one.", "팁: 싱글 전투에서 이기면 다음 전투가 열립니다.",
             "Astuce : gagnez un combat solo pour ouvrir le suivant."),
}

# Pictures the raids' code and layouts show.
FRAMES = ["comingSoon.png", "iconLock.png", "longLight.png", "uiBox.png", "gemIcon.png", "goldIcon.png",
          "lumberIcon.png", "trophyIcon.png", "star.png"]

BOX = "uiBoxSmallBlue.png"


def label(shown="", size=40, **extra):
    return text("lbl", shown, size, percent=[0.5, 0.5], **extra)


def button(name, size, position, children=(), frame=BOX, **extra):
    return box("Button", name, frame, size, position=position, children=list(children), **extra)


def centred_blocker(width, height):
    return blocker([width / 2, height / 2])


def background(size, position):
    return box("ImageView", "imgBackground", "uiBox.png", size, position)


def stars(y, x0=60, step=60):
    return [box("ImageView", "imgStar%d" % i, "star.png", [50, 50], [x0 + step * i, y], nine=False)
            for i in range(3)]


def scroll(name, size, position, children, inner=None):
    return {"type": "ScrollView", "name": name, "size": size, "innerSize": inner or size, "direction": "vertical",
            "position": position, "anchor": [0, 0], "children": children}


def battle_popup():
    """The search and its rest on the right, the local battles' grid on the left."""
    w, h = 1900, 1100
    tile = button("btnTemp", [240, 220], [136.13, 136.13], [
        *stars(40, 60, 60), text("lbl", "1", 60, [120, 130])], frame="uiBox.png", visible=False)
    return {"type": "Node", "name": "battlePopup", "size": [w, h], "children": [
        centred_blocker(w, h),
        background([w, h], [w / 2, h / 2]),
        button("btnClose", [110, 110], [w - 40, h - 40], [label("X", 48)]),
        text("lblSinglePlay", "", 52, [470, 1010]),
        scroll("svSinglePlay", [840, 900], [50, 60], [tile]),
        text("lblMultiPlay", "", 52, [1400, 1010]),
        button("btnFindMatch", [620, 260], [1400, 720], [
            text("lbl", "", 48, [310, 170]),
            box("ImageView", "imgGold", "goldIcon.png", position=[230, 70], scale=0.5),
            text("lblGold", SEARCH_GOLD, 44, [330, 70])]),
        button("btnCompleteResting", [620, 260], [1400, 720], [
            text("lblResting", "", 40, [310, 215]),
            text("lblRestingTimer", "", 44, [310, 160]),
            text("lblComplete", "", 36, [310, 100]),
            box("ImageView", "imgGem", "gemIcon.png", position=[250, 45], scale=0.5),
            text("lblGem", "0", 40, [340, 45])], visible=False),
        button("btnRank", [620, 200], [1400, 380], [label("", 48)]),
    ]}


def find_match():
    """The wait screen: the search text, a tip and the way back."""
    w, h = 2368, 1334
    return {"type": "Node", "name": "findMatch", "size": [w, h], "children": [
        {"type": "Panel", "name": "imgBackground", "size": [w, h], "position": [0, 0], "anchor": [0, 0],
         "backgroundColor": [20, 26, 36], "backgroundOpacity": 255},
        text("lblDescription", "", 72, [w / 2, 760]),
        text("lblTip", "", 40, [w / 2, 560]),
        button("btnCancel", [420, 150], [w / 2, 260], [label("", 48)]),
    ]}


def defence_record():
    """Raids suffered on the left, the top players in the middle, the player's place and the shield on
    the right."""
    w, h = 2200, 1200
    record_row = box("ImageView", "imgTemplate", "uiBox.png", [820, 207.04], [430, 1000], children=[
        text("lblName", "", 40, [30, 160], anchor=[0, 0.5]),
        *stars(90, 60, 60),
        box("ImageView", "imgTrophy", "trophyIcon.png", position=[260, 90], scale=0.4),
        text("lblTrophy", "0", 34, [300, 90], anchor=[0, 0.5]),
        box("ImageView", "imgGold", "goldIcon.png", position=[260, 40], scale=0.4),
        text("lblGold", "0", 34, [300, 40], anchor=[0, 0.5]),
        box("ImageView", "imgTree", "lumberIcon.png", position=[440, 40], scale=0.4),
        text("lblTree", "0", 34, [480, 40], anchor=[0, 0.5]),
        button("btnRevenge", [220, 120], [690, 100], [text("lblRevenge", "", 36, [110, 60])]),
    ], visible=False)
    rank_row = box("ImageView", "imgTemplate", "uiBox.png", [640, 172.22], [340, 900], children=[
        text("lblName", "", 38, [30, 120], anchor=[0, 0.5]),
        box("ImageView", "imgTrophy", "trophyIcon.png", position=[60, 50], scale=0.4),
        text("lblTrophy", "0", 34, [100, 50], anchor=[0, 0.5]),
        button("btnVisit", [200, 110], [530, 86], [text("lblAttack", "", 34, [100, 55])]),
    ], visible=False)
    return {"type": "Node", "name": "defenceRecord", "size": [w, h], "children": [
        centred_blocker(w, h),
        background([w, h], [w / 2, h / 2]),
        button("btnClose", [110, 110], [w - 40, h - 40], [label("X", 48)]),
        text("lblTitle", "", 52, [480, 1130]),
        scroll("svRecord", [860, 1000], [40, 60], [
            record_row, text("lblRecordNone", "", 38, [430, 500])]),
        text("lblTopRank", "", 52, [1260, 1130]),
        scroll("svTopRank", [680, 820], [920, 240], [rank_row]),
        box("ImageView", "imgMe", "uiBox.png", [680, 150], [1260, 140], children=[
            text("lblMyName", "", 38, [30, 100], anchor=[0, 0.5]),
            box("ImageView", "imgTrophy", "trophyIcon.png", position=[60, 45], scale=0.4),
            text("lblMyTrophy", "0", 34, [100, 45], anchor=[0, 0.5])]),
        text("lblShieldDesc", "", 34, [1900, 1000]),
        text("lblShieldLeft", "", 44, [1900, 880]),
        button("btnBuyShieldGem", [420, 200], [1900, 640], [
            text("lbl", "", 44, [210, 140]),
            box("ImageView", "imgGem", "gemIcon.png", position=[160, 60], scale=0.5),
            text("lblGemCount", SHIELD_GEMS, 40, [250, 60])]),
        button("btnPlayForShield", [420, 200], [1900, 360], [label("", 44)]),
    ]}


def colosseum():
    """The league and the day's ranking on the left, the player's row below it, tickets and play on the
    right."""
    w, h = 2000, 1200
    row = box("ImageView", "imgTemplate", "uiBox.png", [900, 130], [500, 610], children=[
        text("lblName", "", 38, [30, 65], anchor=[0, 0.5]),
        text("lblRecord", "", 38, [860, 65], anchor=[1, 0.5])], visible=False)
    return {"type": "Node", "name": "colosseum", "size": [w, h], "children": [
        centred_blocker(w, h),
        background([w, h], [w / 2, h / 2]),
        button("btnClose", [110, 110], [w - 40, h - 40], [label("X", 48)]),
        text("lblTitle", "", 60, [w / 2, 1130]),
        text("lblLeague", "", 44, [560, 1050]),
        text("lblLeagueTimeLeft", "", 34, [560, 990]),
        scroll("scView", [1000, 700], [60, 250], [row]),
        text("lblRecommend", "", 38, [560, 600]),
        box("ImageView", "imgYou", "uiBox.png", [1000, 140], [560, 150], children=[
            # The page sets a 400 x 79 area for "play colosseum": two lines of this size fit it.
            text("lblName", "", 32, [30, 70], anchor=[0, 0.5]),
            text("lblRecord", "", 38, [960, 70], anchor=[1, 0.5])]),
        text("lblYourID", "", 32, [1550, 1050]),
        text("lblReward", "", 40, [1550, 960]),
        box("ImageView", "imgTicket", "uiBox.png", [120, 80], [1450, 820]),
        text("lblTicketCount", "1", 48, [1600, 820]),
        button("btnPlay", [460, 200], [1550, 560], [
            text("lblPlay", "", 52, [230, 130]),
            text("lblTicketCost", "", 36, [230, 55])]),
        text("lblTimer", "", 34, [1550, 430]),
        button("btnVideo", [460, 160], [1550, 300], [label("+1", 44)]),
        text("lblTimerForVideo", "", 34, [1550, 200]),
    ]}


def colosseum_reward():
    """A league placement's reward: the band, the place, the tickets and gems it pays."""
    w, h = 1300, 900
    return {"type": "Node", "name": "colosseumReward", "size": [w, h], "position": [0, 217], "children": [
        centred_blocker(w, h),
        background([w, h], [w / 2, h / 2]),
        text("lblTitle", "", 56, [w / 2, 820]),
        text("lblDescription", "", 44, [w / 2, 700]),
        text("lblRank", "", 40, [w / 2, 600]),
        text("lblPercent", "", 40, [w / 2, 530]),
        box("ImageView", "imgTicket", "uiBox.png", [100, 70], [480, 400]),
        text("lblTicketCount", "0", 44, [600, 400]),
        box("ImageView", "imgGem", "gemIcon.png", position=[760, 400], scale=0.5),
        text("lblGemCount", "0", 44, [860, 400]),
        button("btnOk", [360, 130], [w / 2, 150], [label("OK", 48)]),
    ]}


LAYOUTS = {
    "BattlePopup.json": battle_popup,
    "FindMatch.json": find_match,
    "DefenceRecord.json": defence_record,
    "Colosseum.json": colosseum,
    "ColosseumReward.json": colosseum_reward,
}


def write(ui_folder):
    write_layouts(ui_folder, LAYOUTS)
