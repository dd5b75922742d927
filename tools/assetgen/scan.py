"""Finds every asset name the game refers to: string literals in Classes/, the
pictures and fonts of the layouts in assets/UI, the tile-set images of the maps.

A literal is classified by its ending (.png/.jpg picture, .wav/.mp3/.ogg sound,
.ttf/.otf font) and, for pictures, by its line: one handed to a file-loading
call (Sprite::create, addImage, loadTexture..., SpriteBatchNode::create) or
written beside PictureSource::kFile in a table is an image file, any other a
sprite frame. A frame "<a>0<b>.png" followed by the literal "<a><b>" (a frame
and an animation side by side, as the effect and bar tables hold them, on one
line or the next), or a literal handed to runAnimation / getAnimation /
hasAnimation, names an animation.
Names built at run time from a pattern ("tree2_%d.png") are expanded with the
ranges of PATTERNS; a pattern without a range stops the generator, naming it.
"""
import json
import os
import re

# Patterns the code fills in at run time -> the values it can take.
PATTERNS = {
    "tree2_%d.png": range(5),
    "tree3_%d.png": range(5),
    "iceCrystalPart%d.png": range(6),
    "treeTrunk%d.png": range(3),
    "destructable%d_0.png": range(4),
    "att-sound1-%d.wav": range(2, 5),
    "bird%d": range(3),
    "tutorial%d.png": range(11),
    "eventItem%d.png": range(1, 13),
    "snowFlake%d.png": range(4),
    "%d.png": range(10),
    "jewel%d.png": range(10),  # the side-scroller's jewels; no box of the game names one
    "destructable%d.png": range(8),  # the side-scroller's box kinds
}

# Families the code loads as plain files through a table, out of the scan's sight ("eventItem%d.png" of the
# monthly event's mission icon and decorations).
FILE_FAMILIES = {"eventItem"}

PICTURE = (".png", ".jpg")
DESIGN_SIZE = (2368.0, 1334.0)  # the screen layouts are made for
SOUND = (".wav", ".mp3", ".ogg")
FONT = (".ttf", ".otf", ".ttc")
FILE_CALL = re.compile(r"(Sprite::create|addImage|loadTexture\w*|ImageView::create|Button::create|"
                       r"SpriteBatchNode::create|initWithFile|CheckBox::create|LoadingBar::create|"
                       r"Scale9Sprite::create|showParticleExplosion)\s*\(")
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
# A frame "<name>0.png" and an animation on one line, or a frame "<a>0<b>.png" and then its
# animation "<a><b>", across a line break too.
PAIR = re.compile(r'"([A-Za-z_][\w]*0\.png)",\s*"([A-Za-z_]\w*)"')
NAMED_PAIR = re.compile(r'"(([A-Za-z_]\w*?)0(\w*)\.png)",\s*"(\2\3)"')
TABLE_FILE = re.compile(r'\s*,\s*PictureSource::kFile\b')
ANIMATION_CALL = re.compile(r'(?:runAnimation|getAnimation|hasAnimation)\s*\((?:[^;"]*?)"([A-Za-z_][\w%]*)"')
PICTURE_KEYS = ("image", "normal", "pressed", "disabled", "background", "backgroundImage", "backgroundSelected",
                "cross", "backgroundDisabled", "crossDisabled", "bar", "progressBar", "ball")
FONT_KEYS = ("font", "titleFont")


class Refs:
    def __init__(self):
        self.frames, self.files, self.sounds, self.fonts, self.animations = {}, {}, {}, {}, {}
        self.patterns = {}  # pattern -> where it is first named
        self.unknown_patterns = []
        self.in_code = set()  # pictures the code loads (shown at their own size, or scaled by the code)
        # Picture -> the sizes layouts show it at, in design units; None where a layout shows it at its own size.
        self.shown = {}

    def add(self, table, name, where):
        table.setdefault(name, where)


def expand(pattern):
    if pattern not in PATTERNS:
        return None
    return [pattern % v for v in PATTERNS[pattern]]


def _is_comment(line):
    stripped = line.strip()
    return stripped.startswith("//") or stripped.startswith("*") or stripped.startswith("/*")


def _code_line(refs, line, where):
    if _is_comment(line):
        return
    for frame, animation in PAIR.findall(line):
        refs.add(refs.animations, animation, frame)
    for name in ANIMATION_CALL.findall(line):
        names = expand(name) if "%" in name else [name]
        if names is None:
            refs.unknown_patterns.append((name, where))
            continue
        if "%" in name:
            refs.add(refs.patterns, name, where)
        for n in names:
            refs.add(refs.animations, n, None)
    file_call = FILE_CALL.search(line) and "TextureResType::PLIST" not in line
    for m in LITERAL.finditer(line):
        file_call_here = file_call or TABLE_FILE.match(line, m.end())
        text = m.group(1)
        lower = text.lower()
        if not lower.endswith(PICTURE + SOUND + FONT):
            continue
        before = line[:m.start()].rstrip()
        if before.endswith("+") or m.end() < len(line) and line[m.end():].lstrip().startswith("+"):
            continue  # a piece of a name built by concatenation
        if not re.match(r"^[\w][\w .%/-]*\.\w+$", text) or "/" in text:
            continue
        names = expand(text) if "%" in text else [text]
        if names is None:
            refs.unknown_patterns.append((text, where))
            continue
        if "%" in text:
            refs.add(refs.patterns, text, where)
        for n in names:
            lower = n.lower()
            if lower.endswith(PICTURE):
                refs.in_code.add(n)
            if lower.endswith(SOUND):
                refs.add(refs.sounds, n, where)
            elif lower.endswith(FONT):
                refs.add(refs.fonts, n, where)
            elif file_call_here:
                refs.add(refs.files, n, where)
            else:
                refs.add(refs.frames, n, where)


def scan_code(refs, folder):
    for base, _, files in sorted(os.walk(folder)):
        for f in sorted(files):
            if not f.endswith((".cpp", ".h")):
                continue
            path = os.path.join(base, f)
            rel = os.path.relpath(path, os.path.dirname(folder))
            with open(path, encoding="utf-8") as src:
                lines = src.read().split("\n")
            # A frame and its own animation may stand on two lines: those pairs are read from the whole text.
            code = "\n".join("" if _is_comment(line) else line for line in lines)
            for m in NAMED_PAIR.finditer(code):
                refs.add(refs.animations, m.group(4), m.group(1))
            for number, line in enumerate(lines, 1):
                _code_line(refs, line, "%s:%d" % (rel, number))


def _layout_node(refs, node, where):
    if isinstance(node, dict):
        for key, value in node.items():
            if key in PICTURE_KEYS:
                if isinstance(value, str) and value:
                    refs.add(refs.files, value, where)
                elif isinstance(value, dict):
                    if value.get("frame"):
                        refs.add(refs.frames, value["frame"], where)
                    if value.get("file"):
                        refs.add(refs.files, value["file"], where)
            elif key in FONT_KEYS and isinstance(value, str) and value.lower().endswith(FONT):
                refs.add(refs.fonts, value, where)
            elif key == "fntFile" and isinstance(value, str) and value:
                refs.add(refs.files, value, where)
            else:
                _layout_node(refs, value, where)
    elif isinstance(node, list):
        for item in node:
            _layout_node(refs, item, where)


def _picture_name(value):
    if isinstance(value, str):
        return value or None
    if isinstance(value, dict):
        return value.get("frame") or value.get("file")
    return None


def _pair(value, default):
    if isinstance(value, (int, float)):
        return float(value), float(value)
    if isinstance(value, list) and len(value) == 2 and all(isinstance(v, (int, float)) for v in value):
        return float(value[0]), float(value[1])
    return default


def _shown_sizes(refs, node, parent_size, parent_scale):
    """Records the size each picture of `node` is shown at: its node's size (or share of the parent's) times the
    scales above it. A nine-slice picture keeps its corners at any size and is left out; a picture shown at its
    own size is recorded as None."""
    if not isinstance(node, dict):
        return
    size = _pair(node.get("size"), None)
    if size is None and node.get("sizePercent") is not None and parent_size:
        fw, fh = _pair(node.get("sizePercent"), (0, 0))
        size = (parent_size[0] * fw, parent_size[1] * fh)
    sx, sy = _pair(node.get("scale", 1), (1.0, 1.0))
    scale = (abs(parent_scale[0] * sx), abs(parent_scale[1] * sy))
    nine = node.get("scale9") or node.get("backgroundScale9")
    sized = size is not None and not node.get("ignoreSize") and node.get("type") not in ("Sprite", "Node")
    for key in PICTURE_KEYS:
        name = _picture_name(node.get(key))
        if not name or nine:
            continue
        shown = (round(size[0] * scale[0]), round(size[1] * scale[1])) if sized else None
        refs.shown.setdefault(name, []).append(shown)
    for child in node.get("children") or []:
        _shown_sizes(refs, child, size or parent_size, scale)


def scan_layouts(refs, folder):
    if not os.path.isdir(folder):
        return
    for f in sorted(os.listdir(folder)):
        if f.endswith(".json"):
            with open(os.path.join(folder, f), encoding="utf-8") as src:
                layout = json.load(src)
            _layout_node(refs, layout, "assets/UI/" + f)
            root = layout.get("root") if isinstance(layout, dict) else None
            if isinstance(root, dict):
                _shown_sizes(refs, root, _pair(root.get("size"), DESIGN_SIZE), (1.0, 1.0))


def display_size(refs, name):
    """The size a picture is drawn at so that no layout stretches it: the largest size layouts show it at, when
    every showing gives one and the code never loads it; else None (the picture keeps its own size)."""
    shown = refs.shown.get(name)
    if not shown or None in shown or name in refs.in_code:
        return None
    return max(shown, key=lambda s: (s[0] * s[1], s))


def scan_maps(refs, folder):
    if not os.path.isdir(folder):
        return
    for f in sorted(os.listdir(folder)):
        if f.endswith(".tmx"):
            with open(os.path.join(folder, f), encoding="utf-8") as src:
                for source in re.findall(r'<image[^>]*source="([^"]+)"', src.read()):
                    refs.add(refs.files, source, "assets/tilemap/" + f)


def _letters(name):
    m = re.match(r"[A-Za-z]+", name)
    return m.group(0) if m else name


def scan(repo):
    refs = Refs()
    scan_code(refs, os.path.join(repo, "Classes"))
    scan_layouts(refs, os.path.join(repo, "assets", "UI"))
    scan_maps(refs, os.path.join(repo, "assets", "tilemap"))
    # A table of names beside a file-loading call elsewhere ("tutorial1_1.png" of the how-to
    # pictures, loaded like "tutorial%d.png"): a frame whose family is loaded as files ships as a file too.
    file_families = {_letters(n) for n in refs.files} | FILE_FAMILIES
    for name, where in sorted(refs.frames.items()):
        if _letters(name) in file_families and name.lower().endswith(PICTURE):
            refs.add(refs.files, name, where)
    return refs
