"""The side-scrolling game's dialog prompt and stage titles, as rows of the language sheet.

The dialog box's prompt is "continue". A warp's title names the level n it enters:
the lower line is "stageLobby" (n = -1), "lesson" with a number or "theLastLesson"
(the lessons, n = -100 .. -94), "stageTypeYourName" (n = -200, the level that asks
for a name) or "stage" with n + 1; the upper line is "tutorialTitle<n + 100>" for a
lesson, else "stageTitle<n>" (or "bossTitle<n>" for a stage of the campaign's own
numbering). A level without a row of its own shows its key.
make_assets.py merges TEXTS into the sheet; each row is (english, korean, french).
"""

TEXTS = {
    "continue": ("Continue", "계속", "Continuer"),
    "stageLobby": ("Lobby", "로비", "Hall"),
    "stage": ("Stage", "스테이지", "Niveau"),
    "lesson": ("Lesson", "수업", "Leçon"),
    "theLastLesson": ("The Last Lesson", "마지막 수업", "La dernière leçon"),
    "stageTypeYourName": ("Type your name", "이름을 입력하세요", "Tapez votre nom"),
    "stageTitle-200": ("Who Goes There?", "거기 누구냐?", "Qui va là ?"),
    "stageTitle-1": ("Base Camp", "베이스 캠프", "Camp de base"),
}

_LESSONS = [
    ("Moving", "이동", "Se déplacer"),
    ("Jumping", "점프", "Sauter"),
    ("Shooting", "사격", "Tirer"),
    ("Reloading", "재장전", "Recharger"),
    ("Changing Weapons", "무기 교체", "Changer d'arme"),
    ("Bombs and Potions", "폭탄과 물약", "Bombes et potions"),
    ("Graduation", "졸업", "Remise des diplômes"),
]
for _n, _row in enumerate(_LESSONS):
    TEXTS["tutorialTitle%d" % _n] = _row

_STAGES = [
    ("The Mossy Gate", "이끼 낀 문", "La porte moussue"),
    ("Old Mill Road", "옛 방앗간 길", "La route du vieux moulin"),
    ("Sunken Cellars", "가라앉은 지하실", "Les caves englouties"),
    ("Crow Hill", "까마귀 언덕", "La colline aux corbeaux"),
    ("The Long Bridge", "긴 다리", "Le long pont"),
]
_BOSSES = [
    ("The Gatekeeper", "문지기", "Le gardien"),
    ("The Miller's Ghost", "방앗간 유령", "Le fantôme du meunier"),
    ("The Cellar King", "지하실의 왕", "Le roi des caves"),
    ("Mother Crow", "어미 까마귀", "Mère corneille"),
    ("The Bridge Troll", "다리 트롤", "Le troll du pont"),
]
for _n, _row in enumerate(_STAGES):
    TEXTS["stageTitle%d" % _n] = _row
for _n, _row in enumerate(_BOSSES):
    TEXTS["bossTitle%d" % _n] = _row
