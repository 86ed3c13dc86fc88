// Map files as the base map in the program's own Chromium: an MBTiles file of image tiles and one of
// vector tiles, made here, open from the Map menu, move the view to them and are drawn (the colour
// under the view's centre is the tiles'); the choice is there again at the next start and goes with
// "Torna alla mappa online".
#include "app/mainwindow.h"
#include "support/map_files.h"
#include "support/page_eval.h"
#include "support/scripted_dialogs.h"
#include "support/test_paths.h"
#include "support/web_tests.h"
#include "support/window_fixture.h"
#include "tiles/corridor.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace marvane {
namespace {

using test::TestWindow;

using test::web_tests_enabled;

// A square of about 110 km on the Po plain, zoom 6 to 8.
constexpr double kWest = 9.5, kSouth = 44.5, kEast = 10.5, kNorth = 45.5;
constexpr int kMinZoom = 6, kMaxZoom = 8;
const QColor kTileColour(200, 40, 160);

// Every tile of the square at each zoom, rows counted from the north.
test::XyzTiles square_xyz_tiles(const QByteArray& data) {
    test::XyzTiles tiles;
    for (int z = kMinZoom; z <= kMaxZoom; ++z)
        for (int x = int(tile_column(kWest, z)); x <= int(tile_column(kEast, z)); ++x)
            for (int y = int(tile_row(kNorth, z)); y <= int(tile_row(kSouth, z)); ++y)
                tiles[{z, x, y}] = data;
    return tiles;
}

// The same with rows counted from the south, as MBTiles keeps them.
test::MbtilesRows square_tiles(const QByteArray& data) {
    test::MbtilesRows rows;
    for (const auto& [key, tile] : square_xyz_tiles(data)) {
        const auto [z, x, y] = key;
        rows[{z, x, (1 << z) - 1 - y}] = tile;
    }
    return rows;
}

std::map<QString, QString> square_metadata(const char* format) {
    return {{QStringLiteral("name"), QStringLiteral("Pianura")},
            {QStringLiteral("format"), QString::fromLatin1(format)},
            {QStringLiteral("bounds"),
             QStringLiteral("%1,%2,%3,%4").arg(kWest).arg(kSouth).arg(kEast).arg(kNorth)},
            {QStringLiteral("minzoom"), QString::number(kMinZoom)},
            {QStringLiteral("maxzoom"), QString::number(kMaxZoom)}};
}

QSettings settings() {
    return QSettings(QStringLiteral("Oskel"), QStringLiteral("Marvane"));
}

class LocalMapWebTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!web_tests_enabled())
            GTEST_SKIP() << "needs a display: run under xvfb-run with MARVANE_WEB_TESTS=1";
        settings().remove(QStringLiteral("map/local_file"));
        raster = dir.filePath(QStringLiteral("pianura.mbtiles"));
        ASSERT_TRUE(
            test::write_mbtiles(raster, square_metadata("png"), square_tiles(test::png_tile(kTileColour))));
        vector = dir.filePath(QStringLiteral("acqua.mbtiles"));
        ASSERT_TRUE(test::write_mbtiles(vector, square_metadata("pbf"),
                                        square_tiles(test::gzip(test::covering_vector_tile("water") +
                                                                test::place_vector_tile("Pianura")))));
        start_program();
    }
    void TearDown() override {
        window.reset();
        settings().remove(QStringLiteral("map/local_file"));
    }

    void start_program() {
        window.reset();
        script = std::make_shared<test::DialogScript>();
        WindowOptions options;
        options.program_dir = test::program_dir();
        options.dialogs = std::make_unique<test::ScriptedDialogs>(script);
        // No online source: nothing but the file (and the world map under it) can be drawn.
        options.tile_sources = {{QStringLiteral("none"), QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}")}};
        window = std::make_unique<MainWindow>(std::move(options));
        window->_sel_watch->stop();
        window->show();
        ASSERT_TRUE(TestWindow::wait_until(
            [&] {
                return eval(QStringLiteral(
                                "!!(window.map && !window.map.unavailable && window.map.getSource &&"
                                " window.map.getSource('selected-point'))"))
                    .toBool();
            },
            30000));
    }

    QVariant eval(const QString& js) { return test::eval_in_page(*window, js); }

    // Opens the file through the menu command and waits for the page to have drawn its first screen.
    bool open_through_menu(const QString& path) {
        script->files.push_back(path);
        window->apri_mappa_locale();
        return TestWindow::wait_until(
            [&] { return eval(QStringLiteral("window.localMapLoaded()")).toInt() > 0; }, 20000);
    }

    // The colour the map draws at the centre of its canvas, read in a frame of its own.
    QColor centre_colour() {
        eval(QStringLiteral(
            "window.centrePixel = null; map.once('render', function () {"
            " var gl = map.painter.context.gl; var c = map.getCanvas(); var px = new Uint8Array(4);"
            " gl.readPixels(Math.floor(c.width / 2), Math.floor(c.height / 2), 1, 1, gl.RGBA,"
            " gl.UNSIGNED_BYTE, px); window.centrePixel = Array.from(px); }); map.triggerRepaint(); true"));
        QVariantList rgb;
        TestWindow::wait_until(
            [&] {
                rgb = eval(QStringLiteral("window.centrePixel")).toList();
                return rgb.size() == 4;
            },
            5000);
        return rgb.size() == 4 ? QColor(rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt()) : QColor();
    }

    static bool near(const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8 &&
               std::abs(a.blue() - b.blue()) <= 8;
    }

    QTemporaryDir dir;
    QString raster, vector;
    std::shared_ptr<test::DialogScript> script;
    std::unique_ptr<MainWindow> window;
};

TEST_F(LocalMapWebTest, AnImageMbtilesFileIsTheBaseMapAndIsThereAgainAtTheNextStart) {
    const QString notice_hidden = QStringLiteral("document.getElementById('offline-notice').hidden");
    ASSERT_TRUE(TestWindow::wait_until([&] { return !eval(notice_hidden).toBool(); }, 20000))
        << "no online tiles: the offline notice shows";
    ASSERT_TRUE(open_through_menu(raster));
    EXPECT_TRUE(eval(notice_hidden).toBool()) << "the file is the map now: no offline notice";
    const QVariantList centre = eval(QStringLiteral("[map.getCenter().lng, map.getCenter().lat]")).toList();
    ASSERT_EQ(centre.size(), 2);
    EXPECT_NEAR(centre[0].toDouble(), 10.0, 0.05) << "the view moved to the file";
    EXPECT_NEAR(centre[1].toDouble(), 45.0, 0.05);
    QColor drawn = centre_colour();
    EXPECT_TRUE(near(drawn, kTileColour)) << drawn.name().toStdString();

    start_program();
    ASSERT_TRUE(TestWindow::wait_until(
        [&] { return eval(QStringLiteral("window.localMapLoaded()")).toInt() > 0; }, 20000))
        << "the remembered file opened again";
    drawn = centre_colour();
    EXPECT_TRUE(near(drawn, kTileColour)) << drawn.name().toStdString();

    window->mappa_online();
    EXPECT_FALSE(eval(QStringLiteral("!!map.getSource('local-map')")).toBool());
    drawn = centre_colour();
    EXPECT_FALSE(near(drawn, kTileColour)) << "the file's tiles are gone";
    EXPECT_FALSE(settings().contains(QStringLiteral("map/local_file")));
}

TEST_F(LocalMapWebTest, AVectorMbtilesFileIsDrawnWithTheBundledStyleAndItsPlaceNames) {
    ASSERT_TRUE(open_through_menu(vector));
    // The water of the style, which the file's one polygon covers the view with.
    const QColor water(eval(QStringLiteral("MarvaneLocalStyle.colours.water")).toString());
    ASSERT_TRUE(water.isValid());
    const QColor drawn = centre_colour();
    EXPECT_TRUE(near(drawn, water)) << drawn.name().toStdString() << " where the water is "
                                    << water.name().toStdString();
    // Place names are drawn without font files: as images the page makes.
    EXPECT_TRUE(TestWindow::wait_until(
        [&] {
            return eval(QStringLiteral("map.queryRenderedFeatures({layers: ['local-omt-place']}).length"))
                       .toInt() > 0;
        },
        5000))
        << "no place name drawn";
}

// The page reads the archive itself, in byte ranges the window serves from the file.
TEST_F(LocalMapWebTest, APmtilesArchiveIsTheBaseMap) {
    const QColor colour(30, 200, 90);
    const QString path = dir.filePath(QStringLiteral("colline.pmtiles"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(test::pmtiles_archive(2, kMinZoom, kMaxZoom, kWest, kSouth, kEast, kNorth,
                                     square_xyz_tiles(test::png_tile(colour))));
    file.close();
    ASSERT_TRUE(open_through_menu(path));
    const QColor drawn = centre_colour();
    EXPECT_TRUE(near(drawn, colour)) << drawn.name().toStdString();
}

} // namespace
} // namespace marvane
