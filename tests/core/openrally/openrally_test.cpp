/*
 * Checks the OpenRally export from its parts up to the whole document: icon names turned into
 * markers, the tulip and notes drawings in both formats, the GPX text itself, and the proposed
 * file path. Small builders make winding tracks, icons and records. Exported bytes are parsed into
 * a plain structure, so most document tests compare what a reader gets rather than raw XML.
 * Drawings are compared by counting dark pixels, which tolerates small rendering differences. The
 * schema test needs xmllint and writes its exports to a temporary folder first.
 */
#include "canvas/icon_image_cache.h"
#include "canvas/note_scene.h"
#include "gpx/gpx_paths.h"
#include "openrally/openrally_document.h"
#include "openrally/openrally_drawings.h"
#include "openrally/openrally_markers.h"
#include "support/test_paths.h"
#include "track/cap.h"
#include "track/geodesy.h"
#include "track/metrics.h"
#include "track/rounding.h"

#include "build_settings.h"
#include "openrally_test_names.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::kRally;

// A winding track of n points with waypoints at the given positions, numbered in order.
TrackDb track_with_notes(int n, const std::vector<int>& waypoints) {
    TrackDb db;
    // The longitude swings through seven steps and starts again, so the track bends and bearings
    // differ along it.
    for (int i = 0; i < n; ++i)
        db.push_back(TrackPoint::plain(i, 45.0 + i * 0.001, 9.0 + (i % 7) * 0.0007));
    // Each position must be below n, since it indexes db directly. Numbering follows once all the
    // waypoints are set.
    for (const int w : waypoints)
        set_placeholder_waypoint(db[static_cast<size_t>(w)]);
    renumber_waypoints(db);
    return db;
}

// The image format follows from the suffix of the name. The file lives only as long as dir, so the
// caller keeps dir alive while the path is in use.
QString make_icon(const QTemporaryDir& dir, const QString& name) {
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path));
    return path;
}

JsonRef icon_record(const QString& file, const QString& name = {}) {
    Json record = Json::object();
    // Empty arguments leave their key out altogether, which lets a test build an icon that has a
    // name but no file.
    if (!file.isEmpty())
        record["file"] = file.toStdString();
    if (!name.isEmpty())
        record["name"] = name.toStdString();
    record["pos"] = Json::array({10.0, 10.0});
    record["angle"] = 0.0;
    return make_ref(record);
}

JsonRef branch_record() {
    return make_ref(Json{{"pivot", {0.0, 0.0}}, {"punta", {-50.0, -30.0}}, {"th", 6.0}, {"rt", 1}});
}

// One wpt of the exported document, as a reader sees it.
struct ReadWpt {
    QString lat, lon, name, desc;
    // Keyed by element name, so a repeated element would overwrite the earlier one and this
    // structure cannot reveal duplicates.
    std::map<QString, QString> rally; // OpenRally element -> text
};

struct ReadDoc {
    QString metadata_name;
    std::map<QString, QString> metadata;
    std::vector<ReadWpt> wpts;
    int trkpts = 0;
    QString error;
};

// Walks the start tags once and files each text under the section entered last. Content order
// matters: a wpt must be open before its name, desc or OpenRally elements arrive, because they go
// to the last entry of wpts.
ReadDoc read_document(const QByteArray& bytes) {
    ReadDoc doc;
    QXmlStreamReader xml(bytes);
    // The last metadata, wpt or trk entered. GPX uses name in all three, and this tells them
    // apart; setting it on trk keeps a track's name from replacing that of the last waypoint.
    QString parent;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        if (name == u"metadata" || name == u"wpt") {
            parent = name;
            if (name == u"wpt")
                doc.wpts.push_back({xml.attributes().value(QStringLiteral("lat")).toString(),
                                    xml.attributes().value(QStringLiteral("lon")).toString(),
                                    {},
                                    {},
                                    {}});
        } else if (name == u"trk") {
            parent = name;
        } else if (name == u"trkpt") {
            ++doc.trkpts;
        } else if (xml.namespaceUri() == kRally) {
            // Without IncludeChildElements a nested element is a reader error, so this also
            // requires the SVG of a tulip to be escaped text and not live markup. Such an error
            // stops the loop and ends up in doc.error.
            const QString text = xml.readElementText().trimmed();
            (parent == u"wpt" ? doc.wpts.back().rally : doc.metadata)[name] = text;
        } else if (name == u"name" && parent == u"metadata") {
            doc.metadata_name = xml.readElementText();
        } else if (name == u"name" && parent == u"wpt") {
            doc.wpts.back().name = xml.readElementText();
        } else if (name == u"desc" && parent == u"wpt") {
            // Unlike the OpenRally values, the description is not trimmed, so tests can check tabs
            // and line ends exactly.
            doc.wpts.back().desc = xml.readElementText();
        }
    }
    if (xml.hasError())
        doc.error = xml.errorString();
    return doc;
}

TEST(OpenRallyMarkers, ShippedIconsStandForReaderMarkers) {
    const struct {
        const char* file;
        std::optional<OpenRallyMarker> marker;
    } cases[] = {
        {"a01_pericolo_1.png", OpenRallyMarker{"danger", "1"}},
        {"A02_Pericolo_2.PNG", OpenRallyMarker{"danger", "2"}},
        {"a03_pericolo_3.png", OpenRallyMarker{"danger", "3"}},
        {"s01_stop.png", OpenRallyMarker{"stop", ""}},
        {"i01_rifornimento.png", OpenRallyMarker{"fuel", ""}},
        {"i02_controllo_passaggio.png", OpenRallyMarker{"checkpoint", ""}},
        {"i03_inizio_zona_velocita.png", OpenRallyMarker{"dz", ""}},
        {"i04_fine_zona_velocita.png", OpenRallyMarker{"fz", ""}},
        {"a01_pericolo_1.jpg", std::nullopt},
        {"t01_curva.png", std::nullopt},
        {"", std::nullopt},
    };
    // The cases fix the matching rules: letter case is ignored, the extension counts (.jpg gives
    // no marker), and an unknown or empty name gives none.
    for (const auto& c : cases)
        EXPECT_EQ(openrally_marker(QString::fromLatin1(c.file)), c.marker) << c.file;
}

// The table names icons of the palette's shipped set (built into the program folder).
TEST(OpenRallyMarkers, EveryMarkerIconIsShipped) {
    const QDir icons(test::program_dir() + QStringLiteral("/Icons"));
    // A build without the icon folder skips the test, so only a folder that exists but lacks a
    // listed icon fails.
    if (!icons.exists())
        GTEST_SKIP() << "the program folder has no icons";
    for (const QString& name : openrally_marker_icons())
        EXPECT_TRUE(icons.exists(name)) << name.toStdString();
}

TEST(OpenRallyMarkers, NoteIconsGiveEachElementOnceByFileThenName) {
    // Covers a path with slashes, a record with only a name, a path with backslashes, an icon that
    // has no marker and a null entry. The last two add nothing, and the result keeps the order of
    // the icons.
    const JsonRefList icons{
        icon_record(QStringLiteral("/home/u/Icons/a02_pericolo_2.png")),
        icon_record({}, QStringLiteral("i01_rifornimento.png")),
        icon_record(QStringLiteral("C:\\Icons\\a03_pericolo_3.png")), // a second danger level: the first wins
        icon_record(QStringLiteral("/x/t05_dune.png")),
        nullptr,
    };
    const std::vector<OpenRallyMarker> expected{{"danger", "2"}, {"fuel", ""}};
    EXPECT_EQ(note_markers(icons), expected);
}

TEST(OpenRallyDrawings, PngAndSvgDecodeAndShowTheDiagram) {
    // Note 8 lies between two others, so its diagram has both an incoming and an outgoing road.
    TrackDb db = track_with_notes(20, {0, 8, 19});
    db[8].note().bivio = Bivio::of(branch_record());
    db[8].set_road_type_in(2);  // asphalt, blue
    db[8].set_road_type_out(3); // track, black
    IconImageCache cache;
    const DiagramScene scene = note_diagram_scene(db, 8);

    const QString png = tulip_drawing(scene, DrawingFormat::png, cache);
    ASSERT_TRUE(png.startsWith(QLatin1String("data:image/png;base64,")));
    QImage decoded;
    // 22 is the length of the prefix "data:image/png;base64,", so mid(22) leaves just the base64
    // data.
    ASSERT_TRUE(decoded.loadFromData(QByteArray::fromBase64(png.mid(22).toLatin1()), "PNG"));
    EXPECT_EQ(decoded.size(), kTulipDrawingSize);

    const QString svg = tulip_drawing(scene, DrawingFormat::svg, cache);
    EXPECT_TRUE(svg.startsWith(QLatin1String("<svg"))) << svg.left(60).toStdString();
    QSvgRenderer renderer(svg.toUtf8());
    ASSERT_TRUE(renderer.isValid());
    QImage rendered(kTulipDrawingSize, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the SVG may not paint all of its area; without the
    // white fill the dark count could be random.
    rendered.fill(Qt::white);
    QPainter painter(&rendered);
    renderer.render(&painter);
    painter.end();
    // Both forms show the same drawing: as many dark road pixels in one as in the other.
    int dark_png = 0, dark_svg = 0;
    // One pair of coordinates serves both images, which relies on the PNG having the size checked
    // above.
    for (int y = 0; y < rendered.height(); ++y)
        for (int x = 0; x < rendered.width(); ++x) {
            dark_png += qGray(decoded.pixel(x, y)) < 128;
            dark_svg += qGray(rendered.pixel(x, y)) < 128;
        }
    // Two blank drawings would agree perfectly, so a minimum of dark pixels is required before the
    // counts are compared.
    EXPECT_GT(dark_png, 300);
    // The tolerance is a third of the PNG count: with 900 dark pixels there, the SVG may have 600
    // to 1200.
    EXPECT_NEAR(dark_svg, dark_png, dark_png / 3);
}

TEST(OpenRallyDrawings, NotesShowTheTextAndEmptyTextDrawsNothing) {
    for (const DrawingFormat format : {DrawingFormat::png, DrawingFormat::svg}) {
        // Decodes either form into an image and counts its pixels darker than mid grey. The white
        // fill serves the SVG branch, which paints over it; loading a PNG replaces the whole
        // image.
        auto dark_pixels = [format](const QString& text) {
            const QString drawing = notes_drawing(text, format);
            QImage image(kNotesDrawingSize, QImage::Format_ARGB32);
            image.fill(Qt::white);
            if (format == DrawingFormat::png) {
                image.loadFromData(QByteArray::fromBase64(drawing.mid(22).toLatin1()), "PNG");
            } else {
                QSvgRenderer renderer(drawing.toUtf8());
                EXPECT_TRUE(renderer.isValid());
                QPainter painter(&image);
                renderer.render(&painter);
            }
            int dark = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    dark += qGray(image.pixel(x, y)) < 128;
            return dark;
        };
        EXPECT_EQ(dark_pixels(QString()), 0);
        // The same count must find ink once there is text, which gives the zero above its meaning.
        EXPECT_GT(dark_pixels(QStringLiteral("Bivio a destra, pista")), 100);
    }
}

TEST(OpenRallyDocument, NotesInOrderWithDistancesCapAndMarkers) {
    QTemporaryDir dir;
    TrackDb db = track_with_notes(30, {0, 10, 29});
    // Only the middle note gets a CAP, so the document can be checked both with and without the
    // element.
    set_cap(db[10], *cap_between(db, 10, 29));
    db[10].note().testo = QStringLiteral("Bivio <dx> & pista");
    db[10].note().icone = std::make_shared<JsonRefList>(
        JsonRefList{icon_record(make_icon(dir, QStringLiteral("a02_pericolo_2.png"))),
                    icon_record(make_icon(dir, QStringLiteral("i01_rifornimento.png")))});
    IconImageCache cache;
    const auto bytes = openrally_document(db, QStringLiteral("Giro del lago"), DrawingFormat::svg, cache);
    ASSERT_TRUE(bytes);
    // Compared as raw bytes because the parsed form would not show the prefix, the attribute order
    // or the creator string.
    EXPECT_TRUE(bytes->startsWith(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx xmlns=\"http://www.topografix.com/"
        "GPX/1/1\" xmlns:openrally=\"http://www.openrally.org/xmlschemas/GpxExtensions/"
        "v1.0.3\" version=\"1.1\" creator=\"Marvane " +
        QByteArray(build::kAppVersion) + "\">"))
        << bytes->left(300).toStdString();

    const ReadDoc doc = read_document(*bytes);
    ASSERT_TRUE(doc.error.isEmpty()) << doc.error.toStdString();
    EXPECT_EQ(doc.metadata_name, QStringLiteral("Giro del lago"));
    EXPECT_EQ(doc.metadata.at(QStringLiteral("units")), QStringLiteral("metric"));
    EXPECT_EQ(doc.metadata.at(QStringLiteral("distance")), QString::number(total_distance_km(db), 'f', 2));
    // The track is exported whole, with all 30 points and not just the three waypoints.
    EXPECT_EQ(doc.trkpts, 30);
    ASSERT_EQ(doc.wpts.size(), 3u);
    const auto metrics = compute_waypoint_metrics(db);
    for (size_t i = 0; i < 3; ++i) {
        const ReadWpt& w = doc.wpts[i];
        EXPECT_EQ(w.name, QString::number(i + 1));
        EXPECT_EQ(w.rally.at(QStringLiteral("distance")), QString::number(metrics[i].km_prog, 'f', 2));
        // metrics[i].idx leads from the note back to its track point; coordinates are compared as
        // text with six decimals.
        EXPECT_EQ(w.lat, QString::number(db[static_cast<size_t>(metrics[i].idx)].lat_trackpoint, 'f', 6));
        EXPECT_TRUE(w.rally.at(QStringLiteral("tulip")).startsWith(QLatin1String("<svg")));
        // The notes element must be there even for the notes that have no text.
        EXPECT_TRUE(w.rally.count(QStringLiteral("notes")));
    }
    EXPECT_FALSE(doc.wpts[0].rally.count(QStringLiteral("cap")));
    // The CAP is written as a whole number with halves going to the even neighbour: 112.5 gives
    // 112 and 113.5 gives 114.
    EXPECT_EQ(doc.wpts[1].rally.at(QStringLiteral("cap")),
              QString::number(static_cast<int>(round_half_even(*cap_hdr_value(db[10])))));
    EXPECT_EQ(doc.wpts[1].rally.at(QStringLiteral("danger")), QStringLiteral("2"));
    // fuel carries no value, so its presence is what counts.
    EXPECT_TRUE(doc.wpts[1].rally.count(QStringLiteral("fuel")));
    EXPECT_FALSE(doc.wpts[0].rally.count(QStringLiteral("danger")));
    // The reader undoes the escaping, so getting the same text back shows that < > and & were
    // escaped properly.
    EXPECT_EQ(doc.wpts[1].desc, QStringLiteral("Bivio <dx> & pista"));
}

// XML 1.0 cannot hold most control characters: they are left out and counted; the file reads.
TEST(OpenRallyDocument, CharactersXmlCannotHoldAreLeftOutAndCounted) {
    TrackDb db = track_with_notes(10, {0, 5});
    // The literal is split after \x01 because a hex escape takes in all the hex digits that
    // follow, and the b would become part of it. To be dropped here: U+0001, U+001F and U+FFFE.
    db[0].note().testo = QStringLiteral("a\x01"
                                        "b\tc\x1f") +
                         QChar(0xFFFE) + QStringLiteral("d\r\ne\rf");
    db[5].note().testo = QStringLiteral("pulito\n");
    IconImageCache cache;
    // Starts at a value no count can have, so the test notices if the export leaves it unset.
    int dropped = -1;
    const auto bytes = openrally_document(db, QStringLiteral("Giro\x07") + QChar(0xFFFF), DrawingFormat::svg,
                                          cache, {}, &dropped);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(dropped, 5) << "three in the text, two in the title (written twice, counted once)";
    const ReadDoc doc = read_document(*bytes);
    ASSERT_TRUE(doc.error.isEmpty()) << doc.error.toStdString();
    EXPECT_EQ(doc.metadata_name, QStringLiteral("Giro"));
    ASSERT_EQ(doc.wpts.size(), 2u);
    // The tab survives, while \r\n and a lone \r both come back as \n and do not count as dropped
    // characters.
    EXPECT_EQ(doc.wpts[0].desc, QStringLiteral("ab\tcd\ne\nf"));
    EXPECT_EQ(doc.wpts[1].desc, QStringLiteral("pulito\n"));

    int none = -1;
    ASSERT_TRUE(openrally_document(db, QStringLiteral("Giro"), DrawingFormat::svg, cache, {}, &none));
    // With a clean title only the three characters of the first note remain. Starting from -1 also
    // shows that the count is set and not added to: adding would give 2.
    EXPECT_EQ(none, 3);
}

TEST(OpenRallyDocument, ProgressCanStopTheExport) {
    const TrackDb db = track_with_notes(30, {0, 5, 10, 29});
    IconImageCache cache;
    std::vector<std::pair<int, int>> told;
    // The callback returns true to go on. After (1, 4) it does, after (2, 4) it refuses, so there
    // is no third call and no document. The total counts the four notes, not the 30 points.
    const auto stopped = openrally_document(db, {}, DrawingFormat::png, cache, [&](int done, int total) {
        told.emplace_back(done, total);
        return done < 2;
    });
    EXPECT_FALSE(stopped);
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, 4}, {2, 4}}));
}

// A roadbook as a rider meets it: CAPs, branches, danger and fuel icons, texts, both drawing forms,
// and a longitude that rounds to 180; every file must pass the OpenRally schema.
TEST(OpenRallyDocument, ValidatesAgainstTheOpenRallySchema) {
    MARVANE_REQUIRE_TESTDATA();
    const QString schema = test::testdata_dir() + QStringLiteral("/openrally/test_wrapper.xsd");
    if (!QFile::exists(schema))
        GTEST_SKIP() << "OpenRally schema not available";
    QTemporaryDir dir;
    std::vector<int> at;
    for (int k = 0; k < 20; ++k)
        at.push_back(k * 10);
    // The waypoints are at 0, 10 and so on up to 190, so 191 points make the last of them the end
    // of the track.
    TrackDb db = track_with_notes(191, at);
    const QString icons[] = {make_icon(dir, QStringLiteral("a01_pericolo_1.png")),
                             make_icon(dir, QStringLiteral("a03_pericolo_3.png")),
                             make_icon(dir, QStringLiteral("s01_stop.png")),
                             make_icon(dir, QStringLiteral("i02_controllo_passaggio.png")),
                             make_icon(dir, QStringLiteral("i03_inizio_zona_velocita.png"))};
    // Stops one short of the last note, which has no following note to take a CAP from.
    for (int k = 0; k + 1 < 20; ++k) {
        TrackPoint& p = db[static_cast<size_t>(k * 10)];
        set_cap(p, *cap_between(db, k * 10, k * 10 + 10));
        p.note().bivio = Bivio::of(branch_record());
        p.note().testo = QStringLiteral("Nota %1: pista a sx").arg(k + 1);
        // The five icons take turns, so each one appears on several notes.
        p.note().icone = std::make_shared<JsonRefList>(JsonRefList{icon_record(icons[k % 5])});
    }
    // At six decimals this prints as 180.000000, while the GPX longitude type ends just below 180.
    // It is set after the loop so that the CAP towards this point comes from its original
    // position.
    db.back().lon_trackpoint = 179.9999996;
    IconImageCache cache;
    QStringList files;
    for (const DrawingFormat format : {DrawingFormat::svg, DrawingFormat::png}) {
        const auto bytes = openrally_document(db, QStringLiteral("Tappa 1"), format, cache);
        ASSERT_TRUE(bytes);
        files << dir.filePath(QStringLiteral("rally%1.gpx").arg(files.size()));
        QFile f(files.back());
        // f closes at the end of each pass, so both files are complete on disk before xmllint
        // reads them.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(*bytes);
    }
    QProcess xmllint;
    // One run checks both files, and --nonet keeps xmllint from fetching schemas over the network.
    xmllint.start(QStringLiteral("xmllint"), QStringList{QStringLiteral("--noout"), QStringLiteral("--nonet"),
                                                         QStringLiteral("--schema"), schema} +
                                                 files);
    ASSERT_TRUE(xmllint.waitForStarted()) << "xmllint (libxml2-utils) is needed: scripts/setup installs it";
    // The limit is one minute, in milliseconds; a hung xmllint fails the test instead of blocking
    // it.
    ASSERT_TRUE(xmllint.waitForFinished(60000));
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
}

TEST(OpenRallyPaths, ProposedFileIsTheTitleSlugBesideTheLastRoadbook) {
    const struct {
        const char* last;
        const char* title;
        const char* expected;
    } cases[] = {
        {"/rb/giro.json", "Giro del Lago 2025", "/rb/giro-del-lago-2025.gpx"},
        {"", "Tappa 1", "/work/tappa-1.gpx"},
        {"/rb/giro.json", "   ", "/rb/roadbook.gpx"},
    };
    // The folder comes from the last roadbook, or from the second argument when there is none. The
    // title becomes lower case with hyphens for spaces, and a blank one falls back to roadbook.
    for (const auto& c : cases)
        EXPECT_EQ(proposed_openrally_path(QString::fromLatin1(c.last), QStringLiteral("/work"),
                                          QString::fromLatin1(c.title)),
                  QString::fromLatin1(c.expected))
            << c.title;
}

} // namespace
} // namespace marvane
