#include "canvas/diagram_geometry.h"
#include "canvas/icon_geometry.h"
#include "canvas/junction_geometry.h"
#include "canvas/vector_canvas.h"

#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>

namespace marvane {
namespace {

// Diagram (0, 0) is widget (110, 79.5) on a row's 220 x 159 canvas.
const QPointF kCentre(110, 79.5);

// Counts the keys that reach it, to see whether the canvas lets a key through.
class KeyCatcher final : public QWidget {
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys += event->key() == Qt::Key_Shift ? 0 : 1; }
};

class CanvasInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent.resize(240, 180);
        canvas = new VectorCanvas(&parent);
        canvas->resize(220, 159);
        canvas->set_bearings(0.0, 0.0);
        canvas->on_clicked = [this] { calls.push_back("clicked"); };
        canvas->on_blank_clicked = [this] { calls.push_back("blank"); };
        canvas->on_bivio_clicked = [this] { calls.push_back("bivio"); };
        canvas->on_icon_clicked = [this] { calls.push_back("icon"); };
        canvas->on_icon_changed = [this](const SharedList& list) {
            calls.push_back("icons changed");
            EXPECT_EQ(list, canvas->icons);
        };
        canvas->on_bivio_changed = [this](const JsonRef& record) {
            calls.push_back("bivio changed");
            reported = record;
        };
        parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
        QImage square(40, 40, QImage::Format_ARGB32);
        square.fill(Qt::darkGreen);
        icon_path = dir.filePath(QStringLiteral("t01_square.png"));
        ASSERT_TRUE(square.save(icon_path, "PNG"));
    }

    // Paints once, as the screen would, so that the icon hit rectangles describe the picture.
    void paint() {
        QImage image(canvas->size(), QImage::Format_ARGB32);
        canvas->render(&image);
    }
    JsonRef add_icon(Json extra = Json::object()) {
        Json record = {{"file", icon_path.toStdString()}, {"angle", 0.0}, {"flipX", false}, {"size", 28}};
        record.update(extra);
        const JsonRef ref = make_ref(record);
        canvas->icons->push_back(ref);
        paint();
        return ref;
    }
    JsonRef set_branch(QPointF pivot, QPointF tip) {
        const JsonRef b = make_ref(
            Json{{"pivot", {pivot.x(), pivot.y()}}, {"punta", {tip.x(), tip.y()}}, {"th", 2.0}, {"rt", 3}});
        canvas->set_bivio(Bivio::of(std::make_shared<JsonRefList>(JsonRefList{b})));
        return b;
    }
    static QPoint at(QPointF diagram) { return (kCentre + diagram).toPoint(); }
    void press(QPoint p) { QTest::mousePress(canvas, Qt::LeftButton, {}, p); }
    void move(QPoint p) { QTest::mouseMove(canvas, p); }
    void release(QPoint p) { QTest::mouseRelease(canvas, Qt::LeftButton, {}, p); }

    KeyCatcher parent;
    VectorCanvas* canvas = nullptr;
    QTemporaryDir dir;
    QString icon_path;
    std::vector<std::string> calls;
    JsonRef reported;
};

TEST_F(CanvasInputTest, TurningAnIconAcrossTheLeftDirectionAdds360WithoutAJump) {
    const JsonRef icon = add_icon({{"pos", {0.0, 0.0}}}); // its pivot is the centre
    canvas->icon_selected_idx = 0;
    paint();
    const auto about_centre = [](QPointF p) {
        return std::atan2(p.y() - kCentre.y(), p.x() - kCentre.x()) * 180 / M_PI;
    };
    // The image's top-right corner, where its rotation handle is drawn.
    const auto handle_point = [&] {
        const IconPlacement placed = icon_placement(*icon, QSize(28, 28), QSizeF(220, 159));
        return icon_transform(placed).map(placed.local_handle()) + kCentre;
    };
    ASSERT_EQ(handle_point(), QPointF(138, 79.5));
    const QRect handle = canvas->_icon_rot_rects_widget.at(0);
    ASSERT_TRUE(handle.contains(QPoint(137, 78)));
    press(QPoint(137, 78));
    EXPECT_TRUE(canvas->_icon_rotating);
    move(QPoint(110, 50)); // straight up
    move(QPoint(80, 79));  // just above straight left
    const double before = (*icon)["angle"].get<double>();
    move(QPoint(80, 81)); // just below it
    const double after = (*icon)["angle"].get<double>();
    release(QPoint(80, 81));
    EXPECT_NEAR(normalize_delta(after - before), -3.8, 0.5); // what the eye sees: a small step
    EXPECT_NEAR(after - before, 360.0 - 3.8, 0.5);           // what is stored: no wrap
    EXPECT_FALSE(canvas->_icon_rotating);
    EXPECT_FALSE(canvas->hasMouseTracking());
    EXPECT_EQ(calls, std::vector<std::string>{"icons changed"});
    // The handle turned with the mouse: it keeps the angle it had to the press point.
    const double grab = about_centre(QPointF(138, 79.5)) - about_centre(QPointF(137, 78));
    EXPECT_NEAR(normalize_delta(about_centre(handle_point()) - about_centre(QPointF(80, 81)) - grab), 0.0,
                1e-6);
}

TEST_F(CanvasInputTest, TheWheelOverTheSelectedIconResizesItAndReports) {
    const JsonRef icon = add_icon({{"pos", {-20.0, -20.0}}});
    press(at({-10, -10}));
    release(at({-10, -10}));
    calls.clear();
    QWheelEvent up(QPointF(at({-10, -10})), canvas->mapToGlobal(QPointF(at({-10, -10}))), {}, {0, 240},
                   Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(canvas, &up);
    EXPECT_TRUE(up.isAccepted());
    EXPECT_DOUBLE_EQ((*icon)["scale"].get<double>(), 1.2);
    EXPECT_EQ(calls, std::vector<std::string>{"icons changed"});
    paint();
    EXPECT_EQ(canvas->_icon_rects_widget.at(0).size(), QSize(34, 34)); // 28 px at 120 %

    // Without a selected icon the wheel is the column's: the event goes on.
    canvas->icon_selected_idx.reset();
    QWheelEvent down(QPointF(at({-10, -10})), canvas->mapToGlobal(QPointF(at({-10, -10}))), {}, {0, -120},
                     Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(canvas, &down);
    EXPECT_FALSE(down.isAccepted());
    EXPECT_DOUBLE_EQ((*icon)["scale"].get<double>(), 1.2);
}

// The corner handle resizes the selected icon about its anchor: the grabbed corner follows the
// mouse, the scale stays within 50-300 %, and the whole drag is one change, reported at the release.
TEST_F(CanvasInputTest, DraggingTheCornerHandleResizesTheIconAboutItsAnchor) {
    const JsonRef icon = add_icon({{"pos", {-20.0, -20.0}}}); // anchor at widget (90, 59.5), 28 px
    press(at({-10, -10}));
    release(at({-10, -10}));
    paint();
    calls.clear();
    const QRect before = canvas->_icon_rects_widget.at(0);
    const QRect handle = canvas->_icon_resize_rects_widget.at(0);
    ASSERT_TRUE(handle.contains(QPoint(118, 87))) << "over the corner across from the anchor";
    EXPECT_TRUE(canvas->_icon_rot_rects_widget.at(0).isValid()) << "the rotation handle stays";

    press(QPoint(118, 87));
    move(QPoint(132, 101)); // half as far again from the anchor
    EXPECT_DOUBLE_EQ((*icon)["scale"].get<double>(), 1.5);
    paint();
    EXPECT_EQ(canvas->_icon_rects_widget.at(0).topLeft(), before.topLeft());
    EXPECT_EQ(canvas->_icon_rects_widget.at(0).size(), QSize(42, 42));
    EXPECT_TRUE(calls.empty()) << "nothing reported while the drag goes on";
    move(QPoint(400, 400));
    EXPECT_DOUBLE_EQ((*icon)["scale"].get<double>(), 3.0);
    move(QPoint(91, 60)); // onto the anchor
    EXPECT_DOUBLE_EQ((*icon)["scale"].get<double>(), 0.5);
    release(QPoint(91, 60));
    EXPECT_EQ(calls, std::vector<std::string>{"icons changed"});
    EXPECT_FALSE(canvas->hasMouseTracking());
    EXPECT_EQ(canvas->icon_selected_idx, 0);

    // A press and release on the handle without a move changes nothing and reports nothing.
    paint();
    calls.clear();
    const QPoint small_corner = canvas->_icon_resize_rects_widget.at(0).center();
    press(small_corner);
    release(small_corner);
    EXPECT_TRUE(calls.empty());
    EXPECT_DOUBLE_EQ((*icon)["scale"].get<double>(), 0.5);
}

// A turned icon's handle sits on its turned corner and grows the icon outwards from there; the
// cursor shows the resize over the handle only.
TEST_F(CanvasInputTest, TheCornerHandleTurnsWithTheIconAndShowsTheResizeCursor) {
    const JsonRef icon = add_icon({{"pos", {0.0, 0.0}}, {"angle", 90.0}});
    canvas->icon_selected_idx = 0;
    paint();
    const IconPlacement placed = icon_placement(*icon, QSize(28, 28), QSizeF(220, 159));
    const QPointF corner = icon_transform(placed).map(placed.local_resize_handle()) + kCentre;
    EXPECT_EQ(corner, QPointF(82, 107.5)); // turned a quarter clockwise about the centre
    const QRect handle = canvas->_icon_resize_rects_widget.at(0);
    ASSERT_TRUE(handle.contains(corner.toPoint()));

    QTest::mouseMove(canvas, handle.center());
    EXPECT_EQ(canvas->cursor().shape(), Qt::SizeFDiagCursor);
    QTest::mouseMove(canvas, QPoint(200, 20));
    EXPECT_EQ(canvas->cursor().shape(), Qt::PointingHandCursor);

    press(QPoint(82, 107));
    move(QPoint(54, 135)); // twice as far from the anchor along the turned diagonal
    release(QPoint(54, 135));
    EXPECT_NEAR((*icon)["scale"].get<double>(), 2.0, 0.02);
    EXPECT_EQ(calls, std::vector<std::string>{"icons changed"});
}

TEST_F(CanvasInputTest, MovingAnIconKeepsTheGrabPointUnderTheMouse) {
    const JsonRef icon = add_icon(); // no pos: drawn 8 px in from the top-left corner
    const QRect first = canvas->_icon_rects_widget.at(0);
    EXPECT_EQ(first.topLeft(), QPoint(8, 8));
    press(QPoint(20, 21));
    EXPECT_EQ(canvas->icon_selected_idx, 0);
    EXPECT_EQ((*icon)["pos"], Json::array({8 - 110.0, 8 - 79.5})); // stays where it was drawn
    move(QPoint(60, 50));
    move(QPoint(150, 120));
    release(QPoint(150, 120));
    paint();
    EXPECT_EQ(canvas->_icon_rects_widget.at(0).topLeft(), QPoint(150 - 12, 120 - 13));
    EXPECT_EQ(calls, (std::vector<std::string>{"icon", "icons changed"}));
    // Mouse tracking stays on after an icon move; moving without a button changes nothing.
    EXPECT_TRUE(canvas->hasMouseTracking());
    const Json kept = *icon;
    move(QPoint(10, 10));
    EXPECT_EQ(*icon, kept);
}

TEST_F(CanvasInputTest, TurningABranchByItsTipKeepsItsLengthAndPivot) {
    const JsonRef b = set_branch({10, 10}, {10, -40});
    press(at({10, -40}));
    EXPECT_EQ(canvas->_drag_mode, QStringLiteral("rotate"));
    move(at({60, 12}));
    move(at({-30, 40}));
    release(at({-30, 40}));
    const auto ends = branch_ends(*b);
    ASSERT_TRUE(ends);
    EXPECT_EQ(ends->pivot, QPointF(10, 10));
    EXPECT_NEAR(ends->length(), 50.0, 1e-9);
    const QPointF mouse = QPointF(at({-30, 40})) - kCentre;
    const QPointF towards = (mouse - ends->pivot) / std::hypot(mouse.x() - 10, mouse.y() - 10);
    EXPECT_NEAR(ends->tip.x(), 10 + 50 * towards.x(), 1e-9);
    EXPECT_NEAR(ends->tip.y(), 10 + 50 * towards.y(), 1e-9);
    EXPECT_EQ(calls, (std::vector<std::string>{"bivio", "bivio changed"}));
    EXPECT_EQ(reported, b);
    EXPECT_FALSE(canvas->hasMouseTracking());
}

TEST_F(CanvasInputTest, MovingABranchByItsHandleShiftsBothEndsAlike) {
    const JsonRef b = set_branch({0, 0}, {0, -50}); // handle 25 px back from the tip
    canvas->bivio_selected = true;                  // shown selected: no pick reported
    press(at({2, -24}));
    EXPECT_EQ(canvas->_drag_mode, QStringLiteral("translate"));
    move(at({12, -14}));
    move(at({32, 6}));
    release(at({32, 6}));
    const QPointF shift = QPointF(at({32, 6}) - at({2, -24}));
    EXPECT_EQ((*b)["pivot"], Json::array({shift.x(), shift.y()}));
    EXPECT_EQ((*b)["punta"], Json::array({shift.x(), -50 + shift.y()}));
    EXPECT_EQ(calls, std::vector<std::string>{"bivio changed"});
}

TEST_F(CanvasInputTest, PressAndReleaseWithoutMovingStillReports) {
    const JsonRef b = set_branch({0, 0}, {40, -40});
    press(at({40, -40}));
    release(at({40, -40}));
    EXPECT_EQ((*b)["punta"], Json::array({40, -40})); // unchanged
    add_icon({{"pos", {-100.0, -70.0}}});
    press(QPoint(20, 20));
    release(QPoint(20, 20));
    EXPECT_EQ(calls, (std::vector<std::string>{"bivio", "bivio changed", "icon", "icons changed"}));
}

TEST_F(CanvasInputTest, CentreSelectsTheOutAfterClearingAndBlankClearsOnly) {
    add_icon();
    canvas->icon_selected_idx = 0;
    set_branch({30, 30}, {60, 60});
    canvas->bivio_selected = true;
    press(kCentre.toPoint());
    release(kCentre.toPoint());
    EXPECT_EQ(calls, (std::vector<std::string>{"blank", "clicked"}));
    EXPECT_FALSE(canvas->icon_selected_idx);
    EXPECT_FALSE(canvas->bivio_selected);
    calls.clear();
    canvas->icon_selected_idx = 0;
    press(at({-60, 60}));
    EXPECT_EQ(calls, std::vector<std::string>{"blank"});
    EXPECT_FALSE(canvas->icon_selected_idx);
}

TEST_F(CanvasInputTest, APickedBranchBecomesTheCurrentJunction) {
    const JsonRef older = make_ref(Json{{"pivot", {0, 0}}, {"punta", {-60, 0}}});
    const JsonRef newer = make_ref(Json{{"pivot", {0, 0}}, {"punta", {60, 0}}});
    canvas->set_bivio(Bivio::of(std::make_shared<JsonRefList>(JsonRefList{older, newer})));
    ASSERT_EQ(canvas->bivio, newer);
    press(at({-45, 5})); // outer half of the older branch, far from the newer one
    release(at({-45, 5}));
    EXPECT_EQ(canvas->bivio, older);
    EXPECT_EQ(calls, std::vector<std::string>{"bivio"}); // a pick starts no drag
}

TEST_F(CanvasInputTest, HMirrorsTheSelectedIconAndIsConsumedEitherWay) {
    const JsonRef icon = add_icon({{"pos", {0.0, 0.0}}});
    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key_H);
    EXPECT_EQ((*icon)["flipX"], false);
    EXPECT_TRUE(calls.empty());
    canvas->icon_selected_idx = 0;
    QTest::keyClick(canvas, Qt::Key_H, Qt::ShiftModifier);
    EXPECT_EQ((*icon)["flipX"], true);
    canvas->icon_selected_idx = 5; // stale after a deletion
    QTest::keyClick(canvas, Qt::Key_H);
    EXPECT_EQ((*icon)["flipX"], true);
    EXPECT_EQ(calls, std::vector<std::string>{"icons changed"});
    EXPECT_EQ(parent.keys, 0);
    QTest::keyClick(canvas, Qt::Key_J); // other keys go on to the parent
    EXPECT_EQ(parent.keys, 1);
}

TEST_F(CanvasInputTest, AFailingReceiverLeavesTheDragValues) {
    const JsonRef b = set_branch({0, 0}, {0, -50});
    canvas->on_bivio_changed = [](const JsonRef&) { throw std::runtime_error("store failed"); };
    press(at({0, -50}));
    move(at({50, 0}));
    EXPECT_NO_THROW(release(at({50, 0})));
    EXPECT_NEAR((*b)["punta"][0].get<double>(), 50.0, 0.01);
    EXPECT_TRUE(canvas->_drag_mode.isEmpty());
}

} // namespace
} // namespace marvane
