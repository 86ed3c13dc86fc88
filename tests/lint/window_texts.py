#!/usr/bin/env python3
"""Finds user-visible texts written into the window code instead of the interface table.

Every text the window shows (message boxes, dialogs, the status line, labels, actions, tooltips)
comes from the table in src/app/i18n.cpp, so that it follows the language menu. This scans the
sources for string literals passed to the calls that show text and reports each one that is not a
key of the table and not on the short list of reasoned exceptions below. It also reports undo step
names translated when recorded (a step keeps its key and is translated when shown).

Run: window_texts.py SOURCE_ROOT   (exit status 1 and one line per finding when something is found)
"""
import pathlib
import re
import sys

# Calls whose arguments the user reads.
SINKS = (
    "showMessage", "aggiorna_status", "show_status_line", "setWindowTitle", "setText", "setToolTip",
    "setStatusTip", "setWhatsThis", "setPlaceholderText", "setTitle", "setTabText", "setLabelText",
    "setWindowIconText", "addAction", "addMenu", "addButton", "addTab", "insertTab", "tell", "ask",
    "choose", "choose_among", "open_file", "save_file", "ask_text", "progress", "information",
    "warning", "critical", "question", "about", "header_label", "QLabel", "QAction", "QMenu",
    "QPushButton", "QToolButton", "QCheckBox", "QRadioButton", "QGroupBox", "EditOutcome::status",
    "EditOutcome::box", "EditOutcome::done",
)
SINK_RE = re.compile(r"(?<![\w:])(" + "|".join(re.escape(s) for s in SINKS) + r")\s*\(")
LITERAL_RE = re.compile(r'(?:u8|u|U|L)?"((?:[^"\\\n]|\\.)*)"')
# A key of the interface table: lower-case words joined by dots ("status.ready").
KEY_RE = re.compile(r"^[a-z][a-z0-9_]*(?:\.[a-z0-9_]+)+$")
# A placeholder's name as the first member of a {name, value} pair.
PAIR_NAME_RE = re.compile(r"\{\s*(?:[\w:]+\()?\s*$")
# A text kept in a variable whose name says the user reads it.
NAMED_RE = re.compile(r"\bQString\s+\w*(?:title|text|label|message|tip|caption)\w*\s*=\s*"
                      r"((?:QStringLiteral|QString::fromUtf8|QLatin1String)\(\s*\"(?:[^\"\\\n]|\\.)*\"\s*\))")
# Words a person reads: two letters in a row.
WORDS_RE = re.compile(r"[^\W\d_]{2,}")
# An undo step's name translated when it is recorded.
STEP_RE = re.compile(r"(?:_document_changed|_record_document_step|_save_icons_for_note)\s*\([^;]*?\bt\(")

# (file, literal): the texts that stay the same in every language, and why.
EXCEPTIONS = {
    # The program's name is a name, in the window title and in the box shown when the program
    # folder is incomplete (before any language is chosen).
    ("src/app/mainwindow.cpp", "Marvane"),
    ("src/app/main.cpp", "Marvane"),
    ("src/recovery/recovery_commands.cpp", "Marvane"),
    ("src/recovery/recovery_commands.cpp", "Marvane — "),
    ("src/roadbook/roadbook_commands.cpp", "Marvane — "),
    # The window title: the program's name, the roadbook's and Qt's mark of unsaved changes.
    ("src/app/document_change.cpp", "Marvane[*]"),
    ("src/app/document_change.cpp", "Marvane — %1[*]"),
    # Each help entry names its guide in the guide's own language, whatever the interface speaks.
    ("src/app/localisation.cpp", "Apri guida (Italiano)"),
    ("src/app/localisation.cpp", "Abrir guía (Español)"),
    ("src/app/localisation.cpp", "Open Help (English)"),
    # File dialog filters that are only a format's name and its pattern.
    ("src/roadbook/roadbook_commands.cpp", "Roadbook JSON (*.json)"),
    ("src/pack/reader_pack_commands.cpp", "ZIP (*.zip)"),
    ("src/pdf/print_command.cpp", "PDF (*.pdf)"),
    ("src/openrally/openrally_commands.cpp", "GPX (*.gpx)"),
    ("src/openrally/openrally_import_commands.cpp", "OpenRally GPX (*.gpx)"),
    ("src/print/print_roadbook_command.cpp", "PDF (*.pdf)"),
    # The CAP heading of a note is roadbook notation, printed and exported the same in every
    # language, like the km and the degrees beside it.
    ("src/track/rounding.cpp", "CAP "),
    # A pasted icon's label goes into its file name, and the icons' file names stay Italian.
    ("src/palette/icon_paste.cpp", "icona"),
}

SKIP_FILES = {"src/app/i18n.cpp"}  # the table itself


def call_arguments(text, open_paren):
    """The text between the parenthesis at open_paren and its match, strings and chars skipped."""
    depth = 0
    i = open_paren
    while i < len(text):
        c = text[i]
        if c in "\"'":
            j = i + 1
            while j < len(text) and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            continue
        if c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
            if depth == 0:
                return text[open_paren + 1:i]
        i += 1
    return text[open_paren + 1:]


def strip_comments(text):
    """The source with comments blanked (line numbers kept), strings left as they are."""
    out = []
    i = 0
    while i < len(text):
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = len(text) if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = len(text) if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif text[i] in "\"'":
            quote = text[i]
            j = i + 1
            while j < len(text) and text[j] != quote and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def unescape(literal):
    return literal.encode("latin-1", "backslashreplace").decode("unicode_escape").encode(
        "latin-1", "backslashreplace").decode("utf-8", "replace") if "\\" in literal else literal


def findings(name, text):
    """(line, message) for every user-visible literal outside the table in one source text."""
    found = []
    code = strip_comments(text)
    places = [(m.group(1) + "()", m.end(), call_arguments(code, m.end() - 1)) for m in SINK_RE.finditer(code)]
    places += [("a text variable", m.start(1), m.group(1)) for m in NAMED_RE.finditer(code)]
    for where, base, args in places:
        for lit in LITERAL_RE.finditer(args):
            value = unescape(lit.group(1))
            if KEY_RE.match(value) or not WORDS_RE.search(value) or (name, value) in EXCEPTIONS:
                continue
            if re.fullmatch(r"[a-z][a-z0-9_]*", value) and PAIR_NAME_RE.search(args[:lit.start()]):
                continue
            line = code.count("\n", 0, base + lit.start()) + 1
            found.append((line, f'text outside the table in {where}: "{value}"'))
    for m in STEP_RE.finditer(code):
        line = code.count("\n", 0, m.start()) + 1
        found.append((line, "undo step named with a translated text: record its key (StepName)"))
    return sorted(set(found))


def window_sources(root):
    for path in sorted((root / "src").rglob("*")):
        if path.suffix in (".cpp", ".h") and path.is_file():
            rel = path.relative_to(root).as_posix()
            if rel not in SKIP_FILES:
                yield rel, path.read_text(encoding="utf-8")


def main(argv):
    root = pathlib.Path(argv[1] if len(argv) > 1 else ".").resolve()
    problems = [(name, line, msg) for name, text in window_sources(root) for line, msg in findings(name, text)]
    for name, line, msg in problems:
        print(f"{name}:{line}: {msg}")
    if problems:
        print(f"Move these texts to src/app/i18n.cpp (Italian, Spanish, English), or add a reasoned "
              f"exception in {pathlib.Path(__file__).name}.")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
