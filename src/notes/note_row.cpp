#include "notes/note_row.h"

#include "canvas/vector_canvas.h"
#include "notes/fit_label.h"
#include "notes/note_text.h"
#include "notes/row_fonts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace marvane {
namespace {

constexpr int kColAWidth = 120;   // the row's own width, not COL_A_W
constexpr int kCanvasWidth = 220; // the row's own width, not COL_B_W: diagrams keep their look
constexpr int kNumBoxWidth = 54;
constexpr int kColAMargin = 8;  // left and right
constexpr int kColASpacing = 6; // between the partial distance and the number box
// The widths the distances get, known before the layout runs: they are fitted as they are made.
constexpr int kProgWidth = kColAWidth - 2 * kColAMargin;
constexpr int kParzWidth = kProgWidth - kColASpacing - kNumBoxWidth;

const char* kRowStyle = "#note-row { border-bottom: 1px solid #bdbdbd; }";
const char* kRowSelectedStyle = "#note-row { background:#fff9c4; border-bottom:1px solid #bdbdbd; }";
const char* kRowPlainStyle = "#note-row { border-bottom:1px solid #bdbdbd; }";
const char* kNumStyle = "QLabel { border:1px solid #444; border-radius:4px; padding:2px 6px; }";
const char* kNumRecentStyle = "QLabel { border:2px solid #ff9800; border-radius:4px; padding:2px 6px;"
                              " background:#fff3e0; color:#e65100; }";
const char* kShortStyle = "background:#e3f2fd;";
const char* kNotShortStyle = "background:transparent;";

// A default font of the given size (unset: the default size), hinted fully and antialiased.
QFont font_of(std::optional<int> point_size, QFont::Weight weight = QFont::Normal) {
    QFont f;
    if (point_size)
        f.setPointSize(*point_size);
    f.setWeight(weight);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Widgets are made inside their parents and styled before they have children: each reparenting
// or style change of a subtree makes Qt resolve the window's style sheets for all of it again,
// which made building the rows of a long roadbook slow.
QLabel* label(QWidget* parent, const QString& text, const QFont& font, Qt::Alignment align) {
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    l->setAlignment(align);
    return l;
}

FitLabel* fit_label(QWidget* parent, const QString& text, const QFont& font, Qt::Alignment align,
                    int known_width = -1) {
    auto* l = new FitLabel(text, font, parent, known_width);
    l->setAlignment(align);
    return l;
}

QFrame* vertical_separator(QWidget* parent) {
    auto* f = new QFrame(parent);
    f->setFixedWidth(1);
    f->setStyleSheet(QStringLiteral("background:#dddddd;"));
    return f;
}

// Column A takes every press, with any button, and hands the note number on.
class PressToCallback final : public QObject {
public:
    PressToCallback(QObject* parent, std::function<void()> on_press)
        : QObject(parent), _on_press(std::move(on_press)) {}

protected:
    bool eventFilter(QObject* obj, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress)
            return QObject::eventFilter(obj, event);
        if (_on_press)
            _on_press();
        return true;
    }

private:
    std::function<void()> _on_press;
};

QPlainTextEdit* make_text_editor(QWidget* parent, const RowFontSizes& f) {
    auto* e = new QPlainTextEdit(parent);
    e->setObjectName(QStringLiteral("DescEdit"));
    e->setReadOnly(true);
    e->setPlaceholderText(QString());
    e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    e->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->setFrameShape(QFrame::NoFrame);
    QTextOption option = e->document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    e->document()->setDefaultTextOption(option);
    e->setFont(font_of(f.editor));
    e->setFixedHeight(std::max(f.text_min_h, 2 * e->fontMetrics().lineSpacing() + 8));
    return e;
}

int size_or(const NoteRow::Sizes& sizes, const char* key, int fallback) {
    const auto it = sizes.find(QLatin1String(key));
    return it == sizes.end() ? fallback : it->second;
}

} // namespace

NoteRow::NoteRow(int num, double km_prog, double km_parz, const Fonts& fonts, const Sizes& sizes,
                 std::function<void(int)> on_click_a, QWidget* parent)
    : QFrame(parent), _num(num), _on_click_a(std::move(on_click_a)) {
    const RowFontSizes f = row_font_sizes(fonts);
    _text_max_len = f.text_max_len;
    setObjectName(QStringLiteral("note-row"));
    setFrameShape(QFrame::NoFrame);
    setFixedHeight(size_or(sizes, "note_h", 160));
    setStyleSheet(QString::fromLatin1(kRowStyle));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 1);
    row->setSpacing(0);
    row->addWidget(_build_column_a(km_prog, km_parz, f));
    sep1 = vertical_separator(this);
    row->addWidget(sep1);
    canvasB = new VectorCanvas(this);
    canvasB->setFixedWidth(kCanvasWidth);
    row->addWidget(canvasB);
    sep2 = vertical_separator(this);
    row->addWidget(sep2);
    row->addWidget(_build_column_c(f), 1);
}

QFrame* NoteRow::_build_column_a(double km_prog, double km_parz, const RowFontSizes& f) {
    colA = new QFrame(this);
    colA->setObjectName(QStringLiteral("col-a"));
    colA->setFrameShape(QFrame::NoFrame);
    colA->setFixedWidth(kColAWidth);
    colA->installEventFilter(new PressToCallback(colA, [this] {
        if (_on_click_a)
            _on_click_a(_num);
    }));
    auto* a = new QVBoxLayout(colA);
    a->setContentsMargins(kColAMargin, 6, kColAMargin, 6);
    a->setSpacing(0);
    lbl_prog = fit_label(colA, QString::number(km_prog, 'f', 2), font_of(f.prog, QFont::Bold),
                         Qt::AlignHCenter | Qt::AlignTop, kProgWidth);
    a->addWidget(lbl_prog, 1);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(kColASpacing);
    lbl_parz = fit_label(colA, QString::number(km_parz, 'f', 2), font_of(f.parz),
                         Qt::AlignLeft | Qt::AlignBottom, kParzWidth);
    bottom->addWidget(lbl_parz, 1);
    box_num = label(colA, QString::number(_num), font_of(f.num, QFont::DemiBold), Qt::AlignCenter);
    box_num->setFixedWidth(kNumBoxWidth);
    box_num->setStyleSheet(QString::fromLatin1(kNumStyle));
    bottom->addWidget(box_num, 0);
    a->addLayout(bottom);
    return colA;
}

QFrame* NoteRow::_build_column_c(const RowFontSizes& f) {
    auto* colC = new QFrame(this);
    colC->setStyleSheet(QStringLiteral("background:transparent;"));
    colC->setMinimumWidth(260);
    colC->setSizePolicy(QSizePolicy::Expanding, colC->sizePolicy().verticalPolicy());
    auto* c = new QVBoxLayout(colC);
    c->setContentsMargins(10, 6, 10, 6);
    c->setSpacing(4);
    // The slot keeps its height while the CAP is hidden, so the text below never moves.
    cap_slot = new QFrame(colC);
    cap_slot->setStyleSheet(QStringLiteral("background:transparent; margin:0; padding:0;"));
    cap_slot->setFixedHeight(f.cap_hdr_h);
    auto* slot = new QHBoxLayout(cap_slot);
    slot->setContentsMargins(0, 0, 0, 0);
    slot->setSpacing(0);
    cap_hdr =
        fit_label(cap_slot, QString(), font_of(f.cap_hdr, QFont::Bold), Qt::AlignLeft | Qt::AlignVCenter);
    cap_hdr->setStyleSheet(QStringLiteral("color:#e60000;"));
    cap_hdr->hide();
    slot->addWidget(cap_hdr);
    c->addWidget(cap_slot);

    desc_edit = make_text_editor(colC, f);
    desc_lbl = desc_edit;
    connect(desc_edit, &QPlainTextEdit::textChanged, this, &NoteRow::_enforce_maxlen);
    c->addWidget(desc_edit);

    auto* rule = new QFrame(colC);
    rule->setStyleSheet(QStringLiteral("background:#222;"));
    rule->setFixedHeight(1);
    c->addWidget(rule);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(12);
    cap_small = label(colC, QString::fromUtf8("60º"), font_of(f.cap_small), Qt::AlignLeft | Qt::AlignVCenter);
    bottom->addWidget(cap_small);
    bottom->addStretch(1);
    coord_lbl = label(colC, QString::fromUtf8("—    —"), font_of(f.coord), Qt::AlignRight | Qt::AlignVCenter);
    bottom->addWidget(coord_lbl);
    c->addLayout(bottom);
    return colC;
}

void NoteRow::set_recent(bool flag) {
    box_num->setStyleSheet(QString::fromLatin1(flag ? kNumRecentStyle : kNumStyle));
}

void NoteRow::set_selected(bool flag) {
    setStyleSheet(QString::fromLatin1(flag ? kRowSelectedStyle : kRowPlainStyle));
}

void NoteRow::set_short(bool flag) {
    colA->setStyleSheet(QString::fromLatin1(flag ? kShortStyle : kNotShortStyle));
}

void NoteRow::_enforce_maxlen() {
    const QString flat = flatten_line_breaks(desc_edit->toPlainText());
    if (code_point_count(flat) <= _text_max_len)
        return;
    const int pos = desc_edit->textCursor().position();
    const QString cut = left_code_points(flat, _text_max_len);
    const QSignalBlocker block(desc_edit);
    desc_edit->setPlainText(cut);
    QTextCursor cursor = desc_edit->textCursor();
    cursor.setPosition(std::min<int>(pos, static_cast<int>(cut.size())));
    desc_edit->setTextCursor(cursor);
}

} // namespace marvane
