#include "notes/note_row.h"

#include "canvas/vector_canvas.h"
#include "notes/fit_label.h"
#include "notes/note_text.h"
#include "notes/row_fonts.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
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
// The number's room inside its box: the padding (6 px) and the thicker border of a recent note (2 px).
constexpr int kNumTextWidth = kNumBoxWidth - 2 * (6 + 2);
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

// Qt polishes every new widget on the next pass of the event loop, hidden or not, and under the
// window's style sheets that is most of what an idle row costs. A row not yet made whole skips
// that: showing it polishes it anyway.
class PolishWhenShown final : public QObject {
public:
    explicit PolishWhenShown(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* obj, QEvent* event) override {
        if (event->type() == QEvent::PolishRequest)
            return true;
        return QObject::eventFilter(obj, event);
    }
};

// Column A takes every press, with any button, and hands it on.
class PressToCallback final : public QObject {
public:
    PressToCallback(QObject* parent, std::function<void(const QMouseEvent&)> on_press)
        : QObject(parent), _on_press(std::move(on_press)) {}

protected:
    bool eventFilter(QObject* obj, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress)
            return QObject::eventFilter(obj, event);
        if (_on_press)
            _on_press(static_cast<const QMouseEvent&>(*event));
        return true;
    }

private:
    std::function<void(const QMouseEvent&)> _on_press;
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
    : QFrame(parent), _num(num), _km_prog(km_prog), _km_parz(km_parz), _fonts(row_font_sizes(fonts)),
      _on_click_a(std::move(on_click_a)) {
    setObjectName(QStringLiteral("note-row"));
    setFrameShape(QFrame::NoFrame);
    setFixedHeight(size_or(sizes, "note_h", 160));
    setStyleSheet(QString::fromLatin1(kRowStyle));
    canvasB = new VectorCanvas(this);
    canvasB->setFixedWidth(kCanvasWidth);
    // Until its widgets are made the row keeps its place in the column without being shown or
    // laid out: Qt then neither shows nor lays out its diagram, a good part of what a row costs.
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    _polish_when_shown = new PolishWhenShown(this);
    installEventFilter(_polish_when_shown);
    canvasB->installEventFilter(_polish_when_shown);
    _hide_until_built();
}

void NoteRow::_hide_until_built() {
    if (!parentWidget())
        return; // a row of its own is shown by whoever made it
    hide();
    _hidden_until_built = true;
}

void NoteRow::build_widgets() {
    if (_built)
        return;
    _built = true;
    delete _polish_when_shown;
    _polish_when_shown = nullptr;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 1);
    row->setSpacing(0);
    _w.sep1 = vertical_separator(this);
    _w.sep2 = vertical_separator(this);
    row->addWidget(_build_column_a());
    row->addWidget(_w.sep1);
    row->addWidget(canvasB);
    row->addWidget(_w.sep2);
    row->addWidget(_build_column_c(), 1);
    if (_recent)
        _apply_recent();
    if (_short)
        _apply_short();
    if (_pending_fill) {
        _apply_fill(*_pending_fill);
        _pending_fill.reset();
    }
    if (_hidden_until_built) {
        _hidden_until_built = false;
        show();
    } else if (isVisible()) {
        // Children added to a row on screen would otherwise appear, and be laid out, only on the
        // next pass of the event loop.
        for (QWidget* w : {_w.colA, _w.sep1, _w.sep2, _w.colC})
            w->show();
        row->activate();
    }
}

NoteRow::Widgets& NoteRow::_widgets() {
    build_widgets();
    return _w;
}

QFrame* NoteRow::colA() {
    return _widgets().colA;
}
FitLabel* NoteRow::lbl_prog() {
    return _widgets().lbl_prog;
}
FitLabel* NoteRow::lbl_parz() {
    return _widgets().lbl_parz;
}
QLabel* NoteRow::box_num() {
    return _widgets().box_num;
}
QFrame* NoteRow::sep1() {
    return _widgets().sep1;
}
QFrame* NoteRow::sep2() {
    return _widgets().sep2;
}
QFrame* NoteRow::cap_slot() {
    return _widgets().cap_slot;
}
FitLabel* NoteRow::cap_hdr() {
    return _widgets().cap_hdr;
}
QPlainTextEdit* NoteRow::desc_edit() {
    return _widgets().desc_edit;
}
QLabel* NoteRow::cap_small() {
    return _widgets().cap_small;
}
QLabel* NoteRow::rally_mark() {
    return _widgets().rally_mark;
}
QFrame* NoteRow::reset_line() {
    return _widgets().reset_line;
}
QLabel* NoteRow::coord_lbl() {
    return _widgets().coord_lbl;
}

QFrame* NoteRow::_build_column_a() {
    const RowFontSizes& f = _fonts;
    auto* col = new QFrame(this);
    _w.colA = col;
    col->setObjectName(QStringLiteral("col-a"));
    col->setFrameShape(QFrame::NoFrame);
    col->setFixedWidth(kColAWidth);
    col->installEventFilter(
        new PressToCallback(col, [this](const QMouseEvent& press) { _on_column_a_press(press); }));
    auto* a = new QVBoxLayout(col);
    a->setContentsMargins(kColAMargin, 6, kColAMargin, 6);
    a->setSpacing(0);
    // Where the distances restart from this note: a line above them.
    _w.reset_line = new QFrame(col);
    _w.reset_line->setObjectName(QStringLiteral("reset-line"));
    _w.reset_line->setFixedHeight(3);
    _w.reset_line->setStyleSheet(QStringLiteral("background:#222;"));
    _w.reset_line->hide();
    a->addWidget(_w.reset_line);
    _w.lbl_prog = fit_label(col, QString::number(_km_prog, 'f', 2), font_of(f.prog, QFont::Bold),
                            Qt::AlignHCenter | Qt::AlignTop, kProgWidth);
    a->addWidget(_w.lbl_prog, 1);
    _w.rally_mark = label(col, QString(), font_of(f.num, QFont::Bold), Qt::AlignHCenter | Qt::AlignVCenter);
    _w.rally_mark->setObjectName(QStringLiteral("rally-mark"));
    _w.rally_mark->setStyleSheet(QStringLiteral("color:#b71c1c;"));
    _w.rally_mark->hide();
    a->addWidget(_w.rally_mark);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(kColASpacing);
    _w.lbl_parz = fit_label(col, QString::number(_km_parz, 'f', 2), font_of(f.parz),
                            Qt::AlignLeft | Qt::AlignBottom, kParzWidth);
    bottom->addWidget(_w.lbl_parz, 1);
    // Three- and four-figure numbers shrink to fit the box, as the distances do.
    _w.box_num = fit_label(col, QString::number(_num), font_of(f.num, QFont::DemiBold), Qt::AlignCenter,
                           kNumTextWidth);
    _w.box_num->setFixedWidth(kNumBoxWidth);
    _w.box_num->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    _w.box_num->setStyleSheet(QString::fromLatin1(kNumStyle));
    bottom->addWidget(_w.box_num, 0);
    a->addLayout(bottom);
    return col;
}

QFrame* NoteRow::_build_column_c() {
    const RowFontSizes& f = _fonts;
    auto* colC = new QFrame(this);
    _w.colC = colC;
    colC->setStyleSheet(QStringLiteral("background:transparent;"));
    colC->setMinimumWidth(260);
    colC->setSizePolicy(QSizePolicy::Expanding, colC->sizePolicy().verticalPolicy());
    auto* c = new QVBoxLayout(colC);
    c->setContentsMargins(10, 6, 10, 6);
    c->setSpacing(4);
    // The slot keeps its height while the CAP is hidden, so the text below never moves.
    _w.cap_slot = new QFrame(colC);
    _w.cap_slot->setStyleSheet(QStringLiteral("background:transparent; margin:0; padding:0;"));
    _w.cap_slot->setFixedHeight(f.cap_hdr_h);
    auto* slot = new QHBoxLayout(_w.cap_slot);
    slot->setContentsMargins(0, 0, 0, 0);
    slot->setSpacing(0);
    _w.cap_hdr =
        fit_label(_w.cap_slot, QString(), font_of(f.cap_hdr, QFont::Bold), Qt::AlignLeft | Qt::AlignVCenter);
    _w.cap_hdr->setStyleSheet(QStringLiteral("color:#e60000;"));
    _w.cap_hdr->hide();
    slot->addWidget(_w.cap_hdr);
    c->addWidget(_w.cap_slot);

    _w.desc_edit = make_text_editor(colC, f);
    connect(_w.desc_edit, &QPlainTextEdit::textChanged, this, &NoteRow::_enforce_maxlen);
    c->addWidget(_w.desc_edit);

    auto* rule = new QFrame(colC);
    rule->setStyleSheet(QStringLiteral("background:#222;"));
    rule->setFixedHeight(1);
    c->addWidget(rule);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(12);
    _w.cap_small =
        label(colC, QString::fromUtf8("60º"), font_of(f.cap_small), Qt::AlignLeft | Qt::AlignVCenter);
    bottom->addWidget(_w.cap_small);
    bottom->addStretch(1);
    _w.coord_lbl =
        label(colC, QString::fromUtf8("—    —"), font_of(f.coord), Qt::AlignRight | Qt::AlignVCenter);
    bottom->addWidget(_w.coord_lbl);
    c->addLayout(bottom);
    return colC;
}

void NoteRow::fill(NoteRowFill content) {
    if (_built)
        _apply_fill(content);
    else
        _pending_fill = std::move(content);
}

void NoteRow::_apply_fill(NoteRowFill& content) {
    _w.desc_edit->setPlainText(content.text);
    if (content.after_text)
        _after_text = std::move(content.after_text);
    if (_after_text)
        _after_text(_w.desc_edit);
    if (content.cap_header) {
        _w.cap_hdr->setText(*content.cap_header);
        _w.cap_hdr->show();
    } else {
        _w.cap_hdr->clear();
        _w.cap_hdr->hide();
    }
    _w.cap_small->setVisible(content.cap_small_shown);
    _w.cap_small->setText(content.cap_small);
    if (content.coordinates)
        _w.coord_lbl->setText(*content.coordinates);
    _w.rally_mark->setText(content.rally_mark);
    _w.rally_mark->setVisible(!content.rally_mark.isEmpty());
    _w.reset_line->setVisible(content.restarts);
    _w.box_num->setToolTip(content.number_tip);
}

NoteRowFill NoteRow::_fill_from_widgets() const {
    NoteRowFill fill;
    fill.text = _w.desc_edit->toPlainText();
    if (!_w.cap_hdr->isHidden())
        fill.cap_header = _w.cap_hdr->text();
    fill.cap_small_shown = !_w.cap_small->isHidden();
    fill.cap_small = _w.cap_small->text();
    fill.coordinates = _w.coord_lbl->text();
    fill.rally_mark = _w.rally_mark->text();
    fill.restarts = !_w.reset_line->isHidden();
    fill.number_tip = _w.box_num->toolTip();
    return fill;
}

bool NoteRow::release_widgets() {
    if (!_built || !_w.desc_edit->isReadOnly())
        return false;
    const QWidget* focus = QApplication::focusWidget();
    if (focus && (_w.colA->isAncestorOf(focus) || _w.colC->isAncestorOf(focus)))
        return false;
    _pending_fill = _fill_from_widgets();
    _hide_until_built();
    for (QFrame* w : {_w.colA, _w.sep1, _w.sep2, _w.colC})
        delete w;
    delete layout();
    _w = Widgets();
    _built = false;
    return true;
}

void NoteRow::set_recent(bool flag) {
    _recent = flag;
    if (_built)
        _apply_recent();
}

void NoteRow::_apply_recent() {
    _w.box_num->setStyleSheet(QString::fromLatin1(_recent ? kNumRecentStyle : kNumStyle));
}

void NoteRow::set_selected(bool flag) {
    setStyleSheet(QString::fromLatin1(flag ? kRowSelectedStyle : kRowPlainStyle));
}

void NoteRow::set_short(bool flag) {
    _short = flag;
    if (_built)
        _apply_short();
}

void NoteRow::_apply_short() {
    _w.colA->setStyleSheet(QString::fromLatin1(*_short ? kShortStyle : kNotShortStyle));
}

void NoteRow::_on_column_a_press(const QMouseEvent& press) {
    const QPoint global = press.globalPosition().toPoint();
    const bool on_number =
        press.button() == Qt::RightButton && _w.box_num->rect().contains(_w.box_num->mapFromGlobal(global));
    // The handler may rebuild the rows, this one among them.
    const QPointer<NoteRow> alive(this);
    const int num = _num;
    if (_on_click_a)
        _on_click_a(num);
    if (alive && on_number && on_number_menu)
        on_number_menu(num, global);
}

void NoteRow::_enforce_maxlen() {
    QPlainTextEdit* desc_edit = _w.desc_edit;
    const QString flat = flatten_line_breaks(desc_edit->toPlainText());
    if (code_point_count(flat) <= _fonts.text_max_len)
        return;
    const int pos = desc_edit->textCursor().position();
    const QString cut = left_code_points(flat, _fonts.text_max_len);
    const QSignalBlocker block(desc_edit);
    desc_edit->setPlainText(cut);
    QTextCursor cursor = desc_edit->textCursor();
    cursor.setPosition(std::min<int>(pos, static_cast<int>(cut.size())));
    desc_edit->setTextCursor(cursor);
}

} // namespace marvane
