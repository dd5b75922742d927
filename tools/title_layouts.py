"""The title screen's layouts (assets/UI), in our JSON layout format
(engine/ui/LAYOUT_FORMAT.md): the main menu, the server notices, the
confirmation box every page uses, the account popups and the chat room. Also the language
rows the title names (its frames are found in the code and layouts by
assetgen/scan.py).

Called by make_assets.py; every widget name here is one the title looks up.
Sizes are for the 2368 x 1334 design screen; the menu is loaded at the visible
size and places its buttons by percent, so it follows a wider or taller screen.
"""

from hud_layouts import blocker, box, text, write_layouts

# key: (english, korean, french), as make_assets.TEXTS.
TEXTS = {
    # title screen and main menu
    "map editor": ("Map Editor", "맵 에디터", "Éditeur"),
    "use map": ("User Maps", "유저 맵", "Cartes"),
    "hero": ("Heroes", "영웅", "Héros"),
    "multiplay": ("Multiplay", "멀티플레이", "Multijoueur"),
    "battle": ("Battle", "전투", "Bataille"),
    "unlock condition": ("Opens once you clear stage", "다음 스테이지를 깨면 열립니다", "S'ouvre après l'étape"),
    "stage title 0_3": ("The Goblin Camp", "고블린 캠프", "Le camp gobelin"),
    "beta alert": ("Beta: this mode is still being tested.", "베타: 아직 시험 중인 모드입니다.",
                   "Bêta : ce mode est encore en test."),
    "coming soon": ("Coming soon!", "곧 만나요!", "Bientôt disponible !"),
    "exit game": ("Leave the game?", "게임을 종료할까요?", "Quitter le jeu ?"),
    # server notices of the title's poll
    "update required": ("A new version is out.\\nPlease update the game.", "새 버전이 나왔습니다.\\n게임을 업데이트하세요.",
                        "Une nouvelle version est sortie.\\nMettez le jeu à jour."),
    "server maintenance description format": ("The server is under maintenance.\\nPlease come back in %d minutes.",
                                              "서버 점검 중입니다.\\n%d분 후에 다시 오세요.",
                                              "Le serveur est en maintenance.\\nRevenez dans %d minutes."),
    "restore complete": ("Your data has been restored.", "데이터를 복원했습니다.", "Vos données ont été restaurées."),
    "ticket received": ("You received a ticket!", "티켓을 받았습니다!", "Vous avez reçu un ticket !"),
    "banned description": ("This account has been blocked.", "이 계정은 차단되었습니다.", "Ce compte a été bloqué."),
    # account registration
    "name": ("Name", "이름", "Nom"),
    "password": ("Password", "비밀번호", "Mot de passe"),
    "confirm password": ("Confirm", "비밀번호 확인", "Confirmer"),
    "input name": ("Enter your name.", "이름을 입력하세요.", "Entrez votre nom."),
    "change name alert": ("Changing it later costs 100 gems.", "나중에 바꾸려면 보석 100개가 듭니다.",
                          "Le changer plus tard coûte 100 gemmes."),
    "random": ("Random", "무작위", "Au hasard"),
    "Apple ID": ("Apple ID", "Apple ID", "Apple ID"),
    "do not use special character": ("Do not use these characters", "다음 문자는 쓸 수 없습니다",
                                     "N'utilisez pas ces caractères"),
    "same name exist": ("That name is taken.", "이미 있는 이름입니다.", "Ce nom est déjà pris."),
    "network retry": ("Network error, please try again.", "네트워크 오류, 다시 시도하세요.", "Erreur réseau, réessayez."),
    # server choice and move
    "alfred": ("Alfred", "알프레드", "Alfred"),
    "bungee": ("Bungee", "번지", "Bungee"),
    "close": ("Close", "닫기", "Fermer"),
    "change server": ("Move here", "이 서버로 이동", "Déménager ici"),
    "server is full": ("This server is full.", "이 서버는 가득 찼습니다.", "Ce serveur est complet."),
    "not enough gems": ("Not enough gems", "보석이 부족합니다", "Pas assez de gemmes"),
    # settings popup
    "setting": ("Settings", "설정", "Paramètres"),
    "music on": ("Music On", "음악 켜짐", "Musique : oui"),
    "music off": ("Music Off", "음악 꺼짐", "Musique : non"),
    "effect on": ("Sound On", "효과음 켜짐", "Sons : oui"),
    "effect off": ("Sound Off", "효과음 꺼짐", "Sons : non"),
    "network reset": ("Reset Account", "계정 초기화", "Réinitialiser"),
    "network reset warning": ("Forget the account on this device and start again?\\nYour progress stays.",
                              "이 기기에서 계정을 지우고 다시 시작할까요?\\n진행 상황은 남습니다.",
                              "Oublier le compte sur cet appareil et recommencer ?\\nVotre progression reste."),
    "restore": ("Restore", "복원", "Restaurer"),
    "rename": ("Rename", "이름 변경", "Renommer"),
    "language": ("Language", "언어", "Langue"),
    "option": ("Options", "옵션", "Options"),
    # exit popup and links
    "yes": ("Yes", "예", "Oui"),
    "no": ("No", "아니요", "Non"),
    "invitation": ("Join", "참여", "Rejoindre"),
    "open": ("Open", "열기", "Ouvrir"),
    "game by quorvel": ("Another game by Quorvel", "Quorvel의 다른 게임", "Un autre jeu de Quorvel"),
    # chat room ("FORMAT" is replaced by the player's name)
    "chat room": ("Chat Room", "채팅방", "Salon de discussion"),
    "char warning": ("Be kind: insults and personal details are not allowed.",
                     "욕설과 개인 정보는 올리지 마세요.", "Soyez courtois : ni insultes ni données personnelles."),
    "chat join format": ("FORMAT joined the room.", "FORMAT 님이 들어왔습니다.", "FORMAT a rejoint le salon."),
    "chat quit format": ("FORMAT left the room.", "FORMAT 님이 나갔습니다.", "FORMAT a quitté le salon."),
    "Connecting...": ("Connecting...", "연결 중...", "Connexion..."),
    "connection failed": ("Could not reach the chat server.", "채팅 서버에 연결하지 못했습니다.",
                          "Impossible de joindre le serveur de discussion."),
}

# The language popup labels each button in its own language: these rows carry every column.
LANGUAGE_NAMES = {
    "korean": {"english": "Korean", "korean": "한국어", "russian": "Корейский", "spanish": "Coreano",
               "french": "Coréen", "german": "Koreanisch", "turkish": "Korece", "japanese": "韓国語", "pt": "Coreano"},
    "english": {"english": "English", "korean": "영어", "russian": "Английский", "spanish": "Inglés",
                "french": "Anglais", "german": "Englisch", "turkish": "İngilizce", "japanese": "英語", "pt": "Inglês"},
    "russian": {"english": "Russian", "korean": "러시아어", "russian": "Русский", "spanish": "Ruso",
                "french": "Russe", "german": "Russisch", "turkish": "Rusça", "japanese": "ロシア語", "pt": "Russo"},
    "french": {"english": "French", "korean": "프랑스어", "russian": "Французский", "spanish": "Francés",
               "french": "Français", "german": "Französisch", "turkish": "Fransızca", "japanese": "フランス語",
               "pt": "Francês"},
    "spanish": {"english": "Spanish", "korean": "스페인어", "russian": "Испанский", "spanish": "Español",
                "french": "Espagnol", "german": "Spanisch", "turkish": "İspanyolca", "japanese": "スペイン語",
                "pt": "Espanhol"},
    "german": {"english": "German", "korean": "독일어", "russian": "Немецкий", "spanish": "Alemán",
               "french": "Allemand", "german": "Deutsch", "turkish": "Almanca", "japanese": "ドイツ語", "pt": "Alemão"},
    "turkish": {"english": "Turkish", "korean": "터키어", "russian": "Турецкий", "spanish": "Turco",
                "french": "Turc", "german": "Türkisch", "turkish": "Türkçe", "japanese": "トルコ語", "pt": "Turco"},
    "japanese": {"english": "Japanese", "korean": "일본어", "russian": "Японский", "spanish": "Japonés",
                 "french": "Japonais", "german": "Japanisch", "turkish": "Japonca", "japanese": "日本語",
                 "pt": "Japonês"},
    "portuguese": {"english": "Portuguese", "korean": "포르투갈어", "russian": "Португальский", "spanish": "Portugués",
                   "french": "Portugais", "german": "Portugiesisch", "turkish": "Portekizce", "japanese": "ポルトガル語",
                   "pt": "Português"},
}

BOX = "uiBox.png"


def label(shown, size=40):
    return text("lbl", shown, size, percent=[0.5, 0.5], outline=False)


def button(name, size, children=(), **place):
    return box("Button", name, BOX, size, children=list(children), **place)


def image(name, size, children=(), **place):
    return box("ImageView", name, BOX, size, children=list(children), **place)


def plain(name, shown, size, position, **extra):
    return text(name, shown, size, position, outline=False, **extra)


# A centred text wrapping inside `area` (outlined).
def paragraph(name, size, position, area):
    node = text(name, "", size, position, hAlign="center", vAlign="center")
    node["size"] = area
    return node


def field(name, placeholder, position, password=False):
    node = {"type": "TextField", "name": name, "placeholder": placeholder, "font": "visitor1.ttf", "fontSize": 40,
            "textColor": [255, 255, 255], "placeholderColor": [246, 242, 250], "size": [560, 70],
            "maxLength": 32, "position": position}
    if password:
        node.update({"password": True, "passwordChar": "*"})
    return node


def well(field):
    """The dark box a text field is typed into, under it (listed before it): the field itself draws no box,
    and its grey placeholder would stand on the popup's panel."""
    (w, h), (x, y) = field["size"], field["position"]
    ax, ay = field.get("anchor", [0.5, 0.5])
    return box("ImageView", field["name"] + "Well", BOX, [w + 24, h + 12], [x + (0.5 - ax) * w, y + (0.5 - ay) * h],
               color=[70, 66, 80])


def with_well(field):
    return [well(field), field]


def red_dot(position):
    return box("ImageView", "imgRedDot", "heart.png", [40, 40], position, nine=False, color=[230, 30, 30])


def title_plate(position):
    return image("titleBack", [500, 104.39], [plain("lblTitle", "", 52, [250, 52])], position=position)


def popup(size, children):
    return {"type": "Node", "size": size, "children": children}


# A popup the title places by x alone: its root stands at the middle height of the design screen.
def raised(node):
    node["position"] = [0, (1334 - node["size"][1]) // 2]
    return node


# A round button of the menu's sides: its picture is an icon drawn by the keyword in its frame name.
def icon_button(name, frame, percent, children=()):
    return box("Button", name, frame, [150, 150], percent=percent, children=list(children), nine=False)


def title_menu():
    """The title's menu. The page centres each big button's caption 110 left of the button's middle: the
    button's right part carries the menu's picture, so the caption sits in the middle of what is left."""
    big, wide = [600, 150], [360, 150]

    def menu_button(name, picture, percent, children=()):
        icon = box("ImageView", "imgIcon", picture, [110, 110], position=[510, 75], nine=False)
        return button(name, big, [icon] + list(children), percent=percent)

    menu = [
        {"type": "ImageView", "name": "btnBackground", "image": {"file": "titleBackground.png"},
         "sizePercent": [1.0, 1.1], "anchor": [0.5, 0.5], "positionPercent": [0.5, 0.55]},
        menu_button("btnPlay", "menuCampaignIcon.png", [0.76, 0.62], [red_dot([580, 130])]),
        menu_button("btnBattle", "menuBattleIcon.png", [0.76, 0.49]),
        menu_button("btnMap", "menuEditorIcon.png", [0.76, 0.36]),
        menu_button("btnUploaded", "menuMapsIcon.png", [0.76, 0.23]),
        menu_button("btnHero", "menuHeroIcon.png", [0.76, 0.10]),
        box("Button", "btnArena", "btnArenaRankIcon.png", wide, percent=[0.55, 0.49], nine=False),
        button("btnMultiplay", wide, [box("ImageView", "img0", "present.png", position=[300, 75])],
               percent=[0.55, 0.36]),
        icon_button("btnEvent", "btnEventIcon.png", [0.05, 0.78]),
        icon_button("btnNotice", "btnPostIcon.png", [0.05, 0.64], [red_dot([130, 130])]),
        icon_button("btnChat", "btnChatIcon.png", [0.05, 0.50]),
        icon_button("btnServer", "btnServerIcon.png", [0.05, 0.36]),
        icon_button("btnSetting", "btnSettingIcon.png", [0.95, 0.90]),
        icon_button("btnCommunity", "btnCommunityIcon.png", [0.95, 0.77]),
        icon_button("btnYoutube", "btnVideoIcon.png", [0.95, 0.64]),
        icon_button("btnFacebook", "btnFacebookIcon.png", [0.95, 0.51]),
    ]
    return {"type": "Panel", "name": "titleRoot", "size": [2368, 1334], "children": menu}


# The update and maintenance notices: a full-height box that blocks the title under it.
def under_construction():
    return popup([1600, 1334], [
        blocker([800, 667]),
        image("imgBackground", [1300, 800], [
            paragraph("lblDescription", 48, [650, 520], [1100, 300]),
            box("ImageView", "imgWorker", "workerAxeAttack0.png", position=[650, 280]),
            button("btnOk", [360, 120], [label("OK")], position=[650, 110]),
        ], position=[800, 667]),
    ])


# The confirmation box every page uses. Yes stands on the left as authored: the pages
# swap the two after binding them, so the player sees yes on the right.
def message_box():
    return popup([1400, 900], [
        blocker([700, 450]),
        image("imgBackground", [1100, 640], [
            paragraph("lblDescription", 44, [550, 400], [960, 300]),
            button("btnYes", [360, 120], [label("Yes")], position=[300, 110]),
            button("btnNo", [360, 120], [label("No")], position=[800, 110]),
        ], position=[700, 450]),
    ])


# Name and password of a new player (or a rename).
def register_name():
    return popup([1400, 1000], [
        blocker([700, 500]),
        image("imgBackground", [1200, 760], [
            plain("lblDescription", "", 44, [600, 680]),
            plain("lblName", "", 40, [250, 560]),
            *with_well(field("tfName", "name", [720, 560])),
            plain("lblPassword", "", 40, [250, 450]),
            *with_well(field("tfPassword", "password", [720, 450], password=True)),
            plain("lblConfirm", "", 40, [250, 340]),
            *with_well(field("tfConfirm", "password", [720, 340], password=True)),
            button("btnRandom", [360, 120], [label("Random")], position=[260, 120]),
            button("btnOk", [360, 120], [label("OK")], position=[940, 120]),
            button("btnApple", [360, 120], [label("Apple ID")], position=[600, 120]),
        ], position=[700, 440]),
        # Inside the panel, between the fields and the buttons: a popup under this one shows beside the panel.
        text("lblAlert", "", 36, [700, 270]),
        title_plate([700, 880]),
        button("btnClose", [110, 110], [label("X", 48)], position=[1280, 820]),
    ])


# Name and password of an existing account.
def exist_name_and_id():
    return popup([1400, 900], [
        blocker([700, 450]),
        image("imgBackground", [1200, 600], [
            plain("lblName", "", 40, [250, 440]),
            *with_well(field("tfName", "name", [720, 440])),
            plain("lblPassword", "", 40, [250, 320]),
            *with_well(field("tfPassword", "password", [720, 320], password=True)),
            button("btnOk", [360, 120], [label("OK")], position=[600, 110]),
        ], position=[700, 400]),
        title_plate([700, 780]),
        button("btnClose", [110, 110], [label("X", 48)], position=[1280, 720]),
    ])


# The server choice: the intro's first-run choice (a tap on a server) and the title's server page (check mark on
# the server in use, the move button, close). Its root sits at the screen's middle height.
def server_select():
    node = popup([1400, 900], [
        blocker([700, 450]),
        image("imgBackground", [1200, 760], position=[700, 450]),
        plain("lblTitle", "Select Server", 56, [700, 770]),
        paragraph("lblDescription", 40, [700, 630], [1000, 160]),
        button("btn0", [420, 160], [label("alfred", 48)], position=[430, 400]),
        button("btn1", [420, 160], [label("bungee", 48)], position=[970, 400]),
        # Placed on a server button's position, its anchor sets it on the button's top right corner.
        box("ImageView", "imgCheck", "check.png", [72, 72], [560, 460], nine=False, anchor=[-1.7, -0.5]),
        button("btnMoveServer", [360, 120], [label("Move")], position=[430, 160]),
        button("btnOk", [360, 120], [label("OK")], position=[970, 160]),
    ])
    return raised(node)


# A switch of the settings: its state icon on the left, its state text on the right.
def switch(name, icon, position):
    return button(name, [440, 130], [box("ImageView", "img", icon, [90, 90], percent=[0.16, 0.5], nine=False),
                                     label("", 36) | {"positionPercent": [0.6, 0.5]}], position=position)


def setting():
    return raised(popup([1400, 1100], [
        blocker([700, 550]),
        image("imgBackground", [1240, 1000], position=[700, 550]),
        plain("lblTitle", "", 56, [700, 990]),
        button("btnClose", [110, 110], [label("X", 48)], position=[1290, 1010]),
        switch("btnMusic", "iconMusic.png", [400, 860]),
        switch("btnSound", "iconSound.png", [1000, 860]),
        button("btnNetworkReset", [440, 120], [label("")], position=[400, 710]),
        button("btnRestore", [440, 120], [label("")], position=[1000, 710]),
        button("btnRename", [440, 120], [label("")], position=[400, 570]),
        button("btnLanguage", [440, 120], [label("")], position=[1000, 570]),
        icon_button("btnCommunity", "btnCommunityIcon.png", None) | {"position": [620, 430]},
        icon_button("btnFacebook", "btnFacebookIcon.png", None) | {"position": [780, 430]},
        plain("lblGPSID", "", 32, [700, 330]),
        plain("lblID", "", 32, [700, 280]),
        plain("lblName", "", 32, [700, 230]),
        plain("lblVersion", "", 32, [700, 180]),
        plain("lblLog", "", 28, [700, 110], textColor=[255, 230, 150]),
    ]))


# Nine language buttons (tags 0 to 8, the order the title's table reads them in), the check mark beside them.
LANGUAGE_BUTTONS = ["btnKorean", "btnEnglish", "btnRussian", "btnFrench", "btnSpanish", "btnGerman", "btnTurkish",
                    "btnJapanese", "btnPt"]


def language_popup():
    buttons = []
    for tag, name in enumerate(LANGUAGE_BUTTONS):
        x, y = 330 + 370 * (tag % 3), 740 - 170 * (tag // 3)
        buttons.append(button(name, [340, 130], [label(name[3:], 40)], position=[x, y], tag=tag))
    return raised(popup([1400, 1100], [
        blocker([700, 550]),
        image("imgBackground", [1240, 1000], position=[700, 550]),
        plain("lblTitle", "", 56, [700, 960]),
    ] + buttons + [
        box("ImageView", "imgCheck", "check.png", [64, 64], [1200, 960], nine=False, anchor=[-1.3, -0.6]),
        button("btnOk", [360, 120], [label("OK")], position=[700, 170]),
    ]))


# The exit question; the title puts a troll in its middle and lets the two buttons rise into place. Its
# blocker only swallows touches: the back key or "no" closes it.
def exit_popup():
    return raised(popup([1400, 900], [
        blocker([700, 450]),
        image("imgBackground", [1100, 800], position=[700, 450]),
        paragraph("lblAsk", 52, [700, 740], [960, 120]),
        button("btnNo", [360, 120], [label("No")], position=[450, 190]),
        button("btnYes", [360, 120], [label("Yes")], position=[950, 190]),
    ]))


# The chat community's two links.
def discord_popup():
    return raised(popup([1400, 700], [
        blocker([700, 350]),
        image("imgBackground", [1000, 500], position=[700, 350]),
        button("btnClose", [110, 110], [label("X", 48)], position=[1150, 560]),
        button("btnInvitation", [360, 120], [label("")], position=[500, 330]),
        button("btnOpen", [360, 120], [label("")], position=[900, 330]),
    ]))


# The chat room: the lines above the field and the send button; a tap beside the popup leaves the room.
def chat():
    width, height = 1400, 1000
    line = plain("lblTemp", "", 36, [50, 150], anchor=[0, 0.5])  # the template of a shown line, kept hidden
    typed = field("tfLine", "...", [50, 90])
    typed.update({"size": [1000, 90], "maxLength": 200, "anchor": [0, 0.5]})
    return popup([width, height], [
        blocker([width / 2, height / 2]),
        # Takes the touches on the popup itself, so only the blocker around it leaves.
        image("imgBackground", [width, height], position=[width / 2, height / 2], touchEnabled=True),
        plain("lblTitle", "", 56, [width / 2, height - 60]),
        plain("lblWarning", "", 30, [width / 2, height - 130], textColor=[255, 240, 190]),
        button("btnClose", [110, 110], [label("X", 48)], position=[width - 80, height - 80]),
        {"type": "ListView", "name": "lvLines", "size": [width - 100, 640], "position": [50, 200],
         "direction": "vertical", "gravity": "left", "itemsMargin": 6, "clipping": True,
         # Dark enough for the own lines' olive green on any part of the panel's shade.
         "backgroundColor": [20, 20, 20], "backgroundOpacity": 190},
        line,
        *with_well(typed),
        button("btnSend", [240, 110], [label("Send")], position=[width - 170, 90]),
    ])


LAYOUTS = {
    "Title.json": title_menu,
    "UnderConstruction.json": under_construction,
    "MessageBox.json": message_box,
    "RegisterName.json": register_name,
    "ExistNameAndID.json": exist_name_and_id,
    "ServerSelect.json": server_select,
    "Setting.json": setting,
    "LanguagePopup.json": language_popup,
    "ExitPopup.json": exit_popup,
    "DiscordPopup.json": discord_popup,
    "Chat.json": chat,
}


def write(ui_folder):
    write_layouts(ui_folder, LAYOUTS)
