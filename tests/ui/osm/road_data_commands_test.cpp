// Map › "Dati stradali…" and "Disegna incroci dai dati stradali": an extract picked through the
// dialogs, its road junctions reviewed and drawn on the notes, each command one undo step.
#include "support/osm_fixture.h"
#include "support/window_fixture.h"

#include <QAction>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::TestWindow;

// North 500 m up a primary road, then east on a dirt track; a path crosses 250 m from the start.
class RoadData : public ::testing::Test {
protected:
    void SetUp() override {
        extract = dir.filePath(QStringLiteral("area.osm"));
        ASSERT_TRUE(test::write_bytes(
            extract, test::osm_xml({{{{0, -520}, {0, 0}, {0, 400}}, QStringLiteral("primary")},
                                    {{{0, 0}, {520, 0}}, QStringLiteral("track")},
                                    {{{-300, -250}, {300, -250}}, QStringLiteral("path")}},
                                   std::pair(QPointF(-1000, -1000), QPointF(1000, 1000)))));
    }

    void load(std::vector<int> notes) {
        TrackDb db = test::track_through({{0, -500}, {0, 0}, {500, 0}});
        notes.push_back(0);
        notes.push_back(static_cast<int>(db.size()) - 1);
        for (int idx : notes)
            set_placeholder_waypoint(db[static_cast<std::size_t>(idx)]);
        renumber_waypoints(db);
        w->database_traccia = std::move(db);
        w->num_punti_traccia = static_cast<int>(w->database_traccia->size());
        w->update_menu_traccia();
        w->_reset_history();
    }

    const TrackPoint& at(int idx) { return (*w->database_traccia)[static_cast<std::size_t>(idx)]; }
    std::size_t branches_at(int idx) { return at(idx).bivio() ? at(idx).bivio()->branches().size() : 0; }

    QTemporaryDir dir;
    QString extract;
    TestWindow w;
};

constexpr int kCorner = 100; // the track point at the corner

TEST_F(RoadData, TheJunctionsOfTheChosenExtractAreProposedAndDrawnAsOneStep) {
    load({});
    w.dialogs->files.push_back(extract);
    w.dialogs->picks.push_back(0); // every road, trails included
    w.dialogs->reviews.push_back({30.0, std::vector<int>{0, 1}});
    w->act_dati_stradali->trigger();
    EXPECT_EQ(w.dialogs->count(QStringLiteral("progress")), 1);
    EXPECT_FALSE(w.dialogs->progress_shown.empty());
    ASSERT_EQ(w.dialogs->reviewed.size(), 1u);
    ASSERT_EQ(w.dialogs->reviewed[0].size(), 2u);
    EXPECT_EQ(w.dialogs->reviewed[0][0].road, RoadClass::trail);
    EXPECT_EQ(w.dialogs->reviewed[0][1].road, RoadClass::main);
    EXPECT_EQ(count_waypoints(*w->database_traccia), 4);
    // The primary road going on north from the corner, the IN on the primary, the OUT on the track.
    EXPECT_EQ(branches_at(kCorner), 1u);
    EXPECT_EQ(road_type_code(at(kCorner).road_type_in()), 2);
    EXPECT_EQ(road_type_code(at(kCorner).road_type_out()), 3);

    w->act_annulla->trigger();
    TestWindow::settle();
    EXPECT_EQ(count_waypoints(*w->database_traccia), 2);
    EXPECT_EQ(branches_at(kCorner), 0u);
}

TEST_F(RoadData, BranchesAreDrawnOnTheNotesOnRequestAndOneUndoRemovesThem) {
    load({kCorner});
    w->act_disegna_incroci->trigger();
    EXPECT_EQ(branches_at(kCorner), 0u); // no extract chosen yet

    w.dialogs->files.push_back(extract);
    w.dialogs->picks.push_back(2);                      // paved roads only
    w.dialogs->reviews.push_back({30.0, std::nullopt}); // the review cancelled
    w->act_dati_stradali->trigger();
    ASSERT_EQ(w.dialogs->reviewed.size(), 1u);
    EXPECT_TRUE(w.dialogs->reviewed[0].empty()); // the corner has its note; the path is no paved road
    EXPECT_EQ(branches_at(kCorner), 0u);

    w->act_disegna_incroci->trigger();
    EXPECT_EQ(branches_at(kCorner), 1u);
    EXPECT_EQ(road_type_code(at(kCorner).road_type_out()), 3);
    EXPECT_TRUE(w->file_modificato_flag);
    EXPECT_EQ(w.dialogs->count(QStringLiteral("progress")), 1); // the roads read once
    w->act_annulla->trigger();
    TestWindow::settle();
    EXPECT_EQ(branches_at(kCorner), 0u);
    EXPECT_EQ(road_type_code(at(kCorner).road_type_out()), 0);
}

TEST_F(RoadData, AFileThatIsNoExtractIsRefusedWithAMessage) {
    load({});
    const QString text = dir.filePath(QStringLiteral("notes.osm"));
    ASSERT_TRUE(test::write_bytes(text, "not a map\n"));
    w.dialogs->files.push_back(text);
    w.dialogs->picks.push_back(0);
    w->act_dati_stradali->trigger();
    const auto* told = w.dialogs->last(QStringLiteral("tell"));
    ASSERT_TRUE(told);
    EXPECT_EQ(told->icon, QMessageBox::Warning);
    EXPECT_TRUE(told->text.contains(QStringLiteral("notes.osm"))) << told->text.toStdString();
    EXPECT_TRUE(w.dialogs->reviewed.empty());
    w->act_disegna_incroci->trigger();
    EXPECT_EQ(w.dialogs->count(QStringLiteral("tell")), 1); // no extract kept: only asked to pick one
}

TEST_F(RoadData, CancellingTheReadChoosesNoExtract) {
    load({});
    w.dialogs->files.push_back(extract);
    w.dialogs->picks.push_back(0);
    w.dialogs->cancel_progress_at = 0;
    w->act_dati_stradali->trigger();
    EXPECT_TRUE(w.dialogs->reviewed.empty());
    EXPECT_EQ(w.dialogs->count(QStringLiteral("tell")), 0);
    EXPECT_TRUE(w->road_extract.isEmpty());
    EXPECT_FALSE(w->file_modificato_flag);
}

} // namespace
} // namespace marvane
