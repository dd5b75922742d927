"""The scripts of the two story events, as rows of the language sheet; also the
action game's intro story, its ending log and credits, and the intro layout.

Event 0 plays in the intro of stage 0, event 1 in the intro of stage 12. Line n of
event e is the key "event<e>_<n>"; the script ends at the first missing line. A line
is "adin>" narration, or "<actor>>" speech by the story map's actor of that name
("hero", "orc", "undead", or a unit's name such as "archer"); "(yell)" makes a shout
and cuts the line there. The world ties stage business to some line numbers, noted
beside them (HelloWorldDialogue.cpp), so lines keep their numbers when edited.
make_assets.py merges TEXTS into the sheet; every column carries the English line.
"""

EVENT0 = [
    "adin>Long ago, the valley of Mossbrand lived in peace.",
    "adin>Humans farmed the east bank, orcs the west.",
    "hero>Orc! Your axes were in our forest again.",
    "orc>Trees do not read your maps, human.",
    "hero>Then let our captains read them together.",
    "orc>Talk is cheap. Lumber is not.",
    "hero>We both need the wood before winter.",
    "orc>Hm. Split it, then. Half and half.",
    "hero>Half and half. Shake on it?",
    "orc>Orcs do not shake. Orcs nod.",
    "adin>For one short morning, the valley agreed.",
    "hero>Do you feel that? The air went cold.",
    "orc>My nose says... grave dirt.",
    "undead>How touching. A human and an orc, sharing.",
    "hero>Who goes there? Show yourself!",
    "undead>Gladly. Behold the new lord of Mossbrand!",   # 15: the undead walks in
    "undead>Rise, my servants!(yell) Rise!",               # 16-21: every sixth of the cast freezes
    "adin>The ground trembled.",
    "adin>One by one, the villagers' eyes went dark.",
    "orc>My brothers! What have you done to them?",
    "undead>I gave them a purpose. Soon you will have one too.",
    "hero>They are all frozen... only we two are left.",
    "undead>Enjoy your little valley. It is mine by winter.",
    "adin>And with a laugh, the wizard was gone.",
    "orc>Human. Your half of the forest just got bigger.",
    "hero>So did our problem.",
    "orc>Build walls. Train soldiers. Fast.",
    "hero>A farm first, then barracks. I know the drill.",
    "hero>East is my castle. I will start there.",        # 28: the hero turns right
    "orc>West is my clan. I will gather who is left.",    # 29: the orc turns left
    "hero>Orc! Good luck.",                                # 30: they turn to each other
    "orc>Luck is for humans. Go!(yell)",
]

EVENT1 = [
    "adin>Twelve battles later, the army of Mossbrand marched on the dark tower.",  # 0: the army marches
    "hero>There it is. The wizard's last stronghold.",
    "archer>Our arrows are ready, captain.",
    "hero>Hold. Let him come to us.",
    "undead>So the farmer came all this way.",
    "hero>Give the valley back, wizard.",
    "undead>Give it back? I have only begun.",
    "undead>Look behind you!",                            # 7: the undead turns right
    "hero>Not that trick again.",
    "undead>Then let me show you something new.",
    "adin>The wizard raised his staff.",
    "hero>Shields up!(yell)",
    "adin>Nothing happened.",
    "undead>...Odd. It worked yesterday.",
    "undead>Must be the weather.",                        # 14: the undead turns left
    "archer>Captain, he is stalling.",
    "undead>Stalling? Behold my guard!(yell)",            # 16: the guards freeze as zombies
    "undead>Come, my servants!",                          # 17: the undead turns right
    "adin>His tower guards rose from the dust.",          # 18-21: the rest of the guards
    "hero>Stand firm, everyone!",
    "undead>Your valley will be full of them, farmer.",
    "undead>And you are all alone.",
    "hero>Not quite. I still have this.",
    "adin>The hero lifted the lumber axe the orc had given him.",
    "undead>A woodcutter's axe? Against me?",
    "hero>It has cut harder wood than you.",
    "adin>With one blow, the wizard burst like an old stump.",  # 26: the undead explodes
    "hero>It is over. Let us go home.",
]

TEXTS = {"next": ("Next", "다음", "Suite")}
for event, lines in enumerate((EVENT0, EVENT1)):
    for number, line in enumerate(lines):
        TEXTS["event%d_%d" % (event, number)] = {"english": line}

# The action game's intro: the story scrolls up under the "Intro.json" layout's loading bar.
TEXTS["intro story desc"] = ("Long ago, the valley of Mossbrand lived in peace.\\n\\n"
                             "Then the wizard came, and the dead rose with him.\\n\\n"
                             "One farmer picked up an axe.",
                             "오래전, 모스브랜드 계곡은 평화로웠다.\\n\\n마법사가 오자 죽은 자들이 일어났다.\\n\\n"
                             "한 농부가 도끼를 들었다.",
                             "Il y a longtemps, la vallée de Mossbrand vivait en paix.\\n\\n"
                             "Puis vint le sorcier, et les morts se levèrent.\\n\\nUn fermier prit une hache.")

# Ending 0 as a chat log: "system>", "mom>" and "adin>" lines have speakers, others are narration; the log
# ends at the first empty line (a missing key would show as narration).
ENDING0 = [
    "The valley was quiet again.",
    "system>All undead signals gone.",
    "mom>You came home! Wash your hands.",
    "adin>Yes, mom.",
    "adin>shyface",
    "mom>The orc next door brought wood. Say thank you.",
    "adin>Thank you, neighbour!",
    "",
]
for number, line in enumerate(ENDING0):
    TEXTS["ending0_%d" % number] = {"english": line}
TEXTS["system"] = ("System", "시스템", "Système")
TEXTS["mom"] = ("Mom", "엄마", "Maman")
TEXTS["adin"] = ("Adin", "아딘", "Adin")

# The credits: five texts one after another; the second and the third have a second line.
CREDITS = ["Mossbrand", ("Design", "The Mossbrand team"), ("Art and sound", "Drawn and played by rule"),
           "Thank you for playing", "The end"]
for number, credit in enumerate(CREDITS):
    if isinstance(credit, tuple):
        TEXTS["credit%d" % number] = {"english": credit[0]}
        TEXTS["credit%d_1" % number] = {"english": credit[1]}
    else:
        TEXTS["credit%d" % number] = {"english": credit}


def intro():
    """The intro's loading panel: the text "lblLoading" over the loading bar "pbLoading"; the HUD centres it
    by its x."""
    from hud_layouts import text
    return {"type": "Node", "name": "Intro", "size": [1400, 300], "children": [
        {"type": "LoadingBar", "name": "pbLoading", "image": {"frame": "whiteRect.png"}, "size": [1000, 24],
         "position": [700, 80], "percent": 0, "color": [240, 200, 60]},
        text("lblLoading", "LOADING...", 44, [700, 150]),
    ]}


LAYOUTS = {"Intro.json": intro}

# The editor world's story poses wear the unit looks of the battle's cast: the undead is the wizard.
ANIMATIONS = [
    ("lamingtonRun", ["wizardRun%d.png" % i for i in range(4)]),
    ("lamingtonStand", ["wizardStand%d.png" % i for i in range(2)]),
    ("zombieOrcAxeStand", ["zombieOrcStand%d.png" % i for i in range(2)]),
    ("zombieSwordsmanStand", ["zombieHumanStand%d.png" % i for i in range(2)]),
]


def write(ui_folder):
    from hud_layouts import write_layouts
    write_layouts(ui_folder, LAYOUTS)
