"""The scripts of the two story events, as rows of the language sheet.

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
