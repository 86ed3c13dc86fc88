/*
 * Checks the two ends of adding an icon: the record put on a track point, and the PNG file written
 * to disk. Records are appended to a list shared by handle, so a holder of that list sees later
 * additions.
 */
#include "palette/icon_placement.h"
#include "palette/png_write.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace marvane {
namespace {

TEST(IconPlacement, NewRecordHasTheFileAndNoTurnNoMirror) {
    const JsonRef icon = new_placed_icon(QStringLiteral("/p/Icons/a01_pericolo_1.png"));
    // Comparing the dumped text also fixes the order of the keys and the form of the numbers, with
    // the angle as 0.0 and the size as a whole number.
    EXPECT_EQ(icon->dump(), R"({"file":"/p/Icons/a01_pericolo_1.png","angle":0.0,"size":28,"flipX":false})");
}

TEST(IconPlacement, AppendsToThePointsOwnList) {
    TrackPoint point = TrackPoint::plain(0, 45.0, 9.0);
    const JsonRef first = new_placed_icon(QStringLiteral("a.png"));
    const SharedList made = append_placed_icon(point, first);
    ASSERT_TRUE(point.icone());
    EXPECT_EQ(made, point.icone()); // the very list, not a copy
    // Taken before the second append, this handle shows that the append extends the same list: it
    // holds both records afterwards.
    const SharedList held = point.icone();
    const JsonRef second = new_placed_icon(QStringLiteral("b.png"));
    EXPECT_EQ(append_placed_icon(point, second), held);
    ASSERT_EQ(held->size(), 2u);
    EXPECT_EQ((*held)[0], first);
    EXPECT_EQ((*held)[1], second);
}

TEST(PngWrite, WritesAReadablePngOrSaysWhyNot) {
    QTemporaryDir dir;
    QImage image(26, 35, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QString path = dir.filePath(QStringLiteral("t01_icona.png"));
    // The result is an error text, so an empty one means success and the false expected here is
    // the good case.
    EXPECT_FALSE(write_png(path, image));
    const QImage back(path);
    EXPECT_EQ(back.size(), QSize(26, 35));
    EXPECT_EQ(back.pixelColor(3, 3), QColor(Qt::red));

    // The missing folders are not created; the write fails with a non-empty message.
    const auto missing_folder = write_png(dir.filePath(QStringLiteral("no/such/folder/t02.png")), image);
    ASSERT_TRUE(missing_folder);
    EXPECT_FALSE(missing_folder->isEmpty());
    // A null image is an error as well, and no file is left behind under that name.
    EXPECT_TRUE(write_png(dir.filePath(QStringLiteral("t03.png")), QImage()));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("t03.png"))));
}

} // namespace
} // namespace marvane
