#!/usr/bin/env python3
"""Checks translated language files against the English texts.

    python3 tools/language/check.py [--english FILE.json] russian.json spanish.json pt.json

A language file is a JSON object, key -> text, one key a line, in the English rows' order, plus the
reserved key "_same_as_english": the keys whose text deliberately equals the English. The English comes
from FILE.json (key -> text) or, by default, from the english column of the language sheet; with the
sheet, keys the file lacks are listed but are no error (rows the sheet keeps in English). A key named in
"_same_as_english" or in same-in-every-language.txt may also be left out of the texts.

Errors (exit 1): keys missing, unknown or out of order; a format marker, line-break marker, speaker
prefix, "(yell)", "shyface", "FORMAT" or A/B button letter that differs from the English; a
double quote, backquote or real line break in a text; leading or trailing spaces unlike the English; a
text equal to the English but not in "_same_as_english", or listed there but different; a stage story
that does not open with its stage title and two line-break markers.
Warnings: other numbers than the English's; a short label much longer than the English; one English text
translated two ways; a key given twice.
"""
import argparse
import csv
import json
import os
import re
import sys

SHEET = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Language",
                     "Mossbrand Language Sheet - language.csv")
SAME = "_same_as_english"
SAME_EVERYWHERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "same-in-every-language.txt")

# printf-style markers; a "%" before a space or a letter outside these is a plain per cent sign.
MARKER = re.compile(r"%(?:%|[-+0#]*\d*(?:\.\d+)?[dsiufxXc])")
SPEAKER = re.compile(r"^[a-z]+>")
BUTTON_LETTER = re.compile(r"(?<![A-Za-z])[AB](?![A-Za-z])")
NUMBER = re.compile(r"\d+")
STORY, STORY_TITLE = "stage title story ", "stage title "  # a story opens with its stage's title
SHORT = 20  # English texts up to this length count as labels for the length warning
SHORT_FACTOR = 1.3


def read_english(path):
    if path:
        with open(path, encoding="utf-8") as f:
            return json.load(f), True
    english = {}
    with open(SHEET, encoding="utf-8", newline="") as f:
        rows = csv.reader(f)
        column = next(rows).index("english")
        for row in rows:
            if row:  # a repeated key: the game reads the last row, in the first one's place
                english[row[0]] = row[column]
    return english, False


def read_same_everywhere():
    if not os.path.exists(SAME_EVERYWHERE):
        return set()
    with open(SAME_EVERYWHERE, encoding="utf-8") as f:
        return {line.rstrip("\r\n") for line in f if line.strip() and not line.startswith("#")}


def markers_of(text):
    return {
        "format markers": MARKER.findall(text),
        "per cent signs": text.count("%"),
        "line-break markers": text.count("\\n"),
        "speaker prefix": SPEAKER.findall(text),
        "(yell)": text.count("(yell)"),
        "shyface": text.count("shyface"),
        "FORMAT": text.count("FORMAT"),
    }


def edges(text):
    return len(text) - len(text.lstrip()), len(text) - len(text.rstrip())


def check(path, english, strict, everywhere):
    errors, warnings = [], []
    with open(path, encoding="utf-8") as f:
        raw = f.read()
    try:
        pairs = json.loads(raw, object_pairs_hook=list)
    except ValueError as e:
        return ["not JSON: %s" % e], warnings
    texts = dict(pairs)
    repeated = sorted({k for k, _ in pairs if [p[0] for p in pairs].count(k) > 1})
    if repeated:
        warnings.append("keys given twice (the last one counts): %s" % repeated)
    if "\\u" in raw:
        warnings.append("\\u escapes in the file: write it with ensure_ascii off")
    same = texts.pop(SAME, None)
    if not isinstance(same, list):
        errors.append('no "%s" list' % SAME)
        same = []
    same = set(same)

    order = [k for k in english if k in texts]
    unknown = [k for k in texts if k not in english]
    if unknown:
        errors.append("unknown keys: %s" % unknown)
    missing = [k for k in english if k not in texts and k not in same and k not in everywhere]
    if missing:
        (errors if strict else warnings).append("missing keys (%d): %s" % (len(missing), missing))
    if [k for k in texts if k in english] != order:
        errors.append("keys out of the English order")
    for key in sorted(same - set(english)):
        errors.append('"%s" lists %r, which has no English row' % (SAME, key))

    seen = {}
    for key in order:
        text, source = texts[key], english[key]
        where = "%r: " % key
        if not isinstance(text, str):
            errors.append(where + "not a string")
            continue
        for bad, name in (('"', "double quote"), ("`", "backquote"), ("\n", "line break"), ("\r", "carriage return")):
            if bad in text:
                errors.append(where + "has a %s" % name)
        mine, theirs = markers_of(text), markers_of(source)
        for what in mine:
            if mine[what] != theirs[what]:
                errors.append(where + "%s %s, English %s" % (what, mine[what], theirs[what]))
        if sorted(NUMBER.findall(text)) != sorted(NUMBER.findall(source)):  # "12" for "twelve" may be right
            warnings.append(where + "numbers %s, English %s" % (sorted(NUMBER.findall(text)),
                                                              sorted(NUMBER.findall(source))))
        if "(yell)" in source and not SPEAKER.sub("", text).split("(yell)")[0].strip():
            errors.append(where + "nothing before (yell): the balloon shows only what comes before it")
        if "a to" in key or key.startswith("press a"):
            if BUTTON_LETTER.findall(text) != BUTTON_LETTER.findall(source):
                errors.append(where + "button letters %s, English %s" % (BUTTON_LETTER.findall(text),
                                                                         BUTTON_LETTER.findall(source)))
        if key.startswith(STORY):
            title = texts.get(STORY_TITLE + key[len(STORY):])
            if isinstance(title, str) and not text.startswith(title + "\\n\\n"):
                errors.append(where + "does not open with its stage title %r and two line-break markers" % title)
        if edges(text) != edges(source):
            errors.append(where + "leading/trailing spaces unlike the English")
        if (text == source) != (key in same):
            errors.append(where + ("equals the English but is not in %s" if text == source
                                   else "is in %s but differs from the English") % SAME)
        if 0 < len(source) <= SHORT and len(text) > SHORT_FACTOR * len(source) + 2:
            warnings.append(where + "%r is %d characters, English %r %d" % (text, len(text), source, len(source)))
        if source in seen and seen[source][1] != text:
            warnings.append(where + "%r, but %r has %r for the same English" % (text, seen[source][0], seen[source][1]))
        seen.setdefault(source, (key, text))

    lines = raw.strip().split("\n")
    if len(lines) != len(pairs) + 2:
        warnings.append("expected one key a line (%d lines for %d keys)" % (len(lines), len(pairs)))
    return errors, warnings


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--english", help="English texts as JSON (default: the language sheet)")
    parser.add_argument("--quiet", action="store_true", help="print errors only")
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    english, strict = read_english(args.english)
    failed = False
    for path in args.files:
        errors, warnings = check(path, english, strict, read_same_everywhere())
        for line in errors:
            print("%s: error: %s" % (path, line))
        if not args.quiet:
            for line in warnings:
                print("%s: warning: %s" % (path, line))
        print("%s: %d errors, %d warnings" % (path, len(errors), len(warnings)))
        failed = failed or bool(errors)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
