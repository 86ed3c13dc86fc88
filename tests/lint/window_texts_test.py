#!/usr/bin/env python3
"""The window-text lint finds literals shown to the user and lets keys, names and exceptions pass."""
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import window_texts  # noqa: E402

FILE = "src/editing/point_commands.cpp"

# (what, source snippet, expected number of findings)
CASES = [
    ("a status text", 'aggiorna_status(QStringLiteral("Caricata traccia GPX"));', 1),
    ("a timed status text", 'statusBar()->showMessage(QString::fromUtf8("Già fatto"), 2000);', 1),
    ("a message box over two lines",
     'dialogs().tell(this, QMessageBox::Warning,\n    QStringLiteral("Nessuna traccia"),\n'
     '    QStringLiteral("Carica prima una traccia."));', 2),
    ("a dialog title beside a key", 'dialogs().open_file(this, QStringLiteral("Scegli logo"), dir, t(QStringLiteral("filter.images")));', 1),
    ("a label", 'auto* l = new QLabel(QStringLiteral("Km Totali:"));', 1),
    ("an action", 'menu->addAction(QStringLiteral("Esporta"));', 1),
    ("a refusal from core", 'return EditOutcome::status(QStringLiteral("Servono almeno 3 punti"));', 1),
    ("a text kept in a variable", 'const QString title = QStringLiteral("Incolla icona");', 1),
    ("a text with an argument", 'aggiorna_status(QStringLiteral("Spostato punto %1").arg(i));', 1),
    ("a translated step name", '_document_changed(t(QStringLiteral("step.reduce")));', 1),
    ("a step name translated by a window reference", 'w._document_changed(w.t(QStringLiteral("step.title")));', 1),
    ("a key of the table", 'aggiorna_status(t(QStringLiteral("status.ready")));', 0),
    ("a key with placeholder names",
     'aggiorna_status(t(QStringLiteral("error.save"), {{QStringLiteral("err"), *failure}}));', 0),
    ("a step name kept as a key", '_document_changed(StepName(QStringLiteral("step.reduce")));', 0),
    ("a text with no words", 'showMessage(QStringLiteral(" — ") + text);', 0),
    ("a literal in a comment", '// aggiorna_status(QStringLiteral("Pronto"));', 0),
    ("a call that shows nothing", 'setObjectName(QStringLiteral("note-row"));', 0),
]


class WindowTexts(unittest.TestCase):
    def test_cases(self):
        for what, snippet, expected in CASES:
            with self.subTest(what):
                self.assertEqual(len(window_texts.findings(FILE, snippet)), expected,
                                 window_texts.findings(FILE, snippet))

    def test_the_line_of_each_finding(self):
        snippet = 'void f() {\n    int a = 0;\n    aggiorna_status(QStringLiteral("Pronto"));\n}\n'
        self.assertEqual([line for line, _ in window_texts.findings(FILE, snippet)], [3])

    def test_exceptions_hold_only_in_their_file(self):
        snippet = 'setWindowTitle(QStringLiteral("Marvane"));'
        self.assertEqual(window_texts.findings("src/app/mainwindow.cpp", snippet), [])
        self.assertEqual(len(window_texts.findings(FILE, snippet)), 1)

    def test_escapes_read_as_the_text(self):
        found = window_texts.findings(FILE, 'tell(this, QStringLiteral("Il file \\"x\\"\\nmanca"));')
        self.assertEqual(len(found), 1)
        self.assertIn('Il file "x"\nmanca', found[0][1])


if __name__ == "__main__":
    unittest.main()
