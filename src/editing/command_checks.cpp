/*
 * Decides from the number of points alone whether a point command can start, before the page is
 * asked anything.
 */
#include "editing/command_checks.h"

namespace marvane {

std::optional<EditOutcome> refuse_before_query(PointCommand command, const TrackDb* db) {
    // An absent track counts as zero points, so each command refuses it.
    const std::size_t n = db ? db->size() : 0;
    switch (command) {
    case PointCommand::AddWaypoint:
    case PointCommand::AddIntermediate:
    case PointCommand::WaypointToTrackPoint:
        if (n == 0)
            return EditOutcome::silent();
        break;
    case PointCommand::AddOnLine:
        if (n < 2)
            return EditOutcome::silent();
        break;
    case PointCommand::Delete:
        // Deleting from three points still leaves two; unlike the other refusals, this one tells
        // the user why.
        if (n < 3)
            return EditOutcome::status(UiText(QStringLiteral("edit.need_three_points")));
        break;
    }
    return std::nullopt;
}

} // namespace marvane
