#include "palette/flow_layout.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace marvane {
namespace {

// Fixed-size children of one widget, laid out by a FlowLayout with spacing 6 and margins 6.
struct Tiles {
    QWidget host;
    FlowLayout* flow = new FlowLayout(&host, 6, 6, 6);
    std::vector<QWidget*> tiles;
    explicit Tiles(const std::vector<int>& widths) {
        for (int w : widths) {
            auto* tile = new QWidget(&host);
            tile->setFixedSize(w, 39);
            flow->addWidget(tile);
            tiles.push_back(tile);
        }
    }
};

TEST(FlowLayoutWidget, PlacesItsItemsAndWrapsBeforeTheLastColumn) {
    Tiles t({40, 40, 40, 40});
    t.flow->setGeometry(QRect(0, 0, 150, 200));
    EXPECT_EQ(t.tiles[0]->geometry(), QRect(6, 6, 40, 39));
    EXPECT_EQ(t.tiles[2]->geometry(), QRect(98, 6, 40, 39));
    EXPECT_EQ(t.tiles[3]->geometry(), QRect(6, 51, 40, 39));
    EXPECT_EQ(t.flow->heightForWidth(150), 96);
    Tiles three({40, 40, 40});
    EXPECT_EQ(three.flow->heightForWidth(145), 51); // R = 138: 98 + 40 = 138 stays on the line
    EXPECT_EQ(three.flow->heightForWidth(144), 96); // R = 137: the third wraps
}

TEST(FlowLayoutWidget, OnePixelPastTheUsableEdgeWraps) {
    // Usable right edge 143 at width 150: 52 + 92 = 144 goes to the next line.
    Tiles t({40, 92});
    t.flow->setGeometry(QRect(0, 0, 150, 200));
    EXPECT_EQ(t.tiles[1]->geometry().topLeft(), QPoint(6, 51));
    EXPECT_EQ(t.flow->heightForWidth(150), 96);
    EXPECT_EQ(t.flow->heightForWidth(151), 51); // one pixel more: both on one line
}

TEST(FlowLayoutWidget, SizesAndItems) {
    Tiles t({40, 70});
    EXPECT_EQ(t.flow->minimumSize(), QSize(70 + 12, 39 + 12));
    EXPECT_EQ(t.flow->sizeHint(), t.flow->minimumSize());
    EXPECT_TRUE(t.flow->hasHeightForWidth());
    EXPECT_EQ(t.flow->expandingDirections(), Qt::Orientations());
    EXPECT_EQ(t.flow->itemAt(2), nullptr);
    EXPECT_EQ(t.flow->itemAt(-1), nullptr);
    EXPECT_EQ(t.flow->takeAt(5), nullptr);
    FlowLayout four(nullptr, QMargins(1, 2, 3, 4));
    EXPECT_EQ(four.contentsMargins(), QMargins(1, 2, 3, 4));
    EXPECT_EQ(four.horizontalSpacing(), 6);
}

} // namespace
} // namespace marvane
