/*
 * Checks one roadbook row by itself, without the main window: its column widths, fonts, fitted
 * labels, clicks, state colours and text limit. ShownRow builds a row from the two tables below,
 * shows it in a host widget and records the numbers its click callback receives. Most checks read
 * the child widgets after events have been processed, because the layout settles only then. Fonts
 * are judged by measuring the text against the label's width, so the tests do not depend on the
 * exact metrics of the installed font.
 */
#include "canvas/vector_canvas.h"
#include "notes/note_row.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace marvane {
namespace {

const NoteRow::Fonts kFonts{{QStringLiteral("prog"), 28},        {QStringLiteral("parz"), 20},
                            {QStringLiteral("num"), 18},         {QStringLiteral("cap_btm"), 14},
                            {QStringLiteral("coord_btm"), 14},   {QStringLiteral("cap_hdr_scale"), 0.7},
                            {QStringLiteral("cap_hdr_h"), 32},   {QStringLiteral("text_min_h"), 72},
                            {QStringLiteral("text_max_len"), 50}};
// The column widths here, 140 and 260, differ on purpose from the 120 and 220 expected below: a
// row that took them from this table would fail.
const NoteRow::Sizes kSizes{
    {QStringLiteral("note_h"), 160}, {QStringLiteral("col_a_w"), 140}, {QStringLiteral("col_b_w"), 260}};

// A row shown at the width the roadbook column gives it.
struct ShownRow {
    QWidget host;
    // Owned by host once it is in the layout, so it must not be deleted separately.
    NoteRow* row;
    std::vector<int> clicks;
    int host_presses = 0;

    explicit ShownRow(double km_parz = 1.5, double km_prog = 12.345, int num = 7) {
        auto* v = new QVBoxLayout(&host);
        v->setContentsMargins(0, 0, 0, 0);
        // The callback captures this, so a ShownRow must stay where it was built and not be copied
        // or moved.
        row = new NoteRow(num, km_prog, km_parz, kFonts, kSizes, [this](int n) { clicks.push_back(n); });
        v->addWidget(row);
        // The stretch takes the height left under the row, so that the row is not pulled to the
        // host's 400 px.
        v->addStretch(1);
        // Of 602 px, column A takes 120 and the canvas 220; the 262 left are for the separators
        // and the text column, which needs at least 260.
        host.resize(602, 400);
        host.show();
        QApplication::processEvents();
    }
};

TEST(NoteRow, ColumnsHaveTheRowsOwnWidthsNotTheWindowConstants) {
    ShownRow s;
    NoteRow& r = *s.row;
    EXPECT_EQ(r.height(), 160);
    EXPECT_EQ(r.colA()->width(), 120);
    EXPECT_EQ(r.canvasB->width(), 220);
    EXPECT_EQ(r.canvasB->height(), 159) << "the row's bottom margin of 1 px";
    EXPECT_EQ(r.sep1()->width(), 1);
    EXPECT_EQ(r.sep1()->styleSheet(), QStringLiteral("background:#dddddd;"));
    EXPECT_EQ(r.sep2()->x(), r.canvasB->x() + 220);
    EXPECT_GE(r.desc_edit()->parentWidget()->width(), 260);
    EXPECT_EQ(r.box_num()->width(), 54);
    EXPECT_EQ(r.box_num()->text(), QStringLiteral("7"));
    // Distances show two decimals, rounded: 12.345 becomes 12.35.
    EXPECT_EQ(r.lbl_prog()->text(), QStringLiteral("12.35"));
    EXPECT_EQ(r.lbl_parz()->text(), QStringLiteral("1.50"));
    EXPECT_EQ(r.cap_small()->text(), QString::fromUtf8("60º"));
    EXPECT_EQ(r.coord_lbl()->text(), QString::fromUtf8("—    —"));
    EXPECT_EQ(r.desc_lbl(), r.desc_edit());
    EXPECT_TRUE(r.desc_edit()->isReadOnly());
}

TEST(NoteRow, FontsFollowTheTable) {
    ShownRow s;
    NoteRow& r = *s.row;
    // For the labels that shrink to fit, the table's size is an upper bound, so the font itself is
    // only checked not to exceed it.
    EXPECT_EQ(r.lbl_prog()->max_point_size(), 28);
    EXPECT_LE(r.lbl_prog()->font().pointSize(), 28);
    EXPECT_TRUE(r.lbl_prog()->font().bold());
    EXPECT_EQ(r.lbl_parz()->max_point_size(), 20);
    EXPECT_LE(r.lbl_parz()->font().pointSize(), 20);
    EXPECT_EQ(r.box_num()->font().pointSize(), 18);
    EXPECT_EQ(r.box_num()->font().weight(), QFont::DemiBold);
    EXPECT_EQ(r.cap_hdr()->font().pointSize(), 20);
    EXPECT_EQ(r.desc_edit()->font().pointSize(), 18);
    // These two sizes do not come from the table's cap_btm and coord_btm, which are both 14.
    EXPECT_EQ(r.cap_small()->font().pointSize(), 11);
    EXPECT_EQ(r.coord_lbl()->font().pointSize(), 10);
    EXPECT_EQ(r.coord_lbl()->font().hintingPreference(), QFont::PreferFullHinting);
    EXPECT_GE(r.desc_edit()->height(), 72);
}

TEST(NoteRow, CapSlotKeepsItsBandWhenTheHeaderIsHidden) {
    ShownRow s;
    NoteRow& r = *s.row;
    EXPECT_FALSE(r.cap_hdr()->isVisible());
    EXPECT_EQ(r.cap_slot()->height(), 32);
    // Taken while the header is hidden, to be compared once it is shown.
    const int text_y = r.desc_edit()->y();
    EXPECT_GE(text_y, r.cap_slot()->y() + 32);
    r.cap_hdr()->setText(QStringLiteral("CAP 87º"));
    r.cap_hdr()->show();
    QApplication::processEvents();
    EXPECT_EQ(r.cap_slot()->height(), 32);
    EXPECT_EQ(r.desc_edit()->y(), text_y) << "the text does not move when the CAP appears";
}

// The label shows its whole text: its font is the largest, up to the row's size, that fits its width.
void expect_fitted(const FitLabel* l, int max_pt, bool bold, const char* what) {
    SCOPED_TRACE(what);
    const int width = l->contentsRect().width();
    EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), width) << l->text().toStdString();
    EXPECT_EQ(l->max_point_size(), max_pt);
    EXPECT_LE(l->font().pointSize(), max_pt);
    EXPECT_EQ(l->font().bold(), bold);
    // Fitting alone would also pass for a font that is far too small. One point more has to
    // overflow, which proves that this size is the largest possible; at the maximum there is
    // nothing to prove.
    if (l->font().pointSize() < max_pt) {
        QFont bigger = l->font();
        bigger.setPointSize(l->font().pointSize() + 1);
        EXPECT_GT(QFontMetrics(bigger).horizontalAdvance(l->text()), width) << "shrunk more than needed";
    }
}

TEST(NoteRow, LongFiguresShrinkToShowTheirWholeText) {
    ShownRow s(10.88, 123.45); // the narrowest row: column C at its minimum width
    NoteRow& r = *s.row;
    r.cap_hdr()->setText(QString::fromUtf8("CAP 148º  km 11.85"));
    r.cap_hdr()->show();
    QApplication::processEvents();
    // Column A's 120 px, less 16, the 54 px number box and 6, leave 44 for the partial.
    EXPECT_EQ(r.lbl_parz()->width(), 120 - 8 - 8 - 54 - 6);
    expect_fitted(r.lbl_prog(), 28, true, "progressive");
    expect_fitted(r.lbl_parz(), 20, false, "partial");
    expect_fitted(r.cap_hdr(), 20, true, "CAP header");
    EXPECT_LT(r.lbl_parz()->font().pointSize(), 20) << "10.88 does not fit 44 px at 20 pt";
    EXPECT_LT(r.cap_hdr()->font().pointSize(), 20);

    r.cap_hdr()->setText(QString::fromUtf8("CAP 87º"));
    // No events are processed between setText and this check, so the label must refit its font
    // within setText itself.
    EXPECT_EQ(r.cap_hdr()->font().pointSize(), 20) << "a short text goes back to the row's size";
    r.cap_hdr()->setText(QString::fromUtf8("CAP 148º  km 11.85"));
    const int narrow_pt = r.cap_hdr()->font().pointSize();
    // The fixed columns keep their widths, so the extra 798 px go to the text column, where the
    // header is. The new width arrives only when the layout has run, hence the processEvents.
    s.host.resize(1400, 400);
    QApplication::processEvents();
    EXPECT_GT(r.cap_hdr()->font().pointSize(), narrow_pt) << "a wider panel gives the header its room back";
    expect_fitted(r.cap_hdr(), 20, true, "CAP header, wide panel");
}

TEST(NoteRow, NumbersOfThreeAndFourFiguresFitTheirBox) {
    for (const int num : {7, 243, 1234}) {
        ShownRow s(1.5, 12.345, num);
        QLabel* box = s.row->box_num();
        // The recent look changes the box's style sheet, so width, weight and fit must hold in
        // both states.
        for (const bool recent : {false, true}) {
            s.row->set_recent(recent);
            QApplication::processEvents();
            SCOPED_TRACE(testing::Message() << num << (recent ? " recent" : ""));
            EXPECT_EQ(box->width(), 54);
            EXPECT_GT(box->x(), s.row->lbl_parz()->geometry().right()) << "beside the partial, not over it";
            EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(box->text()), box->contentsRect().width());
            EXPECT_TRUE(box->font().weight() == QFont::DemiBold);
        }
        // The last pass left the row marked recent, so the full size is required in that state
        // too.
        if (num == 7) {
            EXPECT_EQ(box->font().pointSize(), 18) << "one figure keeps the row's size";
        }
    }
}

TEST(NoteRow, AnyButtonOnColumnAReportsTheNumberOnceAndIsConsumed) {
    ShownRow s;
    struct HostSpy : QObject {
        int* presses;
        explicit HostSpy(int* p) : presses(p) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::MouseButtonPress)
                ++*presses;
            // Returning false lets the row handle the event as usual; the spy only counts.
            return false;
        }
    } spy(&s.host_presses);
    // Qt passes a mouse press that a child does not accept on to its parent, so a spy on the row
    // counts whatever column A lets through.
    s.row->installEventFilter(&spy);
    // No release follows these presses: the number is reported on the press alone.
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        QTest::mousePress(s.row->lbl_parz(), b, {}, QPoint(2, 2)); // on a label inside column A
    QTest::mousePress(s.row->colA(), Qt::LeftButton, {}, QPoint(60, 5));
    EXPECT_EQ(s.clicks, (std::vector<int>{7, 7, 7, 7}));
    EXPECT_EQ(s.host_presses, 0) << "column A keeps the press from the row";
    QTest::mousePress(s.row->canvasB, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(s.clicks.size(), 4u) << "a press elsewhere is not a column A click";
}

TEST(NoteRow, StatesHaveTheirLooksAndCombine) {
    ShownRow s;
    NoteRow& r = *s.row;
    // The two states colour different widgets, short the background of column A and selected that
    // of the row, so neither hides the other.
    r.set_short(true);
    r.set_selected(true);
    EXPECT_EQ(r.colA()->styleSheet(), QStringLiteral("background:#e3f2fd;"));
    // The #note-row selector ties the yellow to the row by object name; without it the rule would
    // cascade to the row's children.
    EXPECT_EQ(r.styleSheet(),
              QStringLiteral("#note-row { background:#fff9c4; border-bottom:1px solid #bdbdbd; }"));
    r.set_recent(true);
    EXPECT_TRUE(r.box_num()->styleSheet().contains(QStringLiteral("#ff9800")));
    // Switching every state off must bring back the plain looks exactly, bottom border included.
    r.set_short(false);
    r.set_selected(false);
    r.set_recent(false);
    EXPECT_EQ(r.colA()->styleSheet(), QStringLiteral("background:transparent;"));
    EXPECT_EQ(r.styleSheet(), QStringLiteral("#note-row { border-bottom:1px solid #bdbdbd; }"));
    EXPECT_EQ(r.box_num()->styleSheet(),
              QStringLiteral("QLabel { border:1px solid #444; border-radius:4px; padding:2px 6px; }"));
    // The selected row is painted yellow, column A light blue on top of it.
    r.set_short(true);
    r.set_selected(true);
    QApplication::processEvents();
    // The style strings alone do not show what is painted. The canvas pixel is yellow only if the
    // canvas leaves its background to the row behind it.
    const QImage img = r.grab().toImage();
    EXPECT_EQ(img.pixelColor(60, 3), QColor(QStringLiteral("#e3f2fd")));
    EXPECT_EQ(img.pixelColor(r.canvasB->x() + 5, 3), QColor(QStringLiteral("#fff9c4")));
}

TEST(NoteRow, StoredTextIsCutToTheLimitWithItsBreaksBlankedOnlyWhenTooLong) {
    ShownRow s;
    QPlainTextEdit* e = s.row->desc_edit();
    e->setPlainText(QStringLiteral("uno\ndue"));
    EXPECT_EQ(e->toPlainText(), QStringLiteral("uno\ndue")) << "a text within the limit keeps its breaks";
    // 11 characters with the break, plus 45, make 56. Cut to 50, the break's blank and 39 of the x
    // remain.
    const QString long_text = QStringLiteral("0123456789\n") + QString(45, QLatin1Char('x'));
    e->setPlainText(long_text);
    EXPECT_EQ(e->toPlainText(), QStringLiteral("0123456789 ") + QString(39, QLatin1Char('x')));
    EXPECT_EQ(e->toPlainText().size(), 50);
}

} // namespace
} // namespace marvane
