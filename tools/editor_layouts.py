"""The map editor's popups and the uploaded-map browser (assets/UI), in our JSON
layout format (engine/ui/LAYOUT_FORMAT.md): the unit detail popup, the upload
form and the browser with its map-of-the-week box, which is also the template
of every row. Also the language rows they and the editor name.

Called by make_assets.py; every widget name here is one the editor or the
browser looks up. Sizes are for the 2368 x 1334 design screen.
"""

from hud_layouts import box, text, write_layouts
from title_layouts import blocker, button, field, image, label, plain

# key: (english, korean, french), as make_assets.TEXTS.
TEXTS = {
    "map desc": ("Other players will see your map under this name.", "다른 플레이어에게 이 이름으로 맵이 보입니다.",
                 "Les autres joueurs verront votre carte sous ce nom."),
    "no enemy exist": ("Place at least one enemy before uploading.", "업로드하기 전에 적을 하나 이상 배치하세요.",
                       "Placez au moins un ennemi avant de publier."),
    "success": ("Done!", "완료!", "Terminé !"),
    "map of week": ("Map of the Week", "이번 주의 맵", "Carte de la semaine"),
}

POPUP = [1400, 1334]  # the editor's popups stand on the screen's full height, centred by their x


# The unit detail popup: the unit's icon and name, its side, and for an enemy its stance and minutes.
# "pnlUnit" starts hidden: the popup shows it only for an enemy; "lblMin" starts at 0.
def edit_detail():
    width, height = 1200, 800
    minutes = {"type": "Panel", "name": "pnlAttack", "size": [1100, 130], "position": [0, 0], "visible": False,
               "children": [
                   plain("lblMinTitle", "min", 40, [250, 65]),
                   button("btnDown", [110, 110], [label("-", 56)], position=[420, 65]),
                   plain("lblMin", "0", 52, [550, 65]),
                   button("btnUp", [110, 110], [label("+", 56)], position=[680, 65]),
               ]}
    stance = {"type": "Panel", "name": "pnlUnit", "size": [1100, 300], "position": [50, 40], "visible": False,
              "children": [
                  button("btnStay", [320, 110], [label("Stay")], position=[380, 220]),
                  button("btnAttack", [320, 110], [label("Attack")], position=[720, 220]),
                  minutes,
              ]}
    return {"type": "Node", "name": "editDetail", "size": [width, height], "children": [
        # The editor's brushes and tools beside the popup wait until it closes.
        blocker([width / 2, height / 2]),
        # Takes the touches on the popup, so a tap on it never reaches the map under it.
        image("imgBackground", [width, height], position=[width / 2, height / 2], touchEnabled=True,
              swallowTouches=True),
        image("imgIcon", [170, 170], position=[170, 650]),
        plain("lblName", "", 52, [620, 650]),
        button("btnClose", [110, 110], [label("X", 48)], position=[width - 75, height - 75]),
        button("btnHero", [320, 110], [label("Player")], position=[250, 470]),
        button("btnAlly", [320, 110], [label("Ally")], position=[600, 470]),
        button("btnEnemy", [320, 110], [label("Enemy")], position=[950, 470]),
        stance,
    ]}


# The note under the name field wraps inside the form (a long translation takes two lines).
def description():
    note = plain("lblDescription", "", 34, [600, 290], hAlign="center", vAlign="center")
    note["size"] = [1100, 150]
    return note


# The upload form over the editor menu: a name field, a note, upload and close.
def upload_map():
    centre = [POPUP[0] / 2, POPUP[1] / 2]
    return {"type": "Node", "name": "uploadMap", "size": POPUP, "children": [
        blocker(centre),
        image("imgBackground", [1200, 600], [
            plain("lblName", "", 44, [200, 420]),
            field("tfName", "...", [700, 420]),
            description(),
            button("btnUpload", [380, 120], [label("")], position=[600, 120]),
        ], position=centre, touchEnabled=True),
        button("btnClose", [110, 110], [label("X", 48)], position=[centre[0] + 560, centre[1] + 260]),
    ]}


# One map: its name, uploader, likes and trophies, and play (and a delete button the browser keeps hidden).
def map_box(name, position):
    w, h = 1300, 150
    return image(name, [w, h], [
        plain("lblName", "", 44, [40, 100], anchor=[0, 0.5]),
        plain("lblUploader", "", 34, [40, 45], anchor=[0, 0.5]),
        box("ImageView", "imgHeart", "eventItem4.png", [60, 60], [680, 75], nine=False),
        plain("lblHeart", "0", 40, [760, 75]),
        box("ImageView", "imgTrophy", "btnArenaRankIcon.png", [60, 60], [860, 75], nine=False),
        plain("lblTrophy", "0", 40, [940, 75]),
        button("btnPlay", [200, 110], [label("Play")], position=[1110, 75]),
        button("btnDelete", [110, 110], [label("X", 48)], position=[1250, 75], visible=False),
    ], position=position)


# The browser of uploaded maps: three orders, the map of the week, the rows in a scroll view.
def uploaded_map():
    width, height = 1600, 1334
    return {"type": "Node", "name": "uploadedMapRoot", "size": [width, height], "children": [
        blocker([width / 2, height / 2]),
        image("imgBackground", [1500, 1200], position=[width / 2, height / 2], touchEnabled=True),
        plain("lblMapOfWeek", "", 48, [width / 2, 1180]),
        map_box("imgWeek", [width / 2, 1060]),
        button("btnRecent", [320, 110], [label("New")], position=[340, 920]),
        button("btnTrophy", [320, 110], [box("ImageView", "imgIcon", "btnArenaRankIcon.png", [70, 70],
                                             percent=[0.5, 0.5], nine=False)], position=[800, 920]),
        button("btnHeart", [320, 110], [box("ImageView", "imgIcon", "eventItem4.png", [70, 70],
                                            percent=[0.5, 0.5], nine=False)], position=[1260, 920]),
        {"type": "ScrollView", "name": "scrollView", "size": [1360, 760], "anchor": [0.5, 0], "position": [width / 2, 90],
         "innerSize": [1360, 760], "direction": "vertical", "clipping": True},
        button("btnClose", [110, 110], [label("X", 48)], position=[width - 110, 1230]),
    ]}


LAYOUTS = {
    "EditDetail.json": edit_detail,
    "UploadMap.json": upload_map,
    "UploadedMap.json": uploaded_map,
}


def write(ui_folder):
    write_layouts(ui_folder, LAYOUTS)
