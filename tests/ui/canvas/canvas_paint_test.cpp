/*
 * Paints a vector canvas into an off-screen image and checks single pixels, colour extents and
 * summed line widths against known geometry. The tests share one fixture, which owns the canvas
 * and a temporary folder for generated icon files. A test sets bearings, styles, branches or icons
 * on the canvas and then renders it; the rendering also fills the icon hit boxes that several
 * tests read. Bearings have to be set first, because without them a paint draws nothing and leaves
 * the hit boxes alone. Widths are measured by adding up colour channels, so antialiased edges
 * count as fractions of a pixel.
 */
#include "canvas/vector_canvas.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

namespace marvane {
namespace {

// Diagram coordinates (0, 0) are at widget (110, 79.5) on a row's 220 x 159 canvas.
constexpr int kCx = 110;

// The folder is declared before the canvas and so outlives it: members are destroyed in reverse
// order.
class CanvasPaintTest : public ::testing::Test {
protected:
    // The pixel positions in the tests depend on this size, as the centre follows from it: 220 / 2
    // = 110 and 159 / 2 = 79.5.
    void SetUp() override { canvas.resize(220, 159); }

    // The canvas painted over a black background (its own background is transparent).
    QImage paint() {
        QImage image(220, 159, QImage::Format_ARGB32);
        image.fill(Qt::black);
        // Empty render flags leave out DrawWindowBackground, which Qt's default flags include.
        // With it the widget's background could cover the black fill that the tests compare
        // against.
        canvas.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    }

    // The colour depends on the column alone, so a test can tell left from right and detect
    // mirroring. PNG is lossless, which lets the tests compare painted icon colours exactly.
    QString write_icon(const QString& name, QSize size, const std::function<QColor(int x)>& column_color) {
        QImage image(size, QImage::Format_ARGB32);
        for (int x = 0; x < size.width(); ++x)
            for (int y = 0; y < size.height(); ++y)
                image.setPixelColor(x, y, column_color(x));
        // A second call with the same name overwrites the first file, which is how a changed icon
        // is simulated.
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    QString write_icon(const QString& name, QSize size, QColor color) {
        return write_icon(name, size, [color](int) { return color; });
    }

    // Extra keys are merged last and win over the defaults, for example flipX set to true. There
    // is no default pos, so a record without one exercises the canvas's own placement in the
    // corner.
    static JsonRef icon(const QString& path, Json extra = Json::object()) {
        Json record = {{"file", path.toStdString()}, {"angle", 0.0}, {"flipX", false}, {"size", 28}};
        record.update(extra);
        return make_ref(record);
    }
    void set_icons(JsonRefList list) { canvas.set_icons(std::make_shared<JsonRefList>(std::move(list))); }

    // Bounding box of the pixels of exactly this colour.
    static QRect extent_of(const QImage& image, QColor color) {
        // A default QRect is null and uniting it with a pixel gives that pixel, so no start value
        // is needed. If the colour does not occur, the result stays null.
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == color)
                    box |= QRect(x, y, 1, 1);
        return box;
    }
    // Compares each channel separately and ignores alpha. The tolerance absorbs antialiasing: with
    // the default 40, a grey of 0xdc (220) matches values from 180 to 255.
    static bool close_to(QColor a, QColor b, int tolerance = 40) {
        return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
               std::abs(a.blue() - b.blue()) <= tolerance;
    }

    QTemporaryDir dir;
    VectorCanvas canvas;
};

TEST_F(CanvasPaintTest, NothingAtAllWithoutBearings) {
    set_icons({icon(write_icon(QStringLiteral("t01_x.png"), {40, 40}, Qt::green))});
    canvas.set_bivio(
        Bivio::of(make_ref(Json{{"pivot", {0, 0}}, {"punta", {30, -30}}, {"th", 2.0}, {"rt", 3}})));
    // A planted rectangle shows whether the paint touches the hit boxes: without bearings it must
    // come back unchanged.
    canvas._icon_rects_widget = {QRect(1, 2, 3, 4)};
    const QImage image = paint();
    EXPECT_EQ(extent_of(image, Qt::black), image.rect()); // no centre circle, no icon
    EXPECT_EQ(canvas._icon_rects_widget, std::vector<QRect>{QRect(1, 2, 3, 4)});

    canvas.set_bearings(std::nullopt, 90.0); // one bearing: IN and centre, no OUT
    const QImage in_only = paint();
    EXPECT_TRUE(close_to(in_only.pixelColor(kCx, 120), QColor(0xdc, 0xdc, 0xdc)));
    // This pixel lies 30 px right of the centre, on the path an OUT to the right would take.
    EXPECT_EQ(in_only.pixelColor(140, 79), QColor(Qt::black));
    EXPECT_EQ(in_only.pixelColor(kCx, 79), QColor(Qt::white)); // centre circle
}

// IN in light grey, OUT in blue, so that either shows on the black background.
TEST_F(CanvasPaintTest, FirstAndLastNotePointUpAndMinus180PointsDown) {
    const QColor blue(0, 0, 255);
    canvas.set_bearings(180.0, 0.0, &road_types()[0], &road_types()[1]);
    QImage image = paint();
    // The 4 px offset avoids the white centre line. That line is 5 px wide and reaches 2.5 px to
    // each side, while the whole 12 px line reaches 6 px.
    EXPECT_EQ(image.pixelColor(kCx - 4, 45), blue);                              // OUT above the centre
    EXPECT_TRUE(close_to(image.pixelColor(kCx, 120), QColor(0xdc, 0xdc, 0xdc))); // IN below
    EXPECT_FALSE(close_to(image.pixelColor(kCx, 120), blue));

    canvas.set_bearings(90.0, 270.0); // -180 becomes +180: straight down over the IN
    image = paint();
    // Both pairs of bearings are 180 degrees apart, but 180/0 draws the OUT upwards and 90/270
    // draws it downwards. So the place above the centre must be empty now.
    EXPECT_EQ(image.pixelColor(kCx - 4, 45), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(kCx - 4, 110), blue);
    EXPECT_TRUE(close_to(image.pixelColor(kCx, 120), QColor(Qt::white))); // its white centre line
}

// Across a horizontal OUT line (diagram y = 0, widget rows 70..89): on black, the blue channel sums
// the whole line's width, the red channel the white centre line's.
TEST_F(CanvasPaintTest, DoubleRoadsHaveAWhiteCentreLine) {
    struct Case {
        int type;
        double width;
        double centre;
    };
    // This type is recoloured because the sums below read light on a black background. The copy
    // stands outside the loop since the canvas is given its address and reads it while painting.
    LineStyle single = road_types()[3];
    single.color = QStringLiteral("blue");
    for (const Case c : {Case{1, 12.0, 5.0}, Case{2, 8.0, 2.5}, Case{3, 3.5, 0.0}}) {
        canvas.set_bearings(0.0, 90.0, nullptr,
                            c.type == 3 ? &single : &road_types()[static_cast<size_t>(c.type)]);
        const QImage image = paint();
        double line = 0.0;
        double centre = 0.0;
        for (int y = 60; y < 100; ++y) {
            const QColor px = image.pixelColor(140, y);
            // A blue or white pixel adds 1 and an edge pixel its covered share. Type 1 is 12 px
            // wide around 79.5 and spans 73.5 to 85.5: rows 74 to 84 add 11, rows 73 and 85 half
            // each, 12 in total.
            line += std::max(px.blue(), px.red()) / 255.0;
            // Red is present in white but not in blue, so this adds up the centre line. For type 2
            // it spans 78.25 to 80.75, which gives 0.75 + 1 + 0.75 = 2.5.
            centre += px.red() / 255.0;
        }
        EXPECT_NEAR(line, c.width, 0.35) << "type " << c.type;
        EXPECT_NEAR(centre, c.centre, 0.35) << "type " << c.type;
        if (c.type == 1) {
            // Rows 75 and 84 lie inside the 12 px line but outside its white centre, which covers
            // rows 77 to 81.
            EXPECT_EQ(image.pixelColor(140, 75), QColor(0, 0, 255));
            EXPECT_EQ(image.pixelColor(140, 79), QColor(Qt::white));
            EXPECT_EQ(image.pixelColor(140, 84), QColor(0, 0, 255));
        }
    }
}

TEST_F(CanvasPaintTest, OffRoadLineIsDashedAndHasAFilledArrowhead) {
    // Classifies 40 pixels along the OUT as lit or dark and returns both counts. The walk starts 8
    // px from the centre, to stay off the centre circle, and ends before the arrowhead pixel at 53
    // px.
    const auto gaps_along_out = [this](const LineStyle& style) {
        canvas.set_bearings(0.0, 90.0, nullptr, &style);
        const QImage image = paint();
        int lit = 0;
        int dark = 0;
        for (int x = kCx + 8; x < kCx + 48; ++x)
            (image.pixelColor(x, 79).red() > 128 || image.pixelColor(x, 79).blue() > 128 ? lit : dark)++;
        EXPECT_TRUE(
            close_to(image.pixelColor(kCx + 53, 79), style.type == 4 ? QColor(255, 0, 0) : QColor(0, 0, 255)))
            << "arrowhead fill";
        return std::pair{lit, dark};
    };
    const auto [lit, dark] = gaps_along_out(road_types()[4]);
    EXPECT_GT(lit, 10);
    EXPECT_GT(dark, 5);
    LineStyle solid = road_types()[4];
    // Any type other than 4 makes the lambda expect a blue arrowhead, which matches the colour set
    // next. With dashing off, each of the 40 pixels must be lit.
    solid.type = 9;
    solid.color = QStringLiteral("blue");
    solid.dashed = false;
    EXPECT_EQ(gaps_along_out(solid).second, 0);
}

TEST_F(CanvasPaintTest, OutSelectionMarkCrossesTheMidpoint) {
    canvas.set_bearings(180.0, 0.0);
    // The same pixel is checked before and after selecting, so the red can come from the mark
    // alone. It lies 4 px beside the axis of the upward OUT and about 29 px from the centre.
    EXPECT_FALSE(close_to(paint().pixelColor(kCx + 4, 50), QColor(0xe5, 0x39, 0x35)));
    canvas.set_selected(true);
    EXPECT_TRUE(close_to(paint().pixelColor(kCx + 4, 50), QColor(0xe5, 0x39, 0x35)));
}

// A branch straight up from the centre, 50 px long, with the OUT pointing right.
TEST_F(CanvasPaintTest, BranchCentreLineAndEndBarsFollowTheirOwnRules) {
    struct Case {
        Json extra;
        double centre;  // white centre line width
        bool long_bars; // end bars reach 12.5 px instead of 9.5 px
    };
    const Case cases[] = {
        {{{"th", 12.0}}, 5.0, false}, // width-inferred highway: centre line, short bars
        {{{"th", 12.0}, {"rt", 1}}, 5.0, true}, {{{"th", 8.0}, {"rt", 2}}, 2.5, true},
        {{{"th", 2.0}, {"rt", 3}}, 0.0, false}, // a new branch
        {{{"th", 3.5}, {"rt", 4}}, 0.0, false},
    };
    // With the OUT to the right and the IN below, nothing else crosses the rows above the centre
    // where the branch is measured.
    canvas.set_bearings(0.0, 90.0);
    for (const auto& c : cases) {
        // The base record has neither th nor rt; each case adds them. The first case leaves rt
        // out, which shows that a width of 12 is enough for the centre line but not for the long
        // bars.
        Json record = {{"pivot", {0.0, 0.0}}, {"punta", {0.0, -50.0}}};
        record.update(c.extra);
        canvas.set_bivio(Bivio::of(make_ref(record)));
        const QImage image = paint();
        const double th = record["th"].get<double>();
        const double grey = 0x9e;
        double width = 0.0;
        double centre = 0.0;
        for (int x = kCx - 15; x < kCx + 15; ++x) {
            // Row 54 has its middle at 54.5, exactly 25 px above the centre, so it cuts the 50 px
            // branch halfway.
            const double v = image.pixelColor(x, 54).green();
            // Capping at the grey level makes grey and white both count as one full pixel. A
            // half-covered edge with green 79 adds 79 / 158 = 0.5.
            width += std::min(v, grey) / grey;
            // Counts just the part brighter than the branch grey: 158 gives 0, 255 gives 1, and
            // darker edge pixels are clamped to 0.
            centre += std::clamp((v - grey) / (255.0 - grey), 0.0, 1.0);
            EXPECT_NEAR(image.pixelColor(x, 54).red(), v, 2) << "branches are grey"; // even off-road ones
        }
        EXPECT_NEAR(width, th, 0.4) << record.dump();
        EXPECT_NEAR(centre, c.centre, 0.4) << record.dump();
        // The bar 8 px back from the tip (widget row 37): 8 px or 11 px half length plus the cap.
        EXPECT_TRUE(close_to(image.pixelColor(kCx + 8, 37), QColor(0x9e, 0x9e, 0x9e), 12)) << record.dump();
        // The pixel at offset 10 covers 10 to 11 px from the axis, beyond a 9.5 px bar and within
        // a 12.5 px one.
        EXPECT_EQ(image.pixelColor(kCx + 10, 37) != Qt::black, c.long_bars) << record.dump();
    }
}

TEST_F(CanvasPaintTest, SelectedCurrentJunctionShowsItsHandles) {
    const JsonRef branch =
        make_ref(Json{{"pivot", {-40.0, 20.0}}, {"punta", {-40.0, -40.0}}, {"th", 2.0}, {"rt", 3}});
    const JsonRef point =
        make_ref(Json{{"pivot", {40.0, 40.0}}, {"punta", {40.0, 40.0}}, {"th", 2.0}, {"rt", 3}});
    canvas.set_bearings(0.0, 90.0);
    // Both records go into one list, so the test can switch the current junction by pointing at
    // either of them.
    canvas.set_bivio(Bivio::of(std::make_shared<JsonRefList>(JsonRefList{branch, point})));
    // Samples 5 px to the right of a handle's centre, where its coloured ring runs. For the pivot
    // (-40, 20) that is widget pixel (75, 99).
    const auto ring = [this](const QImage& image, double x, double y) {
        return image.pixelColor(kCx + static_cast<int>(x) + 5, static_cast<int>(79.5 + y));
    };
    // Handle: the branch is 60 px long, so it sits 28 px back from the tip.
    const QImage plain = paint();
    EXPECT_FALSE(close_to(ring(plain, -40, 20), QColor(0x19, 0x76, 0xD2)));

    // The current junction is set directly, without replacing the list. The highlight needs both
    // this record and the selected flag.
    canvas.bivio = branch;
    canvas.set_bivio_selected(true);
    const QImage selected = paint();
    EXPECT_TRUE(close_to(ring(selected, -40, 20), QColor(0x19, 0x76, 0xD2)));
    EXPECT_TRUE(close_to(ring(selected, -40, -40), QColor(0xB7, 0x1C, 0x1C)));
    // The tip is at y = -40, and 28 px back towards the pivot gives y = -12.
    EXPECT_TRUE(close_to(ring(selected, -40, -12), QColor(0x21, 0x21, 0x21)));
    EXPECT_EQ(selected.pixelColor(kCx - 40, static_cast<int>(79.5 - 12)), QColor(0xFA, 0xFA, 0xFA));

    // The selected flag stays on while the current record changes. The first branch must therefore
    // lose its handles, and the zero-length record must not gain any.
    canvas.bivio = point; // zero length: no end bars and no highlight
    const QImage zero = paint();
    EXPECT_EQ(ring(zero, 40, 40), QColor(Qt::black));
    EXPECT_FALSE(close_to(ring(zero, -40, 20), QColor(0x19, 0x76, 0xD2)));
}

TEST_F(CanvasPaintTest, IconSizesByNameAndDefaultAnchor) {
    // Without bearings the paint would skip the icons and leave no boxes to compare.
    canvas.set_bearings(180.0, 0.0);
    // Anchors on whole pixels: widget = (110 + x, 79.5 + y).
    set_icons(
        {icon(write_icon(QStringLiteral("t01_x.png"), {40, 40}, Qt::green)),
         icon(write_icon(QStringLiteral("P06_ferrovia.png"), {40, 40}, Qt::magenta), {{"pos", {-100, 10.5}}}),
         icon(write_icon(QStringLiteral("s12_sign.png"), {40, 41}, Qt::cyan), {{"pos", {30, -70.5}}}),
         icon(dir.filePath(QStringLiteral("missing.png"))),
         icon(write_icon(QStringLiteral("t02_wide.png"), {40, 20}, Qt::yellow), {{"pos", {30, 10.5}}})});
    // The records all carry size 28, yet the P06 and s12 files come out at 17 and 34, so the file
    // name decides there. The shorter side gets the target size and the aspect ratio is kept: 40 x
    // 20 becomes 56 x 28, and 40 x 41 becomes 34 x 35, as 34.85 is rounded.
    const QImage image = paint();
    EXPECT_EQ(extent_of(image, Qt::green), QRect(8, 8, 28, 28)); // no pos: 8 px in from the corner
    EXPECT_EQ(extent_of(image, Qt::magenta), QRect(10, 90, 17, 17));
    EXPECT_EQ(extent_of(image, Qt::cyan), QRect(140, 9, 34, 35));
    EXPECT_EQ(extent_of(image, Qt::yellow), QRect(140, 90, 56, 28));
    // Boxes are matched to icons by index, so the missing file keeps a null rectangle in slot 3
    // and the yellow icon stays at 4.
    EXPECT_EQ(canvas._icon_rects_widget,
              (std::vector<QRect>{QRect(8, 8, 28, 28), QRect(10, 90, 17, 17), QRect(140, 9, 34, 35), QRect(),
                                  QRect(140, 90, 56, 28)}));
    EXPECT_EQ(canvas._icon_rot_rects_widget, std::vector<QRect>(5)); // nothing selected
}

TEST_F(CanvasPaintTest, MirroredSelectedIconHasItsHandleOnTheAnchor) {
    const QString path = write_icon(QStringLiteral("t01_half.png"), {40, 40},
                                    [](int x) { return x < 20 ? QColor(Qt::red) : QColor(Qt::green); });
    canvas.set_bearings(180.0, 0.0);
    set_icons({icon(path, {{"pos", {40, -60.5}}, {"flipX", true}})}); // widget anchor (150, 19)
    canvas.icon_selected_idx = 0;
    const QImage image = paint();
    EXPECT_EQ(image.pixelColor(155, 35), QColor(Qt::green)); // mirrored inside the same box
    EXPECT_EQ(image.pixelColor(172, 35), QColor(Qt::red));
    EXPECT_EQ(canvas._icon_rects_widget, std::vector<QRect>{QRect(150, 19, 28, 28)});
    // The 10 px handle box is centred on (150, 19). Unmirrored, it sits on the opposite top corner
    // instead, at 150 + 28 = 178.
    EXPECT_EQ(canvas._icon_rot_rects_widget, std::vector<QRect>{QRect(145, 14, 10, 10)});
    EXPECT_EQ(image.pixelColor(150, 19), QColor(0xB7, 0x1C, 0x1C)); // handle on the anchor
    // Two points of the frame are tried because one of them may fall into a gap between dashes.
    EXPECT_TRUE(close_to(image.pixelColor(164, 19), QColor(0xFF, 0x98, 0x00), 60) ||
                close_to(image.pixelColor(166, 19), QColor(0xFF, 0x98, 0x00), 60)); // dashed frame
    EXPECT_NE(image.pixelColor(178, 19), QColor(0xB7, 0x1C, 0x1C));

    (*canvas.icons)[0]->at("flipX") = false;
    // The shared icon record was edited in place, and the next paint must pick that up without a
    // new set_icons call.
    const QImage plain = paint();
    EXPECT_EQ(plain.pixelColor(155, 35), QColor(Qt::red));
    EXPECT_EQ(canvas._icon_rot_rects_widget, std::vector<QRect>{QRect(173, 14, 10, 10)});
    EXPECT_EQ(plain.pixelColor(177, 19), QColor(0xB7, 0x1C, 0x1C));
}

TEST_F(CanvasPaintTest, ChangedOrRemovedIconShowsAtTheNextRepaint) {
    // The test keeps its own reference to the cache in order to read the counter of file reads.
    auto cache = std::make_shared<IconImageCache>();
    canvas.set_icon_cache(cache);
    canvas.set_bearings(180.0, 0.0);
    const QString path = write_icon(QStringLiteral("t01_x.png"), {40, 40}, Qt::green);
    set_icons({icon(path)});
    // An icon without pos covers widget pixels 8 to 35 in both directions, so (20, 20) lies inside
    // it.
    EXPECT_EQ(paint().pixelColor(20, 20), QColor(Qt::green));
    EXPECT_EQ(paint().pixelColor(20, 20), QColor(Qt::green));
    EXPECT_EQ(cache->file_reads(), 1); // scrolling repaints do not read the file again

    // Puts a few milliseconds between the two writes of the same path, so that their modification
    // times can differ.
    QThread::msleep(5);
    write_icon(QStringLiteral("t01_x.png"), {40, 40}, Qt::blue);
    EXPECT_EQ(paint().pixelColor(20, 20), QColor(Qt::blue));

    ASSERT_TRUE(QFile::remove(path));
    // With the file gone the black background must show, not the image that was read before.
    EXPECT_EQ(paint().pixelColor(20, 20), QColor(Qt::black));
    EXPECT_TRUE(canvas._icon_rects_widget.empty()); // a missing icon cannot be hit
}

} // namespace
} // namespace marvane
