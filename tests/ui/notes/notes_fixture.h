#pragma once

#include "app/mainwindow.h"
#include "notes/note_row.h"
#include "support/window_fixture.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace marvane::test {

// A shown, active window whose selection watch is stopped, so that only the test moves the
// selection; rows exist once a database is loaded with load().
struct NotesWindow : TestWindow {
    NotesWindow() {
        window->_sel_watch->stop();
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        settle();
    }
    void load(TrackDb db) {
        window->database_traccia = std::move(db);
        window->rebuild_notes_from_db();
        window->_reset_history(); // a new document, unmodified
        settle();
    }
    NoteRow* row(int num) const {
        const auto it = window->_note_widgets_by_num.find(num);
        return it == window->_note_widgets_by_num.end() ? nullptr : it->second.data();
    }
    TrackPoint& record(int idx) const { return (*window->database_traccia)[idx]; }
};

// Eight points going north; waypoints (notes) at positions 0, 2, 3, 5 and 7.
//   note 1 (pos 0): no note fields at all
//   note 2 (pos 2): text, CAP with distance, road types 1 -> 2, one icon
//   note 3 (pos 3): CAP without distance, cap_small still shown (hide_cap_btm false)
//   note 4 (pos 5): road types stored as text and out of range
//   note 5 (pos 7): the last point
inline TrackDb roadbook_fixture() {
    TrackDb db = make_track(8, 0.002);
    db[2].set_waypoint_nota(2);
    db[3].set_waypoint_nota(3);
    db[5].set_waypoint_nota(4);
    db[7].set_waypoint_nota(5);
    db[2].note().testo = QStringLiteral("bivio a destra");
    db[2].note().cap_hdr = Json(87.4);
    db[2].note().cap_km = Json(1.254);
    db[2].hide_cap_btm = true;
    db[2].set_road_type_in(1);
    db[2].set_road_type_out(2);
    db[2].note().icone = std::make_shared<JsonRefList>();
    db[2].icone()->push_back(make_ref(Json{{"file", "/nowhere/t01_a.png"}, {"angle", 0.0}}));
    db[3].note().cap_hdr = Json(359.6);
    db[3].note().cap_km = Json(nullptr);
    db[3].hide_cap_btm = false;
    db[5].set_road_type_in("sterrato");
    db[5].set_road_type_out(9);
    return db;
}

} // namespace marvane::test
