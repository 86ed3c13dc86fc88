/*
 * Checks the icon pictures that lie in the Icons folder under the program directory, using the
 * real files and no fixtures. One test goes through the program's own tab listing, prefix by
 * prefix, and decodes each listed picture to check its size, ink and uniqueness. The others look
 * files up by fixed name or compare the folder with its licence list. The pixel helpers work on
 * decoded images and keep no state, so the tests can run in any order.
 */
#include "app/i18n.h"
#include "palette/icon_listing.h"
#include "support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace marvane {
namespace {

QString shipped_folder() {
    return QDir(test::program_dir()).filePath(QStringLiteral("Icons"));
}

// Only the shipped folder is handed to the listing, so icons from another folder cannot make up
// the numbers.
std::vector<IconFile> shipped(const QString& prefix) {
    return tab_icon_files(prefix, list_icon_folders({shipped_folder()}));
}

// Share of the image's pixels that are drawn (mostly opaque).
double ink_share(const QImage& image) {
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            drawn += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
    // A null image would divide 0.0 by zero, so the caller asserts that the image loaded first.
    return double(drawn) / (image.width() * image.height());
}

TEST(ShippedIcons, EveryTabHasAFullSetOfDrawnIcons) {
    // Declared outside the tab loop, so a picture repeated under two different tabs is caught too.
    QSet<QByteArray> pictures;
    for (const auto& [prefix, key] : tab_keys()) {
        const auto files = shipped(prefix);
        EXPECT_GE(files.size(), 20u) << prefix.toStdString();
        for (const IconFile& f : files) {
            const QImage image(f.file);
            ASSERT_FALSE(image.isNull()) << f.name.toStdString();
            EXPECT_EQ(image.height(), 96) << f.name.toStdString();
            EXPECT_FALSE(f.label.isEmpty()) << f.name.toStdString();
            // On a 96 x 96 picture (9216 pixels) the limits below mean at least 369 and at most
            // 8755 drawn pixels.
            const double share = ink_share(image);
            EXPECT_GT(share, 0.04) << f.name.toStdString(); // something to see at 35 px
            EXPECT_LT(share, 0.95) << f.name.toStdString();
            // QByteArray copies the bytes, so the set may outlive the image.
            const QByteArray pixels(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
            EXPECT_FALSE(pictures.contains(pixels)) << f.name.toStdString() << " looks like another icon";
            pictures.insert(pixels);
        }
    }
}

TEST(ShippedIcons, NamesOtherPartsOfTheProgramRelyOn) {
    for (const char* name : {"a01_pericolo_1.png", "a02_pericolo_2.png", "a03_pericolo_3.png", "s01_stop.png",
                             "i01_rifornimento.png", "i02_controllo_passaggio.png",
                             "i03_inizio_zona_velocita.png", "i04_fine_zona_velocita.png"})
        EXPECT_TRUE(QFile::exists(QDir(shipped_folder()).filePath(QString::fromLatin1(name)))) << name;
}

// Dark runs across the danger triangle at the height of the exclamation marks' bars.
int exclamation_marks(const QImage& image) {
    // A picture 96 pixels high is sampled at row 55, and other heights in proportion.
    const int y = image.height() * 55 / 96;
    int runs = 0;
    bool inside = false;
    for (int x = 0; x < image.width(); ++x) {
        const QRgb c = image.pixel(x, y);
        // The alpha test keeps transparent pixels, whose colour channels may well be 0, from
        // counting as black.
        const bool dark = qAlpha(c) > 200 && qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80;
        // A run is counted where it starts: light, dark, dark, light, dark gives 2.
        runs += dark && !inside ? 1 : 0;
        inside = dark;
    }
    return runs;
}

TEST(ShippedIcons, DangerLevelsShowOneTwoAndThreeMarks) {
    const QDir dir(shipped_folder());
    // A missing file gives a null image of width 0, hence 0 marks and a failure.
    EXPECT_EQ(exclamation_marks(QImage(dir.filePath("a01_pericolo_1.png"))), 1);
    EXPECT_EQ(exclamation_marks(QImage(dir.filePath("a02_pericolo_2.png"))), 2);
    EXPECT_EQ(exclamation_marks(QImage(dir.filePath("a03_pericolo_3.png"))), 3);
}

TEST(ShippedIcons, LicenceListNamesExactlyTheShippedFiles) {
    QFile list(QDir(shipped_folder()).filePath(QStringLiteral("LICENSES.md")));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(list.readAll());
    const QRegularExpression row(QStringLiteral("^\\| (\\S+\\.png) \\| (.+) \\| (.+) \\|$"),
                                 QRegularExpression::MultilineOption);
    QSet<QString> listed;
    for (auto it = row.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        listed.insert(m.captured(1));
        EXPECT_FALSE(m.captured(2).trimmed().isEmpty());
        EXPECT_TRUE(m.captured(3).contains(QRegularExpression(QStringLiteral("MIT|CC0|GPL"))))
            << m.captured(1).toStdString();
    }
    const QStringList files = QDir(shipped_folder()).entryList({QStringLiteral("*.png")}, QDir::Files);
    // Fails both ways: for a picture without a row and for a row without a picture.
    EXPECT_EQ(listed, QSet<QString>(files.begin(), files.end()));
    EXPECT_TRUE(text.contains(QStringLiteral("MIT License"))); // the MIT notice travels with its icons
}

} // namespace
} // namespace marvane
