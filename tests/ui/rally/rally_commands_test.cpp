/*
 * Drives rally marking of notes through a scripted window: kinds picked from the menu on a note's
 * number, values given in the rally dialog, undo, save and open, the roadbook check and the export
 * it guards. Each test loads the same six-note roadbook, queues its answers in w.dialogs before
 * the step that opens a dialog, and then compares the recorded dialog calls with the rows, the
 * track and the window's flags. The answers have to be queued first, because a dialog without one
 * counts as closed.
 */
#include "notes/note_row.h"
#include "support/window_fixture.h"
#include "track/rally_note.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::make_track;
using test::TestWindow;

// Menu entries: none, the kinds in their order, a separator, the dialog.
int menu_item(RallyKind kind) {
    // The added 1 skips the "none" entry at index 0. With three kinds, the second has offset 1 and
    // so entry 2. A kind missing from the list would land on the separator.
    const auto& kinds = rally_kinds();
    return static_cast<int>(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin()) + 1;
}
int dialog_item() {
    // The last kind sits at index size() and the separator at size() + 1. With three kinds the
    // dialog entry is therefore 5.
    return static_cast<int>(rally_kinds().size()) + 2;
}

// A window in Italian holding a 30-point track with six notes, its rows built.
void load_roadbook(TestWindow& w) {
    // The tests compare with Italian literals, so the language is set before any text is built.
    w->set_language(QStringLiteral("it"));
    TrackDb db = make_track(30, 0.003);
    // These become notes 1 to 6 in track order, so note 3 is point 10 and note 6 is the last
    // point, 29.
    for (const int i : {0, 5, 10, 15, 20, 29})
        set_placeholder_waypoint(db[static_cast<size_t>(i)]);
    renumber_waypoints(db);
    w->database_traccia = std::move(db);
    w->num_punti_traccia = 30;
    w->title_edit->setText(QStringLiteral("Speciale"));
    // The undo history starts from the loaded track: undoing a test's own steps has to lead back
    // to this unmodified state.
    w->_reset_history();
    w->update_menu_traccia();
    w->rebuild_notes_from_db();
}

NoteRow& row(TestWindow& w, int num) {
    NoteRow* r = w->_note_row(num);
    EXPECT_NE(r, nullptr) << "note " << num;
    return *r;
}

void right_click_number(TestWindow& w, int num) {
    // Only a press is sent, with no release, so the menu has to open on the press itself. Any pick
    // must be queued before this call.
    QLabel* box = row(w, num).box_num();
    QTest::mousePress(box, Qt::RightButton, {}, box->rect().center());
    TestWindow::settle();
}

const std::optional<RallyFields>& rally_of(TestWindow& w, int num) {
    // Goes from the number on the row to the point's index in the track. The window must hold a
    // track, and at() throws for a number that no note has.
    return (*w->database_traccia)[static_cast<size_t>(w->_note_idx_by_num.at(num))].rally();
}

TEST(RallyCommands, AKindFromTheNumberMenuMarksTheRowAsOneStep) {
    TestWindow w;
    load_roadbook(w);
    w.dialogs->menu_picks = {menu_item(RallyKind::wpm)};
    right_click_number(w, 2);
    const auto* menu = w.dialogs->last(QStringLiteral("menu"));
    ASSERT_NE(menu, nullptr);
    // The menu call is recorded with the text of its entries in filter and the index of the
    // checked entry in text.
    EXPECT_TRUE(menu->filter.contains(QStringLiteral("WPM — Waypoint mascherato (800/90 m)")))
        << menu->filter.toStdString();
    ASSERT_TRUE(rally_of(w, 2));
    EXPECT_EQ(rally_of(w, 2)->kind, RallyKind::wpm);
    // No dialog was answered here: the 90 comes with the kind and matches the second figure of its
    // menu entry.
    EXPECT_EQ(rally_of(w, 2)->clear, 90);
    EXPECT_EQ(row(w, 2).rally_mark()->text(), QStringLiteral("WPM"));
    EXPECT_FALSE(row(w, 2).rally_mark()->isHidden());
    EXPECT_TRUE(row(w, 3).rally_mark()->isHidden());
    EXPECT_TRUE(w->file_modificato_flag);
    EXPECT_EQ(w->act_annulla->text(), QStringLiteral("Annulla: tipo rally della nota"));

    // The menu shows the kind checked; "none" takes it away again.
    w.dialogs->menu_picks = {0};
    right_click_number(w, 2);
    EXPECT_EQ(w.dialogs->last(QStringLiteral("menu"))->text, QString::number(menu_item(RallyKind::wpm)));
    EXPECT_FALSE(rally_of(w, 2));
    // Two steps are on the history by now, the marking and its removal. The first undo brings WPM
    // back, the second returns to the loaded roadbook, which clears the modified flag.
    w->annulla();
    ASSERT_TRUE(rally_of(w, 2));
    EXPECT_EQ(row(w, 2).rally_mark()->text(), QStringLiteral("WPM"));
    w->annulla();
    EXPECT_FALSE(rally_of(w, 2));
    EXPECT_TRUE(row(w, 2).rally_mark()->isHidden());
    EXPECT_FALSE(w->file_modificato_flag);
}

TEST(RallyCommands, ALeftPressOrAClosedMenuChangesNothing) {
    TestWindow w;
    load_roadbook(w);
    QLabel* box = row(w, 2).box_num();
    QTest::mousePress(box, Qt::LeftButton, {}, box->rect().center());
    TestWindow::settle();
    EXPECT_EQ(w.dialogs->count(QStringLiteral("menu")), 0);
    right_click_number(w, 2); // no pick queued: the menu closes
    EXPECT_EQ(w.dialogs->count(QStringLiteral("menu")), 1);
    EXPECT_FALSE(rally_of(w, 2));
    EXPECT_FALSE(w->file_modificato_flag);
}

TEST(RallyCommands, AZoneAsksForItsLimitAndAResetRestartsTheDistancesAcrossSaveAndOpen) {
    QTemporaryDir dir;
    TestWindow w;
    load_roadbook(w);
    RallyFields zone = with_kind({}, RallyKind::dz);
    zone.speed = 50;
    w.dialogs->menu_picks = {menu_item(RallyKind::dz)};
    // A zone needs a limit that the menu can't give, so picking dz also opens the rally dialog,
    // and this answer is what the note gets.
    w.dialogs->rally_answers = {zone};
    right_click_number(w, 3);
    ASSERT_TRUE(w.dialogs->rally_shown);
    // The dialog opens with the picked kind already filled in.
    EXPECT_EQ(w.dialogs->rally_shown->kind, RallyKind::dz);
    EXPECT_EQ(row(w, 3).rally_mark()->text(), QStringLiteral("DZ 50"));

    // Kept from before the reset, to show below that the total really changed.
    const QString before_reset = row(w, 5).lbl_prog()->text();
    RallyFields reset;
    reset.reset = true;
    w.dialogs->menu_picks = {dialog_item()};
    w.dialogs->rally_answers = {reset};
    right_click_number(w, 4);
    EXPECT_EQ(row(w, 4).lbl_prog()->text(), QStringLiteral("0.00"));
    EXPECT_FALSE(row(w, 4).reset_line()->isHidden());
    EXPECT_TRUE(row(w, 5).reset_line()->isHidden());
    // With the count restarted at note 4, the total at note 5 covers just the stretch from note 4,
    // which is its partial distance.
    EXPECT_EQ(row(w, 5).lbl_prog()->text(), row(w, 5).lbl_parz()->text());
    EXPECT_NE(row(w, 5).lbl_prog()->text(), before_reset);
    EXPECT_EQ(w->act_annulla->text(), QStringLiteral("Annulla: tipo rally della nota"));

    const QString path = dir.filePath(QStringLiteral("speciale.json"));
    w.dialogs->files = {path};
    ASSERT_TRUE(w->salva_roadbook());
    // A second window shares no state with the first, so what it shows can come only from the
    // file.
    TestWindow again;
    again.dialogs->files = {path};
    again->apri_roadbook();
    ASSERT_TRUE(again->_note_row(3));
    EXPECT_EQ(row(again, 3).rally_mark()->text(), QStringLiteral("DZ 50"));
    EXPECT_EQ(row(again, 4).lbl_prog()->text(), QStringLiteral("0.00"));
    EXPECT_FALSE(row(again, 4).reset_line()->isHidden());
    EXPECT_EQ(rally_of(again, 3), zone);
}

TEST(RallyCommands, TheReportNamesTheUnclosedZoneUntilItIsClosed) {
    TestWindow w;
    load_roadbook(w);
    using K = RallyKind;
    const std::pair<int, K> kinds[] = {{1, K::dss}, {2, K::wpm}, {3, K::dz}, {6, K::ass}};
    for (const auto& [num, kind] : kinds) {
        RallyFields f = with_kind({}, kind);
        // A zone without a limit is a finding of its own; with 50 set, the open zone is the single
        // line left in the report.
        if (kind == K::dz)
            f.speed = 50;
        w->_set_note_rally(num, f);
    }
    EXPECT_TRUE(w->act_verifica_roadbook->isEnabled());
    w->act_verifica_roadbook->trigger();
    // The report stays open after trigger() returns, as a child of the window found by its object
    // name. The test goes on using the same list while it edits notes.
    auto* report = w->findChild<QDialog*>(QStringLiteral("rally-check-report"));
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->windowTitle(), QStringLiteral("Verifica roadbook"));
    auto* list = report->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    EXPECT_TRUE(list->item(0)->text().startsWith(QStringLiteral("3: Zona di velocità aperta")))
        << list->item(0)->text().toStdString();

    // A click on the line selects its note.
    const int page_calls = static_cast<int>(w.page->scripts.size());
    // Emitting the signal directly stands in for a mouse click on the line.
    list->itemClicked(list->item(0));
    EXPECT_GT(static_cast<int>(w.page->scripts.size()), page_calls);
    // Note 3 is point 10, so the last script sent to the page has to contain 10.
    EXPECT_TRUE(w.page->scripts.back().contains(QString::number(w->_note_idx_by_num.at(3))));

    // Closing the zone through the menu updates the open report.
    w.dialogs->menu_picks = {menu_item(K::fz)};
    right_click_number(w, 5);
    // The count is 1 before and after the fix, since a report without findings shows one line
    // saying so. Only the text tells the two apart.
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(),
              QStringLiteral("Nessun problema: il roadbook è pronto per i lettori digitali."));
}

TEST(RallyCommands, TheExportAsksFirstWhenTheCheckFindsSomething) {
    QTemporaryDir dir;
    TestWindow w;
    load_roadbook(w);
    w->_set_note_rally(3, with_kind({}, RallyKind::dz)); // no start, no limit, no end
    w->last_roadbook_path = dir.filePath(QStringLiteral("speciale.json"));
    // Declines the question, so the export must stop before it asks for a file name.
    w.dialogs->choices = {false};
    w->esporta_openrally();
    const auto* asked = w.dialogs->last(QStringLiteral("choose"));
    ASSERT_NE(asked, nullptr);
    EXPECT_TRUE(asked->text.contains(QStringLiteral("3: DZ senza limite di velocità")))
        << asked->text.toStdString();
    EXPECT_EQ(w.dialogs->count(QStringLiteral("save")), 0);

    w.dialogs->choices = {true};
    w.dialogs->files = {dir.filePath(QStringLiteral("lettore.gpx"))};
    w->esporta_openrally();
    // The count covers both attempts: one save dialog in all means that only the accepted export
    // reached it.
    EXPECT_EQ(w.dialogs->count(QStringLiteral("save")), 1);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("lettore.gpx"))));
}

} // namespace
} // namespace marvane
