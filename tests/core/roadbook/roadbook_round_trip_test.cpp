/*
 * Writes whole roadbooks to disk or to text, reads them back and compares the result with the
 * track they came from. The same places are then tested from below: how a file path is proposed,
 * how a write fails, and in which folders an icon name is searched. The round trip depends on
 * those folders, because an icon is stored by name and found again on reading. For this the
 * fixture puts a real image into the user's icon folder and takes it away after each of its tests.
 */
#include "palette/icon_folders.h"
#include "roadbook/json_text.h"
#include "roadbook/roadbook_document.h"
#include "roadbook/roadbook_file.h"
#include "track/metrics.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace marvane {
namespace {

// The reader does not need size, flipX or pos to find the icon; they are here to show that such
// members come back untouched.
Json icon(const std::string& file, double angle, bool flip) {
    Json j = Json::object();
    j["file"] = file;
    j["angle"] = angle;
    j["size"] = 28;
    j["flipX"] = flip;
    j["pos"] = Json::array({-12.5, 30.0});
    return j;
}

// Six points; notes at 0, 2 and 5 with every field set; point 3 was a note once and keeps its fields.
TrackDb rich_track(const QString& icon_dir) {
    TrackDb db;
    for (int i = 0; i < 6; ++i)
        db.push_back(TrackPoint::plain(i, 44.5 + i * 0.0021, 11.3 - i * 0.0007));
    for (int i : {0, 2, 5})
        set_placeholder_waypoint(db[i]);
    renumber_waypoints(db);
    db[0].note().testo = QStringLiteral("Partenza — città");
    db[0].set_road_type_out(1);
    db[2].note().testo = QStringLiteral("Bivio a dx 😀");
    db[2].note().cap_hdr = Json(123.456789);
    db[2].note().cap_km = Json(0.3456);
    db[2].hide_cap_btm = true;
    db[2].set_road_type_in(1);
    db[2].set_road_type_out(4);
    // Point 2 gets a list of junctions and point 5 a single object, so both stored forms go
    // through the file.
    db[2].note().bivio = Bivio::of(std::make_shared<JsonRefList>(JsonRefList{
        make_ref(Json::parse(R"({"pivot": [0.0, 0.0], "punta": [-30.5, 12.0], "th": 3.5, "rt": 3})")),
        make_ref(Json::parse(R"({"pivot": [2.0, 1.0], "punta": [40.0, -8.25], "th": 12.0, "rt": 1})"))}));
    // The first icon has the name of the image that the fixture creates, though under another
    // folder; the second exists nowhere. One is to be found again and the other is not.
    db[2].note().icone = std::make_shared<JsonRefList>(
        JsonRefList{make_ref(icon(QDir(icon_dir).filePath("t01_curva.png").toStdString(), 33.0, true)),
                    make_ref(icon("/somewhere/else/a09_gone.png", 0.0, false))});
    db[5].set_road_type_in(4);
    db[5].note().bivio = Bivio::of(make_ref(Json::parse(R"({"pivot": [0, 0], "punta": [5, 5], "rt": 2})")));
    // Point 3 is not marked as a waypoint, so none of these values may reach the file.
    db[3].note().testo = QStringLiteral("stale");
    db[3].note().bivio = Bivio::of(make_ref(Json::parse(R"({"pivot": [0, 0], "punta": [1, 1]})")));
    db[3].set_road_type_in(2);
    return db;
}

class RoadbookFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder must exist before the image is saved, because QImage::save does not create
        // folders.
        ASSERT_TRUE(ensure_user_icons());
        // The same file name as the first icon in rich_track; the round trip finds the image by
        // it.
        user_icon = QDir(USER_ICONS()).filePath("t01_curva.png");
        QImage img(8, 8, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels until it is filled.
        img.fill(Qt::red);
        ASSERT_TRUE(img.save(user_icon));
    }
    void TearDown() override { QFile::remove(user_icon); }

    // The program folder given here does not exist, so an icon can be found only in the user's
    // folder.
    IconLookup lookup() const {
        return [](const QString& name) {
            return resolve_icon_path(name, QStringLiteral("/nonexistent-program"));
        };
    }

    QTemporaryDir tmp;
    QString user_icon;
};

TEST_F(RoadbookFiles, WrittenAndReadBackGivesTheSameRoadbook) {
    // This folder is not created, so the stored icon path leads nowhere and only its file name can
    // find the image.
    const QString other_dir = tmp.filePath("elsewhere");
    const TrackDb db = rich_track(other_dir);
    const QString path = tmp.filePath("giro.json");
    // The writer returns a reason on failure and nothing on success, hence the ASSERT_FALSE.
    ASSERT_FALSE(
        write_roadbook_file(path, roadbook_document(db, compute_waypoint_metrics(db), {"Giro", 1.0, {}})));
    const RoadbookRead r = read_roadbook_file(path, lookup());
    ASSERT_EQ(r.outcome, RoadbookRead::Outcome::opened) << r.error.toStdString();
    const TrackDb& back = r.content.track;
    ASSERT_EQ(back.size(), db.size());
    for (std::size_t i = 0; i < db.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back[i].indice, static_cast<int>(i));
        // Compared exactly, without tolerance: the text must hold enough digits to give back the
        // same double.
        EXPECT_EQ(back[i].lat_trackpoint, db[i].lat_trackpoint);
        EXPECT_EQ(back[i].lon_trackpoint, db[i].lon_trackpoint);
        EXPECT_EQ(back[i].waypoint_nota(), db[i].waypoint_nota());
        EXPECT_EQ(back[i].waypoint(), db[i].waypoint());
    }
    for (int i : {0, 2, 5}) {
        SCOPED_TRACE(i);
        // The two fallbacks differ on purpose. A field that was unset in the original is expected
        // as an empty text or null, while one left unset by the reader turns into "-" and fails
        // the comparison.
        EXPECT_EQ(back[i].testo().value_or("-"), db[i].testo().value_or(""));
        EXPECT_EQ(back[i].cap_hdr().value_or("-"), db[i].cap_hdr().value_or(Json()));
        EXPECT_EQ(back[i].cap_km().value_or("-"), db[i].cap_km().value_or(Json()));
        EXPECT_EQ(back[i].hide_cap_btm, db[i].hide_cap_btm.value_or(false));
        EXPECT_EQ(back[i].road_type_in(), db[i].road_type_in());
        EXPECT_EQ(back[i].road_type_out(), db[i].road_type_out());
        EXPECT_EQ(back[i].bivio() ? back[i].bivio()->to_json() : Json("-"),
                  db[i].bivio() ? db[i].bivio()->to_json() : Json("-"));
    }
    EXPECT_TRUE(back[2].bivio()->list);
    EXPECT_TRUE(back[5].bivio()->single);
    // Icons keep their members; "file" is found anew in the icon folders, or stays icons/<name>.
    const JsonRefList& icons = *back[2].icone();
    ASSERT_EQ(icons.size(), 2u);
    // The lookup answers with an absolute path, which replaces the one that rich_track stored.
    Json expected_found = icon(QFileInfo(user_icon).absoluteFilePath().toStdString(), 33.0, true);
    expected_found["name"] = "t01_curva.png";
    EXPECT_EQ(*icons[0], expected_found);
    Json expected_missing = icon("icons/a09_gone.png", 0.0, false);
    expected_missing["name"] = "a09_gone.png";
    EXPECT_EQ(*icons[1], expected_missing);
    // A plain point comes back bare, whatever it held.
    EXPECT_FALSE(back[3].testo() || back[3].bivio() || back[3].icone() || back[3].cap_hdr());
    EXPECT_EQ(back[3].road_type_in(), 0);
    EXPECT_EQ(r.content.title, QStringLiteral("Giro"));
}

TEST_F(RoadbookFiles, ReWritingARoadbookJustReadGivesTheSameText) {
    const TrackDb db = rich_track(tmp.filePath("x"));
    const RoadbookMeta meta{"Giro è", 2.5, "/logo.png"};
    const std::string first = json_text(roadbook_document(db, compute_waypoint_metrics(db), meta));
    // Without a lookup the result does not depend on which icons this machine has.
    const RoadbookRead r = parse_roadbook(QByteArray::fromStdString(first), "giro.json", {});
    const TrackDb& back = r.content.track;
    // The metrics are computed anew from the points read, so the coordinates must come back well
    // enough to give the same distances in the text.
    const std::string second = json_text(roadbook_document(back, compute_waypoint_metrics(back), meta));
    EXPECT_EQ(first, second);
}

TEST_F(RoadbookFiles, FailedWriteLeavesTheOldFile) {
    const QString path = tmp.filePath("keep.json");
    {
        // The inner block closes the file, so "old" is on disk before the writer replaces it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // The writer does not create missing folders: it returns a reason and leaves nothing behind.
    const auto failure = write_roadbook_file(tmp.filePath("missing-folder/new.json"), Json::object());
    ASSERT_TRUE(failure);
    EXPECT_FALSE(failure->isEmpty());
    EXPECT_FALSE(QFile::exists(tmp.filePath("missing-folder/new.json")));
    ASSERT_FALSE(write_roadbook_file(path, Json::object({{"a", 1}})));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The exact bytes: an indent of two blanks, no newline at the end, and nothing left of the old
    // content.
    EXPECT_EQ(f.readAll(), QByteArray("{\n  \"a\": 1\n}"));
}

TEST_F(RoadbookFiles, MissingFileFailsWithItsReason) {
    const RoadbookRead r = read_roadbook_file(tmp.filePath("none.json"), {});
    EXPECT_EQ(r.outcome, RoadbookRead::Outcome::failed);
    EXPECT_FALSE(r.error.isEmpty());
}

TEST(RoadbookPaths, ProposedNameIsTheSlugOfTheTitle) {
    struct Case {
        const char* last;
        const char* title;
        const char* proposed;
    };
    // The folder is that of the last file, or the working folder when there is none. The slug
    // drops the accented letter, so "Città" gives "citt", and a title without usable characters
    // becomes "roadbook".
    const Case cases[] = {
        {"", "Rally Città Nord", "/work/dir/rally-citt-nord.json"},
        {"", "   ", "/work/dir/roadbook.json"},
        {"", " ?!. ", "/work/dir/roadbook.json"},
        {"/rb/2024/old.json", "Giro 2", "/rb/2024/giro-2.json"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(proposed_roadbook_path(c.last, "/work/dir", QString::fromUtf8(c.title)), c.proposed)
            << c.title;
}

// The extension is recognised in either case and then kept as typed.
TEST(RoadbookPaths, JsonExtensionIsAddedWhenMissing) {
    EXPECT_EQ(with_json_extension("/a/giro"), "/a/giro.json");
    EXPECT_EQ(with_json_extension("/a/giro.JSON"), "/a/giro.JSON");
    EXPECT_EQ(with_json_extension("/a/giro.json"), "/a/giro.json");
}

TEST(IconFolders, UserFolderFollowsAppdata) {
    // Kept so that the value can be put back: the variable belongs to the whole process, and the
    // other tests find the icon folder through it.
    const QByteArray saved = qgetenv("APPDATA");
    qputenv("APPDATA", "/roam");
    EXPECT_EQ(USER_ICONS(), "/roam/Marvane/Icons");
    qunsetenv("APPDATA");
    EXPECT_EQ(USER_ICONS(), QDir::homePath() + "/AppData/Roaming/Marvane/Icons");
    qputenv("APPDATA", saved);
    // The order is also the search order: the user's folder comes first, so an icon there hides
    // one of the same name that belongs to the program.
    EXPECT_EQ(icon_folders("/prog"), (QStringList{USER_ICONS(), "/prog/Icons", "/prog/_internal/Icons"}));
}

TEST(IconFolders, ResolveSearchesTheFoldersInOrder) {
    QTemporaryDir program;
    ASSERT_TRUE(ensure_user_icons());
    ASSERT_TRUE(QDir().mkpath(program.filePath("Icons")));
    ASSERT_TRUE(QDir().mkpath(program.filePath("_internal/Icons")));
    // Opening for writing creates an empty file, which is enough here, since the search goes by
    // name and not by content.
    auto touch = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly);
    };
    ASSERT_TRUE(touch(program.filePath("Icons/i01_both.png")));
    ASSERT_TRUE(touch(program.filePath("_internal/Icons/i01_both.png")));
    ASSERT_TRUE(touch(program.filePath("_internal/Icons/i02_deep.png")));
    ASSERT_TRUE(touch(QDir(USER_ICONS()).filePath("i01_both.png")));
    // This file lies just above Icons, so "../secret.png" would reach it if the name were simply
    // joined to the folder. That makes the refusals below more than a missing file.
    ASSERT_TRUE(touch(program.filePath("secret.png")));
    ASSERT_TRUE(QDir().mkpath(program.filePath("Icons/i03_folder.png")));
    const QString dir = program.path();
    EXPECT_EQ(resolve_icon_path("i01_both.png", dir), QDir(USER_ICONS()).absoluteFilePath("i01_both.png"));
    // With the user's copy gone, the next folder in the order has to answer. It also clears the
    // shared folder for other tests.
    QFile::remove(QDir(USER_ICONS()).filePath("i01_both.png"));
    EXPECT_EQ(resolve_icon_path("i01_both.png", dir), program.filePath("Icons/i01_both.png"));
    EXPECT_EQ(resolve_icon_path("i02_deep.png", dir), program.filePath("_internal/Icons/i02_deep.png"));
    EXPECT_FALSE(resolve_icon_path("i03_folder.png", dir)); // a folder is no icon file
    EXPECT_FALSE(resolve_icon_path("nothing.png", dir));
    EXPECT_FALSE(resolve_icon_path("", dir));
    EXPECT_FALSE(resolve_icon_path("../secret.png", dir));
    EXPECT_FALSE(resolve_icon_path("..\\secret.png", dir));
    EXPECT_FALSE(resolve_icon_path("..", dir));
}

} // namespace
} // namespace marvane
