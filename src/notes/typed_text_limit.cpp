#include "notes/typed_text_limit.h"

#include "notes/note_text.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>

#include <cmath>

namespace marvane {
namespace {

constexpr char kAccepted[] = "marvane_accepted_text";

// The height the editor's text takes, in pixels. A plain-text document reports its size in lines,
// so the height is summed from the laid-out blocks.
int text_height(QPlainTextEdit& e) {
    QTextDocument* doc = e.document();
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    double h = 2 * doc->documentMargin();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        h += layout->blockBoundingRect(b).height();
    return static_cast<int>(std::trunc(h));
}

// Each change joins the step of the typing it follows, so one undo takes back both. Each is its
// own block, ended at once: the document lays itself out again only when a block ends.
template <typename Change> void joined(QTextCursor& c, const Change& change) {
    c.joinPreviousEditBlock();
    change();
    c.endEditBlock();
}

bool is_break(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}

// Every line break becomes one blank (\r\n one blank too), changed in place.
void blank_line_breaks(QTextCursor& c, const QString& text) {
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (!is_break(text.at(i)))
            continue;
        const bool pair = text.at(i) == QLatin1Char('\n') && i > 0 && text.at(i - 1) == QLatin1Char('\r');
        joined(c, [&] {
            c.setPosition(static_cast<int>(pair ? i - 1 : i));
            c.setPosition(static_cast<int>(i + 1), QTextCursor::KeepAnchor);
            c.insertText(QStringLiteral(" "));
        });
        if (pair)
            --i;
    }
}

// Removes the character (a whole surrogate pair) that ends at position end.
void remove_before(QTextCursor& c, const QString& text, qsizetype end) {
    const qsizetype width = end >= 2 && text.at(end - 1).isLowSurrogate() ? 2 : 1;
    joined(c, [&] {
        c.setPosition(static_cast<int>(end - width));
        c.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
        c.removeSelectedText();
    });
}

void remove_trailing_blanks(QTextCursor& c, const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    if (end == text.size())
        return;
    joined(c, [&] {
        c.setPosition(static_cast<int>(end));
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    });
}

} // namespace

bool hold_typed_text(QPlainTextEdit& editor, int max_len) {
    // A hidden editor has no laid-out viewport yet; its text is then held to the length only.
    const bool measurable = editor.isVisible();
    const int allowed = editor.viewport()->height();
    const QSignalBlocker block(&editor);
    QTextCursor c(editor.document());
    blank_line_breaks(c, editor.toPlainText());
    QString text = editor.toPlainText();
    TypedSpan typed = typed_span(editor.property(kAccepted).toString(), text);
    const auto fits = [&] {
        return code_point_count(text) <= max_len && (!measurable || text_height(editor) <= allowed);
    };
    bool cut = false;
    while (!text.isEmpty() && !fits()) {
        // The last character just typed goes; a text too long before any typing loses its end.
        const qsizetype end = typed.length > 0 ? typed.start + typed.length : text.size();
        const qsizetype before = text.size();
        remove_before(c, text, end);
        text = editor.toPlainText();
        typed.length = std::max<qsizetype>(0, typed.length - (before - text.size()));
        cut = true;
    }
    if (cut) {
        remove_trailing_blanks(c, text);
        text = editor.toPlainText();
    }
    editor.setProperty(kAccepted, text);
    return cut;
}

void accept_typed_text(QPlainTextEdit& editor) {
    editor.setProperty(kAccepted, editor.toPlainText());
}

} // namespace marvane
