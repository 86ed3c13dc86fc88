// Roadbooks of Rally Navigator (.rn2) and Tulip (.tlp) read into new roadbooks, from small files
// made after the formats' documented structure (tests/data/other_editors).
#include "other_editors/editor_import.h"
#include "support/test_paths.h"
#include "track/metrics.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointF>
#include <QTemporaryDir>

#include <cmath>

namespace marvane {
namespace {

// Finds every shipped icon name as "/icons/<name>", as the program's folders would.
std::optional<QString> fake_lookup(const QString& name) {
    // This never answers nullopt, so an icon_missing finding in these tests cannot come from a
    // failed lookup: the importer must have found no shipped name for the icon.
    return QStringLiteral("/icons/") + name;
}

// A fixture that cannot be opened comes back as read.error, not as an empty track, so the tests
// assert on the error before they look at the content.
EditorImport import_fixture(const char* name) {
    return import_editor_file(QDir(test::fixtures_dir()).filePath(QStringLiteral("other_editors/") + name),
                              fake_lookup);
}

const TrackPoint& note_point(const TrackDb& db, int num) {
    for (const TrackPoint& p : db)
        if (note_number(p) == num)
            return p;
    // A reference has no empty value to return, so a missing note ends the test with an exception,
    // which GoogleTest reports as a failure.
    throw std::runtime_error("no such note");
}

// Gives the indices of the points that carry a note, in track order. One comparison then shows
// both how many notes were made and which points they landed on.
std::vector<int> note_positions(const TrackDb& db) {
    std::vector<int> out;
    for (const TrackPoint& p : db)
        if (note_number(p))
            out.push_back(p.indice);
    return out;
}

// An empty detail matches any detail, so calls without one check only the note and the kind of
// finding. Note 0 stands for findings about the file as a whole, such as its units.
bool has_finding(const ImportReport& r, int note, ImportFinding::What what, const QString& detail = {}) {
    for (const ImportFinding& f : r.findings)
        if (f.note == note && f.what == what && (detail.isEmpty() || f.detail == detail))
            return true;
    return false;
}

// A note without a bivio gives an empty list, so a test fails on its size check instead of
// dereferencing nothing.
JsonRefList branches(const TrackPoint& p) {
    return p.bivio() ? p.bivio()->branches() : JsonRefList{};
}

// The diagram's y axis grows downwards, so a tip above the centre has a negative y.
QPointF tip_of(const Json& branch) {
    return {branch["punta"][0].get<double>(), branch["punta"][1].get<double>()};
}

// Relative angle of a branch tip, clockwise from straight on.
double angle_of(QPointF tip) {
    // The arguments are swapped and y is negated so that zero points up and angles grow clockwise:
    // (0, -20) gives 0, (20, 0) gives 90 and (-20, 0) gives -90.
    return std::atan2(tip.x(), -tip.y()) * 180.0 / M_PI;
}

TEST(Rn2Import, PointsNotesRoadTypesTextsAndIcons) {
    const EditorImport read = import_fixture("stage.rn2");
    ASSERT_FALSE(read.error);
    const TrackDb& db = read.content.track;
    EXPECT_EQ(read.content.title, QStringLiteral("Tappa 3 Merzouga"));
    EXPECT_EQ(db.size(), 4u);
    EXPECT_EQ(note_positions(db), (std::vector<int>{0, 2, 3})); // the hidden waypoint is a plain point
    EXPECT_EQ(read.report.notes, 3);

    struct Case {
        int note;
        int in, out;
        QString text;
        int icons;
    };
    // The types form a chain: note 1 leaves on 2 and note 2 enters on 2, note 2 leaves on 4 and
    // note 3 enters on 4. A mistake in one exit would therefore show in the next row as well.
    const Case cases[] = {
        {1, 3, 2, "Partenza asfalto", 1},
        {2, 2, 4, "Bivio a sinistra", 0},
        {3, 4, 4, "", 0}, // an unknown entry id keeps the previous exit's type; no exit id keeps the entry's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        const TrackPoint& p = note_point(db, c.note);
        EXPECT_EQ(road_type_code(p.road_type_in()), c.in);
        EXPECT_EQ(road_type_code(p.road_type_out()), c.out);
        // A note without text and a note with an empty text pass alike here.
        EXPECT_EQ(p.testo().value_or(QString()), c.text);
        EXPECT_EQ(p.icone() ? static_cast<int>(p.icone()->size()) : 0, c.icons);
    }
    // The path is what fake_lookup answers for the name the importer asked for, so this checks the
    // mapping from the editor's icon to the shipped one.
    const Json& stop = *note_point(db, 1).icone()->front();
    EXPECT_EQ(stop["file"], "/icons/s01_stop.png");
    // Drawn at (150, 40) on a canvas whose junction is at (100, 85): right of and above the centre.
    EXPECT_GT(stop["pos"][0].get<double>(), 0.0);
    // The offset from the junction is (150 - 100, 40 - 85) = (50, -45). Only the signs are
    // checked, which leaves the scale of the diagram free.
    EXPECT_LT(stop["pos"][1].get<double>(), 0.0);
}

TEST(Rn2Import, BranchesKeepTheirAngleAndRoadType) {
    const EditorImport read = import_fixture("stage.rn2");
    ASSERT_FALSE(read.error);
    const JsonRefList list = branches(note_point(read.content.track, 2));
    ASSERT_EQ(list.size(), 1u);
    const Json& branch = *list.front();
    EXPECT_EQ(branch["rt"], 1); // dual carriageway
    // The branch has to start at the centre of the diagram, otherwise the angle of its tip
    // measured from there would not be the angle of the road.
    EXPECT_EQ(branch["pivot"], Json::array({0.0, 0.0}));
    // The expected direction is 50 to the left and 20 up, about -68 degrees. Comparing angles
    // leaves the length of the drawn branch free.
    EXPECT_NEAR(angle_of(tip_of(branch)), std::atan2(-50.0, 20.0) * 180.0 / M_PI, 0.01);
    // The line reported as dropped on the same note is not counted as a branch.
    EXPECT_EQ(read.report.branches, 1);
}

TEST(Rn2Import, ReportsWhatItCouldNotCarry) {
    const EditorImport read = import_fixture("stage.rn2");
    ASSERT_FALSE(read.error);
    using W = ImportFinding::What;
    const ImportReport& r = read.report;
    EXPECT_TRUE(has_finding(r, 2, W::icon_missing, "00000000-0000-0000-0000-00000000abcd"));
    EXPECT_TRUE(has_finding(r, 2, W::line_dropped));
    EXPECT_TRUE(has_finding(r, 2, W::curve_straightened));
    // The detail carries the field and the refused value together. MarkersBecomeRallyFields checks
    // what the note holds instead.
    EXPECT_TRUE(has_finding(r, 3, W::value_refused, "clear: -5"));
    EXPECT_TRUE(has_finding(r, 3, W::road_type_unknown, "99"));
    EXPECT_TRUE(has_finding(r, 0, W::setting_differs, "units: imperial"));
    // The icon of note 1 was carried over, so a finding here would mean that good icons are
    // reported too.
    EXPECT_FALSE(has_finding(r, 1, W::icon_missing));
}

TEST(TulipImport, PointsNotesRoadTypesTextsAndIcons) {
    const EditorImport read = import_fixture("stage.tlp");
    ASSERT_FALSE(read.error);
    const TrackDb& db = read.content.track;
    EXPECT_EQ(read.content.title, QStringLiteral("Baja Tulip"));
    // The same positions as in stage.rn2: here too the point at index 1 gives no note.
    EXPECT_EQ(note_positions(db), (std::vector<int>{0, 2, 3}));
    const TrackPoint& first = note_point(db, 1);
    EXPECT_EQ(road_type_code(first.road_type_in()), 3);
    EXPECT_EQ(road_type_code(first.road_type_out()), 2);
    EXPECT_EQ(first.testo().value_or(QString()), QStringLiteral("Via"));
    ASSERT_TRUE(first.icone());
    EXPECT_EQ((*first.icone()->front())["file"], "/icons/a03_pericolo_3.png");
    const TrackPoint& second = note_point(db, 2);
    EXPECT_EQ(road_type_code(second.road_type_in()), 2);
    EXPECT_EQ(road_type_code(second.road_type_out()), 4);
    EXPECT_EQ(second.testo().value_or(QString()), QStringLiteral("Zona 50"));
}

TEST(TulipImport, BranchesFromTheJunctionCentre) {
    const EditorImport read = import_fixture("stage.tlp");
    ASSERT_FALSE(read.error);
    const JsonRefList list = branches(note_point(read.content.track, 2));
    ASSERT_EQ(list.size(), 2u);
    const Json& dcw = *list[0];
    EXPECT_EQ(dcw["rt"], 1);
    // The end at (30, 60) is seen from the centre at (90, 90): 60 to the left and 30 up, about -63
    // degrees.
    EXPECT_NEAR(angle_of(tip_of(dcw)), std::atan2(30.0 - 90.0, 90.0 - 60.0) * 180.0 / M_PI, 0.01);
    EXPECT_EQ((*list[1])["rt"], 3); // an unknown track type is drawn as a track
    // Straight to the right. The unknown type changes only how the branch is drawn, not its
    // direction.
    EXPECT_NEAR(angle_of(tip_of(*list[1])), 90.0, 0.01);
}

TEST(TulipImport, ReportsWhatItCouldNotCarry) {
    const EditorImport read = import_fixture("stage.tlp");
    ASSERT_FALSE(read.error);
    using W = ImportFinding::What;
    const ImportReport& r = read.report;
    EXPECT_TRUE(has_finding(r, 2, W::icon_missing, "unicorn.svg"));
    EXPECT_TRUE(has_finding(r, 2, W::road_type_unknown, "hovercraft"));
    EXPECT_TRUE(has_finding(r, 3, W::marker_not_kept, "hovercraft-zone"));
    EXPECT_TRUE(has_finding(r, 2, W::distance_differs)); // the file says 9.99 km, the track ~2.6 km
    EXPECT_FALSE(has_finding(r, 1, W::distance_differs));
    // Only files in the older form may carry this finding; OlderFormIsMigrated checks the opposite
    // case.
    EXPECT_FALSE(has_finding(r, 0, W::older_form));
}

// The rally meaning of notes, as each editor marks it.
TEST(EditorImport, MarkersBecomeRallyFields) {
    // An empty optional means that the field must be unset, not that its value does not matter.
    struct Case {
        const char* file;
        int note;
        std::optional<RallyKind> kind;
        std::optional<int> open, clear, speed;
        bool reset;
    };
    // Note 3 of stage.tlp has a marker the importer does not know, which is reported as
    // marker_not_kept and leaves all the fields empty.
    const Case cases[] = {
        {"stage.rn2", 1, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false},
        {"stage.rn2", 2, RallyKind::wpm, 800, 90, std::nullopt, true},
        {"stage.rn2", 3, RallyKind::checkpoint, std::nullopt, 90, std::nullopt,
         false}, // a bad clear keeps the usual
        {"stage.tlp", 2, RallyKind::dz, 90, 90, 50, true},
        {"stage.tlp", 3, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " note " + std::to_string(c.note));
        const EditorImport read = import_fixture(c.file);
        ASSERT_FALSE(read.error);
        const TrackPoint& p = note_point(read.content.track, c.note);
        // A note with no rally data at all compares like one whose fields are all unset.
        const RallyFields fields = p.rally().value_or(RallyFields{});
        EXPECT_EQ(fields.kind, c.kind);
        EXPECT_EQ(fields.open, c.open);
        EXPECT_EQ(fields.clear, c.clear);
        EXPECT_EQ(fields.speed, c.speed);
        EXPECT_EQ(fields.reset, c.reset);
    }
    // Notes 2 and 3 have a kind and note 1 has none, hence two.
    EXPECT_EQ(import_fixture("stage.rn2").report.markers, 2);
}

TEST(TulipImport, OlderFormIsMigrated) {
    const EditorImport read = import_fixture("old_stage.tlp");
    ASSERT_FALSE(read.error);
    const TrackDb& db = read.content.track;
    // Fatal on purpose: the checks below ask for notes 1 and 2, and note_point throws when one is
    // missing.
    ASSERT_EQ(note_positions(db), (std::vector<int>{0, 1}));
    // Older names: "track" was a small track, "road" a track, "mainRoad" a tarmac road.
    EXPECT_EQ(road_type_code(note_point(db, 1).road_type_in()), 3);
    EXPECT_EQ(road_type_code(note_point(db, 1).road_type_out()), 3);
    EXPECT_EQ(road_type_code(note_point(db, 2).road_type_out()), 2);
    // The text has to arrive as plain characters, with a real line break and a bare ampersand.
    EXPECT_EQ(note_point(db, 1).testo().value_or(QString()),
              QStringLiteral("Uscita paese\nasfalto & ghiaia"));
    EXPECT_TRUE(has_finding(read.report, 0, ImportFinding::What::older_form));
}

TEST(EditorImport, RefusesWhatItCannotRead) {
    struct Case {
        const char* file;
        std::string content;
        const char* key;
    };
    // The file name decides which reader runs: an object with a route is refused as not_tulip when
    // it is called .tlp. The 200 nested brackets are well-formed JSON and get a key of their own
    // instead of the syntax error's.
    const Case cases[] = {
        {"a.rn2", "{not json", "import.error.json"},
        {"a.rn2", R"({"waypoints": []})", "import.error.not_rn2"},
        {"a.rn2", R"({"route": {"waypoints": [{"lat": "x", "lon": 1}]}})", "import.error.no_points"},
        {"a.tlp", R"({"route": {}})", "import.error.not_tulip"},
        {"a.tlp", R"([1, 2])", "import.error.not_tulip"},
        {"a.tlp", std::string(200, '[') + std::string(200, ']'), "error.too_deep"},
        {"a.gpx", "<gpx/>", "import.error.format"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        // Cut to 40 characters because one of the cases is 400 brackets long.
        SCOPED_TRACE(c.content.substr(0, 40));
        const QString path = dir.filePath(QLatin1String(c.file));
        // Several cases share a file name, so each one has to replace the content of the case
        // before it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray::fromStdString(c.content));
        // Closing writes out the buffered bytes; the importer opens the path on its own and could
        // otherwise find the file empty.
        f.close();
        const EditorImport read = import_editor_file(path, fake_lookup);
        ASSERT_TRUE(read.error);
        EXPECT_EQ(read.error->key, QLatin1String(c.key));
    }
    const EditorImport missing = import_editor_file(dir.filePath(QStringLiteral("none.rn2")), fake_lookup);
    ASSERT_TRUE(missing.error);
    EXPECT_EQ(missing.error->key, QStringLiteral("import.error.read"));
}

TEST(EditorImport, NameOfTheFileIsTheTitleWhenTheRouteHasNone) {
    const QByteArray text = R"({"route": {"waypoints": [{"lat": 1, "lon": 2, "show": true}]}})";
    // The text is handed over directly and the path serves for the title. Only the last suffix
    // goes, so the dot inside "giro.finale" stays.
    const EditorImport read = read_rn2(text, QStringLiteral("/tmp/giro.finale.rn2"), fake_lookup);
    ASSERT_FALSE(read.error);
    EXPECT_EQ(read.content.title, QStringLiteral("giro.finale"));
    EXPECT_EQ(read.report.notes, 1);
}

TEST(ImportReport, CountsFirstThenOneLinePerFindingWithRepeatsFolded) {
    ImportReport r;
    r.format = QStringLiteral("Tulip");
    r.notes = 2;
    r.points = 5;
    r.add(0, ImportFinding::What::point_skipped);
    r.add(0, ImportFinding::What::point_skipped);
    r.add(0, ImportFinding::What::point_skipped);
    r.add(2, ImportFinding::What::icon_missing, QStringLiteral("unicorn.svg"));
    const QStringList it = import_report_lines(r, QStringLiteral("it"));
    // Five facts become three lines: the counts, the three equal findings folded into one, and the
    // missing icon of note 2.
    ASSERT_EQ(it.size(), 3);
    EXPECT_TRUE(it[0].startsWith(QStringLiteral("Tulip — note: 2, punti di traccia: 5")));
    EXPECT_TRUE(it[1].endsWith(QStringLiteral("(×3)")));
    EXPECT_TRUE(it[2].startsWith(QStringLiteral("Nota 2: ")));
    EXPECT_TRUE(it[2].contains(QStringLiteral("unicorn.svg")));
    EXPECT_TRUE(import_report_lines(r, QStringLiteral("en"))[2].startsWith(QStringLiteral("Note 2: ")));
    ImportReport clean;
    // Even with no finding there are two lines, so callers cannot take a second line as a sign of
    // trouble.
    EXPECT_EQ(import_report_lines(clean, QStringLiteral("en")).size(), 2);
}

} // namespace
} // namespace marvane
