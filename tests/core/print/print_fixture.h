#pragma once

#include "support/test_paths.h"
#include "track/cap.h"
#include "track/track_point.h"

#include <QDir>

#include <vector>

namespace marvane::test {

// A roadbook as a navigator writes one: a track heading north with a turn at every note, notes at
// the given point positions (points ~11 m apart), each with a text, every third with a CAP, every
// other with a junction, and icons from the program's folder (a danger sign on the first note).
inline TrackDb print_roadbook(const std::vector<int>& note_points) {
    TrackDb db;
    const int n = note_points.back() + 1;
    double lat = 45.0, lon = 9.0;
    for (int i = 0; i < n; ++i) {
        db.push_back(TrackPoint::plain(i, lat, lon));
        const bool east = (i / 40) % 2 == 0;
        lat += 0.0001;
        lon += east ? 0.00004 : -0.00003;
    }
    const QDir icons(program_dir() + QStringLiteral("/Icons"));
    const QString files[] = {QStringLiteral("a03_pericolo_3.png"), QStringLiteral("a05_dosso.png"),
                             QStringLiteral("i01_rifornimento.png")};
    for (size_t k = 0; k < note_points.size(); ++k) {
        TrackPoint& p = db[static_cast<size_t>(note_points[k])];
        set_placeholder_waypoint(p);
        p.note().testo = QStringLiteral("nota %1 a destra dopo il ponte").arg(k + 1);
        p.set_road_type_in(static_cast<int>(k % 4));
        p.set_road_type_out(static_cast<int>((k + 1) % 5));
        if (k % 2 == 0) {
            auto branches = std::make_shared<JsonRefList>();
            branches->push_back(
                make_ref(Json{{"pivot", {0.0, 0.0}}, {"punta", {-40.0, -20.0}}, {"th", 8.0}, {"rt", 2}}));
            p.note().bivio = Bivio::of(branches);
        }
        if (k % 3 == 0) {
            auto list = std::make_shared<JsonRefList>();
            const QString& name = files[(k / 3) % 3];
            const QString file = icons.filePath(name);
            list->push_back(make_ref(Json{{"file", file.toStdString()},
                                          {"name", name.toStdString()},
                                          {"pos", {40.0, -60.0}},
                                          {"angle", 0.0},
                                          {"flipX", false},
                                          {"size", 28}}));
            p.note().icone = list;
        }
    }
    renumber_waypoints(db);
    for (size_t k = 0; k + 1 < note_points.size(); k += 3)
        if (const auto cap = cap_between(db, note_points[k], note_points[k + 1]))
            set_cap(db[static_cast<size_t>(note_points[k])], *cap);
    return db;
}

// Twenty notes; after notes 4 and 11 the next note is near (about 165 m: green, no rule), after
// note 7 nearer than 300 m only (about 275 m: green, with its rule).
inline std::vector<int> twenty_note_points() {
    std::vector<int> points{0};
    const int gaps[] = {120, 90, 60, 15, 80, 70, 25, 90, 100, 70, 15, 60, 90, 80, 70, 100, 60, 90, 80};
    for (const int gap : gaps)
        points.push_back(points.back() + gap);
    return points;
}

} // namespace marvane::test
