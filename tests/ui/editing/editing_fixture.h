#pragma once

#include "support/window_fixture.h"

#include <QJsonObject>
#include <QLabel>
#include <QStatusBar>
#include <QStringList>

#include <initializer_list>

namespace marvane::test {

// A window with a track loaded as the GPX import leaves it, and helpers to read what it says.
struct EditingWindow : TestWindow {
    // n points going north from (45.0, 9.0); the listed positions are the waypoints, numbered.
    void load(int n, std::initializer_list<int> waypoints) {
        TrackDb db;
        for (int i = 0; i < n; ++i)
            db.push_back(TrackPoint::plain(i, 45.0 + i * 0.001, 9.0));
        load(std::move(db), waypoints);
    }
    void load(TrackDb db, std::initializer_list<int> waypoints) {
        for (auto& p : db)
            clear_waypoint(p);
        for (int i : waypoints)
            set_placeholder_waypoint(db[i]);
        renumber_waypoints(db);
        window->database_traccia = std::move(db);
        window->num_punti_traccia = static_cast<int>(window->database_traccia->size());
        window->_recount_notes();
        window->update_menu_traccia();
        window->_reset_history(); // a new document, unmodified
    }
    TrackDb& db() const { return *window->database_traccia; }
    QString status() const { return window->statusBar()->currentMessage(); }
    // The permanent status line ends with the command's own text.
    bool status_says(const QString& text) const { return status().endsWith(QString::fromUtf8(" — ") + text); }
    bool wait_status(const QString& text, int ms = 2000) const {
        return wait_until([&] { return status_says(text); }, ms);
    }
    bool wait_tell(int count = 1) const {
        return wait_until([&] { return dialogs->count(QStringLiteral("tell")) >= count; });
    }
    QStringList dump() const {
        QStringList out;
        for (const auto& p : db())
            out << dump_record(p);
        return out;
    }
};

} // namespace marvane::test
