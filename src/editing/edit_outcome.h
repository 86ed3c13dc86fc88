#pragma once

#include "app/i18n.h"

#include <QString>

#include <optional>

namespace marvane {

// How a point command ends: what it tells the user and what it changed in the track.
struct EditOutcome {
    enum class Report { None, Status, Information, Warning };

    Report report = Report::None;
    UiText title;                   // message boxes only
    UiText text;                    // the status text, or the text of the box
    bool changed = false;           // the track database was changed
    bool points_changed = false;    // points were inserted or removed
    bool waypoints_changed = false; // waypoints were added, removed or renumbered
    bool distance_changed = false;  // the length of the track may differ
    int position = -1;              // the point the change is about
    std::optional<int> note_num;    // adding a waypoint: the number it received

    static EditOutcome silent() { return {}; }
    static EditOutcome status(UiText text) {
        EditOutcome o;
        o.report = Report::Status;
        o.text = std::move(text);
        return o;
    }
    static EditOutcome box(Report kind, UiText title, UiText text) {
        EditOutcome o;
        o.report = kind;
        o.title = std::move(title);
        o.text = std::move(text);
        return o;
    }
    static EditOutcome done(UiText text, int position) {
        EditOutcome o = status(std::move(text));
        o.changed = true;
        o.position = position;
        return o;
    }
};

} // namespace marvane
