/*
 * Runs the OpenRally import from raw bytes or fixture files to the finished track, and checks its
 * stages on their own as well. A file is read into points and waypoints, place_notes ties each
 * waypoint to a track point or inserts one, marks become palette icons and rally fields, and
 * drawings are kept as PNG images or, when they carry a note record, used to rebuild the note.
 * What could not be used goes into the report; a file that cannot be read at all gives an error
 * with a line and an empty track.
 */
#include "canvas/icon_geometry.h"
#include "canvas/icon_image_cache.h"
#include "openrally/openrally_document.h"
#include "openrally/openrally_import.h"
#include "openrally/openrally_import_report.h"
#include "openrally/openrally_note_record.h"
#include "openrally/openrally_placement.h"
#include "openrally/openrally_rally_marks.h"
#include "openrally/openrally_reader.h"
#include "palette/icon_folders.h"
#include "roadbook/roadbook_document.h"
#include "support/test_paths.h"
#include "track/cap.h"
#include "track/geodesy.h"
#include "track/metrics.h"

#include <QDir>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

namespace marvane {
namespace {

const QString kImages = QStringLiteral("/rb/tappa_images");

// The first option turns a palette icon's name into a file path, the second is the folder that
// kept drawings are addressed in. The lambda holds its own copy of program because it is called
// after this function has returned.
OpenRallyImportOptions options() {
    const QString program = test::program_dir();
    return {[program](const QString& name) { return resolve_icon_path(name, program); }, kImages};
}

OpenRallyImport import_fixture(const char* name) {
    const QString path =
        QDir(test::fixtures_dir()).filePath(QStringLiteral("openrally/") + QLatin1String(name));
    return import_openrally_file(path, options());
}

// Lets a test pass text written in place; the path goes along only because the import takes one.
OpenRallyImport import_text(const QByteArray& text) {
    return import_openrally(text, QStringLiteral("/in/file.gpx"), options());
}

// The file names of a note's placed icons, in order.
std::vector<QString> icon_names(const TrackPoint& p) {
    // Folders are stripped so that expectations do not depend on where the program's icons are
    // installed. A point without an icon list gives an empty vector, the same as one with an empty
    // list.
    std::vector<QString> names;
    if (p.icone())
        for (const JsonRef& icon : *p.icone())
            names.push_back(icon_file_name(icon_file(*icon)));
    return names;
}

// idx is the position in the imported track, after insertions. cap is the heading cut to whole
// degrees, or nothing when the note has none.
struct ExpectedNote {
    int idx;
    const char* text;
    std::optional<int> cap;
    std::vector<QString> icons; // "drawing" stands for a kept drawing image
};

TEST(OpenRallyImport, EachFlavourGivesItsNotes) {
    const QString drawing = QStringLiteral("drawing");
    // points counts the track after insertion, so the 8 of the first case are 7 read and 1 added.
    // images counts distinct drawings: that case has a drawing on each of three notes but keeps 2,
    // since two of them are equal.
    const struct {
        const char* file;
        const char* title;
        size_t points;
        bool from_wpts;
        int inserted;
        size_t images;
        std::vector<ExpectedNote> notes;
    } cases[] = {
        // Two segments joined; the third wpt lies 68 m off and gets a point after the fifth.
        {"trk_png_tulips.gpx",
         "Tappa 3 Sardegna",
         8,
         false,
         1,
         2,
         {{0, "Partenza", std::nullopt, {drawing}},
          {2, "Bivio a destra", 355, {drawing, "a02_pericolo_2.png", "s01_stop.png"}},
          {5, "Rifornimento", std::nullopt, {drawing, "i01_rifornimento.png"}}}},
        // No trk: the waypoints are the track; texts from cmt; dz and fz become icons.
        {"waypoints_only.gpx",
         "waypoints_only",
         3,
         true,
         0,
         0,
         {{0, "DSS", std::nullopt, {}},
          {1, "Zona 50", std::nullopt, {"i03_inizio_zona_velocita.png"}},
          {2, "Fine zona", std::nullopt, {"i04_fine_zona_velocita.png", "a03_pericolo_3.png"}}}},
        // The bare namespace; the text drawn in SVG wins over desc; escaped SVG and an SVG data address.
        {"bare_namespace.gpx",
         "bare_namespace",
         3,
         false,
         0,
         2,
         {{0, "Sinistra\npoi dritto", std::nullopt, {drawing}}, {2, "Dritto", std::nullopt, {drawing}}}},
        // Unknown elements and attributes skipped; a notes image kept only where there is no text.
        {"unknown_things.gpx",
         "Extras",
         2,
         false,
         0,
         1,
         {{0, "Trasferimento", std::nullopt, {}}, {1, "", std::nullopt, {drawing}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const OpenRallyImport read = import_fixture(c.file);
        ASSERT_TRUE(read.ok()) << read.error->message.toStdString();
        EXPECT_EQ(read.title, QString::fromUtf8(c.title));
        EXPECT_EQ(read.track.size(), c.points);
        EXPECT_EQ(read.report.track_from_waypoints, c.from_wpts);
        EXPECT_EQ(read.report.inserted_points, c.inserted);
        EXPECT_EQ(read.images.size(), c.images);
        // Notes are found again from the imported track itself, so this also checks that the
        // import marked the right points as waypoints.
        const std::vector<NoteMetrics> notes = compute_waypoint_metrics(read.track);
        // Has to stop the test on a mismatch: the loop below indexes c.notes with positions of
        // notes.
        ASSERT_EQ(notes.size(), c.notes.size());
        for (size_t k = 0; k < notes.size(); ++k) {
            const ExpectedNote& e = c.notes[k];
            const TrackPoint& p = read.track[static_cast<size_t>(notes[k].idx)];
            EXPECT_EQ(notes[k].idx, e.idx) << "note " << k + 1;
            EXPECT_EQ(p.testo().value_or(QString()), QString::fromUtf8(e.text)) << "note " << k + 1;
            const auto cap = cap_hdr_value(p);
            // The heading is computed from coordinates, so it is compared without its fraction:
            // 355.7 would pass as 355.
            EXPECT_EQ(cap ? std::optional<int>(static_cast<int>(*cap)) : std::nullopt, e.cap)
                << "note " << k + 1;
            std::vector<QString> icons = icon_names(p);
            // Kept drawings have generated names; any name that is_drawing_image accepts is
            // replaced by the word the table uses, while palette icons must match by name.
            for (QString& name : icons)
                if (is_drawing_image(name))
                    name = drawing;
            EXPECT_EQ(icons, e.icons) << "note " << k + 1;
        }
    }
}

TEST(OpenRallyImport, KeptDrawingsArePngsInTheImageFolderDrawnAsLargeAsTheCanvas) {
    const OpenRallyImport read = import_fixture("trk_png_tulips.gpx");
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.images.size(), 2u);
    for (const KeptImage& image : read.images) {
        EXPECT_TRUE(is_drawing_image(image.name)) << image.name.toStdString();
        EXPECT_EQ(QImage::fromData(image.png, "PNG").size(), QSize(20, 13)); // opaque PNGs stay as they are
    }
    // The drawing comes first in a note's icon list, before the palette icons, as the table of the
    // previous test also expects.
    const JsonRef first = (*read.track[0].icone())[0];
    // The icon refers to its drawing by full path in the image folder, while the bytes come back
    // separately in read.images under the bare name.
    EXPECT_EQ(icon_file(*first), QDir(kImages).filePath(read.images[0].name));
    // The same drawing on notes 1 and 3 is kept once.
    EXPECT_EQ(icon_file(*(*read.track[5].icone())[0]), icon_file(*first));
    // Fitted to a 220 x 160 canvas: 220 x 143, centred.
    EXPECT_EQ(icon_target_size(read.images[0].name, QSize(20, 13), QSizeF(220, 160)), 143);
    // Width is the tighter limit: 220 / 20 = 11 against 160 / 13 = 12.3, so the height is 13 * 11
    // = 143. The anchor is the top left corner measured from the centre of the canvas, half of
    // each side back.
    EXPECT_EQ(icon_placement(*first, QSize(220, 143), QSizeF(220, 160)).anchor, QPointF(-110.0, -71.5));

    // An SVG is drawn to pixels at one fixed size, unlike the PNGs above, which keep their own 20
    // x 13.
    const OpenRallyImport svg = import_fixture("bare_namespace.gpx");
    ASSERT_TRUE(svg.ok());
    for (const KeptImage& image : svg.images)
        EXPECT_EQ(QImage::fromData(image.png, "PNG").size(), kKeptDrawingSize);
}

TEST(OpenRallyImport, ReportNamesMarkersDistancesAndWhatWasDropped) {
    const OpenRallyImport read = import_fixture("trk_png_tulips.gpx");
    ASSERT_TRUE(read.ok());
    // Note 3 is 1.00 km in the file but about 0.51 km along the track; notes 1 and 2 agree.
    ASSERT_EQ(read.report.distances.size(), 1u);
    EXPECT_EQ(read.report.distances[0].note, 3);
    // The tolerance of 0.02 km leaves room for the geodesic formula; the stated 1.00 km is far
    // outside it.
    EXPECT_NEAR(read.report.distances[0].computed_km, 0.51, 0.02);
    // The same report can be written in Italian or English. Lines are looked up with contains, so
    // their order and the text around them are left open. Three drawings are reported here
    // although read.images has two, because the report counts notes.
    const QString it = openrally_import_report(read.report, QStringLiteral("it"));
    for (const char* line :
         {"Note lette: 3", "Waypoint a più di 30 m dalla traccia: 1",
          "Indicatori riconosciuti: danger (1), stop (1), fuel (1)",
          "Icone della palette messe sulle note: 3", "Disegni conservati come immagini sulle note: 3",
          "nota 3: 1.00 km nel file, 0.51 km calcolati"})
        EXPECT_TRUE(it.contains(QString::fromUtf8(line))) << line << "\n" << it.toStdString();

    const OpenRallyImport extras = import_fixture("unknown_things.gpx");
    ASSERT_TRUE(extras.ok());
    const QString en = openrally_import_report(extras.report, QStringLiteral("en"));
    for (const char* line : {"Unknown OpenRally elements, skipped: sparkle", "note 1, tulip: not an image",
                             "note 1, notes drawing: the note has its text or tulip already"})
        EXPECT_TRUE(en.contains(QString::fromUtf8(line))) << line << "\n" << en.toStdString();
}

// A roadbook with every kind of note field, on coordinates the export writes exactly.
TrackDb full_roadbook(const QString& icon_file) {
    TrackDb db;
    // Longitude runs through four steps and returns, so the track zigzags and its headings and
    // distances vary from point to point.
    for (int i = 0; i < 12; ++i)
        db.push_back(TrackPoint::plain(i, 45.0 + i * 0.001, 9.0 + (i % 4) * 0.0005));
    for (const int w : {0, 3, 4, 8, 11})
        set_placeholder_waypoint(db[static_cast<size_t>(w)]);
    // Has to come after all placeholders are set: it gives the five waypoints their numbers 1 to 5
    // and their waypoint copies before the other fields are filled.
    renumber_waypoints(db);
    TrackPoint& a = db[3];
    // Holds what XML text can trip over: a tag, an ampersand, quotes, the sequence that ends a
    // CDATA section, and a line break. All of it must come back unchanged.
    a.note().testo = QStringLiteral("Bivio <a> destra & \"poi\" ]]> dritto\nseconda riga");
    a.set_road_type_in(2);
    a.set_road_type_out(4);
    a.note().bivio = Bivio::of(std::make_shared<JsonRefList>(
        JsonRefList{make_ref(Json{{"pivot", {0.0, 0.0}}, {"punta", {-50.5, -30.25}}, {"th", 6.0}, {"rt", 1}}),
                    make_ref(Json{{"pivot", {1.0, 2.0}}, {"punta", {40.0, 20.0}}, {"th", 4.0}, {"rt", 3}})}));
    // One icon with every attribute away from its plain value, and one whose path points outside
    // the program's folder, so that a stored path is compared as well as a palette name.
    a.note().icone =
        std::make_shared<JsonRefList>(JsonRefList{make_ref(Json{{"file", icon_file.toStdString()},
                                                                {"angle", 33.5},
                                                                {"size", 28},
                                                                {"flipX", true},
                                                                {"pos", {12.25, -7.0}}}),
                                                  make_ref(Json{{"file", "/elsewhere/a02_pericolo_2.png"},
                                                                {"angle", 0.0},
                                                                {"size", 28},
                                                                {"flipX", false},
                                                                {"pos", {-40.0, 10.0}}})});
    // The heading is taken from the track itself, from position 4 to 8, the next waypoint; the
    // values set on position 8 below are arbitrary and could not be recomputed from the points.
    set_cap(db[4], *cap_between(db, 4, 8));
    db[4].note().testo = QStringLiteral("CAP");
    db[8].note().testo = QStringLiteral("Nascosto");
    RallyFields wpm = with_kind({}, RallyKind::wpm);
    wpm.reset = true;
    wpm.show_coordinates = true;
    db[8].note().rally = wpm;
    RallyFields zone = with_kind({}, RallyKind::dz);
    zone.speed = 50;
    zone.neutralization = 900;
    db[4].note().rally = zone;
    db[8].hide_cap_btm = true;
    db[8].note().cap_hdr = 123.456;
    db[8].note().cap_km = 0.789;
    return db;
}

TEST(OpenRallyImport, OwnExportReadsBackAsTheSameRoadbook) {
    const QString icon = resolve_icon_path(QStringLiteral("a01_pericolo_1.png"), test::program_dir())
                             .value_or(QStringLiteral("/icons/a01_pericolo_1.png"));
    // Without the palette file a made-up path takes its place, so original always holds a path to
    // compare.
    const TrackDb original = full_roadbook(icon);
    IconImageCache cache;
    const auto bytes =
        openrally_document(original, QStringLiteral("Giro del lago"), DrawingFormat::svg, cache);
    ASSERT_TRUE(bytes);
    const OpenRallyImport read = import_text(*bytes);
    ASSERT_TRUE(read.ok()) << read.error->message.toStdString();
    EXPECT_EQ(read.title, QStringLiteral("Giro del lago"));
    // All five notes come back from the records inside their own drawings, not from the plain GPX
    // fields. That is also why no drawing is kept as an image: it would duplicate what the note
    // already draws.
    EXPECT_EQ(read.report.rebuilt, 5);
    EXPECT_EQ(read.report.inserted_points, 0);
    EXPECT_TRUE(read.images.empty());
    EXPECT_TRUE(read.report.distances.empty());
    // Both documents get the same title and length, so a difference between them can come only
    // from the points or the notes.
    const RoadbookMeta meta{QStringLiteral("Giro del lago"), total_distance_km(original), {}};
    const Json before = roadbook_document(original, compute_waypoint_metrics(original), meta);
    const Json after = roadbook_document(read.track, compute_waypoint_metrics(read.track), meta);
    EXPECT_EQ(after["track"], before["track"]);
    ASSERT_EQ(after["notes"].size(), before["notes"].size());
    for (size_t k = 0; k < before["notes"].size(); ++k)
        EXPECT_EQ(after["notes"][k], before["notes"][k]) << "note " << k + 1;
}

TEST(OpenRallyImport, RaceElementsBecomeTheNotesRallyFields) {
    // Stands for one element of a waypoint's extensions: its name, its text and its attributes.
    const auto mark = [](const char* e, const char* text = "",
                         std::vector<std::pair<QString, QString>> attrs = {}) {
        return OpenRallyMark{QString::fromLatin1(e), QString::fromLatin1(text), std::move(attrs)};
    };
    // Only what the file says: a kind without radii gets none.
    const auto kind_only = [](RallyKind kind) {
        RallyFields f;
        f.kind = kind;
        return f;
    };
    RallyFields wps_radii = kind_only(RallyKind::wps);
    wps_radii.open = 800;
    wps_radii.clear = 90;
    RallyFields zone_40 = kind_only(RallyKind::dz);
    zone_40.speed = 40;
    zone_40.neutralization = 900;
    // Statute input is converted and rounded to whole units: 1000 yards are 914.4 m, giving 914,
    // 50 yards are 45.72 m, giving 46, and 50 mph are 80.47 km/h, giving 80.
    RallyFields yards = kind_only(RallyKind::wpm);
    yards.open = 914;
    yards.clear = 46;
    yards.speed = 80;
    RallyFields reset_only;
    reset_only.reset = true;
    reset_only.show_coordinates = true;
    // The first kind in the file wins, so dt stays and dz is listed as not stored, yet the limit
    // of 40 carried by dz is still taken.
    RallyFields transfer = kind_only(RallyKind::dt);
    transfer.speed = 40;
    // not_stored lists what had no place in the fields, by element name, or as element@attribute
    // when just an attribute was bad. Danger, stop and fuel never appear there, since they become
    // icons. When no mark concerns the rally fields the result is nothing at all, not an empty
    // RallyFields.
    const struct {
        const char* what;
        std::vector<OpenRallyMark> marks;
        bool statute;
        std::optional<RallyFields> fields;
        std::vector<QString> not_stored;
    } cases[] = {
        {"kind with radii",
         {mark("danger", "3"), mark("wps", "", {{"open", "800"}, {"clear", "90"}})},
         false,
         wps_radii,
         {}},
        {"dz with its limit, neutralized",
         {mark("neutralization", "900"), mark("dz", "40"), mark("fuel")},
         false,
         zone_40,
         {}},
        {"statute radii and speed",
         {mark("wpm", "", {{"open", "1000"}, {"clear", "50"}}), mark("speed", "50")},
         true,
         yards,
         {}},
        {"reset and coordinates", {mark("reset"), mark("show_coordinates")}, false, reset_only, {}},
        {"second kind and fn have no place",
         {mark("dt"), mark("dz", "40"), mark("fn")},
         false,
         transfer,
         {"dz", "fn"}},
        {"bad values left out",
         {mark("wpm", "", {{"open", "-5"}}), mark("neutralization", "soon")},
         false,
         kind_only(RallyKind::wpm),
         {"wpm@open", "neutralization"}},
        {"nothing for a rally reader", {mark("danger", "1"), mark("stop", "3")}, false, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        const RallyFromMarks got = rally_from_marks(c.marks, c.statute);
        EXPECT_EQ(got.fields, c.fields) << c.what;
        EXPECT_EQ(got.not_stored, c.not_stored) << c.what;
    }
    // The same conversion seen through a whole import, where the fields must land on the point
    // that its waypoint was placed on.
    const OpenRallyImport read = import_fixture("waypoints_only.gpx");
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.track[0].rally()->kind, RallyKind::dss);
    EXPECT_EQ(read.track[1].rally()->kind, RallyKind::wpm);
    EXPECT_EQ(read.track[1].rally()->open, 800);
    EXPECT_EQ(read.track[1].rally()->speed, 50);
    EXPECT_EQ(read.track[2].rally()->kind, RallyKind::fz);
}

TEST(OpenRallyImport, PassingTwiceKeepsTheFileOrder) {
    // Out and back on the same road: the second wpt at the start's place is the last point.
    const std::vector<GpxPoint> track{{45.0, 9.0}, {45.001, 9.0}, {45.002, 9.0}, {45.001, 9.0}, {45.0, 9.0}};
    // A spot is latitude, longitude and an optional hint at a track position. Points 1 and 3 share
    // a place, so only the hint can choose 3. At 45.0012 the hinted point is about 22 m off, and
    // the hint is dropped. At 9.001 the spot is some 79 m from the track, so a point is added
    // between 0 and 1. Two notes cannot share a point: the second spot at 45.002 gets a new one at
    // 3.
    const struct {
        const char* what;
        std::vector<NoteSpot> spots;
        std::vector<int> positions;
        int inserted;
    } cases[] = {
        {"there and back", {{45.0, 9.0, {}}, {45.002, 9.0, {}}, {45.0, 9.0, {}}}, {0, 2, 4}, 0},
        {"hint wins over the nearer point", {{45.001, 9.0, 3}}, {3}, 0},
        {"far hint is not taken", {{45.0012, 9.0, 3}}, {1}, 0},
        {"far spot inserted on the nearest segment", {{45.0005, 9.001, {}}}, {1}, 1},
        {"two spots on one point", {{45.002, 9.0, {}}, {45.002, 9.00001, {}}}, {2, 3}, 1},
    };
    for (const auto& c : cases) {
        const NotePlacement placed = place_notes(track, c.spots, kNoteSnapMetres);
        EXPECT_EQ(placed.positions, c.positions) << c.what;
        EXPECT_EQ(placed.inserted, c.inserted) << c.what;
        EXPECT_EQ(placed.track.size(), track.size() + static_cast<size_t>(c.inserted)) << c.what;
    }
}

QByteArray one_wpt(const QByteArray& extensions) {
    return "<?xml version=\"1.0\"?><gpx xmlns=\"http://www.topografix.com/GPX/1/1\" version=\"1.1\" "
           "xmlns:o=\"http://www.openrally.org/xmlschemas/GpxExtensions/v1.0.3\">"
           "<wpt lat=\"45\" lon=\"9\"><name>1</name><extensions>" +
           extensions + "</extensions></wpt></gpx>";
}

TEST(OpenRallyImport, HostileFilesAreRefusedWithAReason) {
    // Lines count from 1, and 0 means that the error belongs to the file as a whole, as with a
    // size over the limit or a file without points. In the nested case the depth passes 64 while
    // elements are still being opened. The last text is a single byte over the limit, so it fails
    // on size before its content matters.
    const struct {
        const char* what;
        QByteArray text;
        const char* message;
        qint64 line;
    } cases[] = {
        {"entity declarations",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE gpx [<!ENTITY a \"aaaa\">]>\n<gpx><wpt lat=\"1\" "
         "lon=\"1\"/></gpx>",
         "DTD", 2},
        {"deep nesting",
         one_wpt("<u>" + QByteArray("<u>").repeated(80) + QByteArray("</u>").repeated(81) + "</u>"),
         "annidati oltre 64", 1},
        {"not a gpx", "<?xml version=\"1.0\"?><kml/>", "<kml>", 1},
        {"bad coordinate", "<gpx>\n<wpt lat=\"north\" lon=\"9\"/></gpx>", "lat/lon", 2},
        {"broken XML", "<gpx><wpt lat=\"1\" lon=\"1\"></gpx>", "", 1},
        {"nothing at all", "<gpx/>", "né punti", 0},
        {"too large", QByteArray(kMaxOpenRallyFileBytes + 1, ' '), "64 MB", 0},
    };
    for (const auto& c : cases) {
        const OpenRallyImport read = import_text(c.text);
        ASSERT_FALSE(read.ok()) << c.what;
        EXPECT_TRUE(read.error->message.contains(QString::fromUtf8(c.message)))
            << c.what << ": " << read.error->message.toStdString();
        EXPECT_EQ(read.error->line, c.line) << c.what;
        // A refused file leaves no partial track, even where a valid waypoint was read before the
        // error.
        EXPECT_TRUE(read.track.empty()) << c.what;
    }
}

TEST(OpenRallyImport, BadDrawingsAreSkippedAndTheNoteKept) {
    // 12 MiB of base64 decode to 9 MiB, since four characters carry three bytes.
    const QByteArray huge = "data:image/png;base64," + QByteArray(12 * 1024 * 1024, 'A');
    // A drawing that names a file outside itself and one with a DOCTYPE are both reported as
    // external_reference; bad_svg is left for markup that does not parse.
    const struct {
        const char* what;
        QByteArray tulip;
        DrawingProblem problem;
    } cases[] = {
        {"huge base64", huge, DrawingProblem::too_large},
        {"not an image", "data:image/png;base64,aGVsbG8gd29ybGQ=", DrawingProblem::not_image},
        {"plain words", "a tulip", DrawingProblem::not_image},
        {"outside reference",
         "<![CDATA[<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:l=\"http://www.w3.org/1999/xlink\" "
         "width=\"9\" "
         "height=\"9\"><image l:href=\"file:///etc/passwd\" width=\"9\" height=\"9\"/></svg>]]>",
         DrawingProblem::external_reference},
        {"entity in the SVG",
         "<![CDATA[<!DOCTYPE svg [<!ENTITY e \"x\">]><svg xmlns=\"http://www.w3.org/2000/svg\"/>]]>",
         DrawingProblem::external_reference},
        {"broken SVG", "<![CDATA[<svg xmlns=\"http://www.w3.org/2000/svg\"><g></svg>]]>",
         DrawingProblem::bad_svg},
    };
    for (const auto& c : cases) {
        const OpenRallyImport read = import_text(one_wpt("<o:tulip>" + c.tulip + "</o:tulip>"));
        // A bad drawing costs only the drawing: the import succeeds, the note stays, and the
        // report has exactly one entry with the reason.
        ASSERT_TRUE(read.ok()) << c.what;
        EXPECT_EQ(read.report.notes, 1) << c.what;
        EXPECT_TRUE(read.images.empty()) << c.what;
        ASSERT_EQ(read.report.dropped.size(), 1u) << c.what;
        EXPECT_EQ(read.report.dropped[0].problem, c.problem) << c.what;
    }
}

TEST(OpenRallyNoteRecord, TravelsInsideTheSvgAndOnlyItsOwnVersionIsRead) {
    const QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2\"><rect/></svg>");
    // The text contains the end mark of a CDATA section along with < and &, so the record must be
    // escaped on the way in and restored on the way out.
    const Json record{{"marvane_note", kNoteRecordVersion}, {"testo", "a < b && c ]]> d"}};
    const QString with = with_note_record(svg, record);
    EXPECT_EQ(note_record_of_drawing(with), record);
    EXPECT_FALSE(note_record_of_drawing(svg));
    Json later = record;
    // A record of the next version is ignored rather than read in part; the drawing then counts as
    // one without a record.
    later["marvane_note"] = kNoteRecordVersion + 1;
    EXPECT_FALSE(note_record_of_drawing(with_note_record(svg, later)));
    // Starting from an empty array, 40 rounds of wrapping give 41 nested levels. A record holding
    // them is refused whole, though its version is right and its other fields are sound.
    Json deep = Json::array();
    for (int i = 0; i < 40; ++i)
        deep = Json::array({deep});
    Json nested = record;
    nested["bivio"] = deep;
    EXPECT_FALSE(note_record_of_drawing(with_note_record(svg, nested)));
}

TEST(OpenRallyImport, FixturesOfValidFlavoursPassTheSchema) {
    MARVANE_REQUIRE_TESTDATA();
    // The schema comes from the test data folder, the files to check from the fixtures. Only two
    // of the four fixtures are passed; bare_namespace.gpx and unknown_things.gpx are left out.
    const QString schema = QDir(test::testdata_dir()).filePath(QStringLiteral("openrally/test_wrapper.xsd"));
    const QString dir = QDir(test::fixtures_dir()).filePath(QStringLiteral("openrally"));
    QProcess xmllint;
    // --nonet keeps xmllint off the network, so whatever the schema imports has to be found
    // locally.
    xmllint.start(QStringLiteral("xmllint"),
                  {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"), schema,
                   dir + QStringLiteral("/trk_png_tulips.gpx"), dir + QStringLiteral("/waypoints_only.gpx")});
    // Fails when xmllint is not installed or not on the search path, instead of passing without
    // having checked anything.
    ASSERT_TRUE(xmllint.waitForStarted());
    ASSERT_TRUE(xmllint.waitForFinished(60000));
    // xmllint exits with 0 only when every file given is valid; its messages are shown otherwise.
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
}

} // namespace
} // namespace marvane
