/*
 * Decides whether a reduction or an inversion may run, and builds the messages the window shows
 * for them. The checks change nothing and return the first reason that applies; the texts are
 * message keys with their parameters already formatted.
 */
#include "track/reshape_commands.h"

namespace marvane {

ReduceCheck check_reduce(bool roadbook_caricato, bool file_modificato, int points) {
    if (roadbook_caricato)
        return ReduceCheck::roadbook_open;
    if (file_modificato)
        return ReduceCheck::file_modified;
    // The reduction keeps both end points, so with fewer than three there is nothing it could
    // remove.
    if (points < 3)
        return ReduceCheck::too_few_points;
    return ReduceCheck::ok;
}

InvertCheck check_invert(const TrackDb& db) {
    if (db.size() < 2)
        return InvertCheck::too_few_points;
    // An inversion leaves notes only at the two ends, so a track with further notes is refused
    // rather than stripped of them.
    if (count_waypoints(db) != 2)
        return InvertCheck::not_two_waypoints;
    return InvertCheck::ok;
}

UiText reduce_refused_roadbook_text() {
    return UiText(QStringLiteral("status.reduce_refused_roadbook"));
}

UiText refused_title() {
    return UiText(QStringLiteral("title.not_allowed"));
}

UiText reduce_refused_modified_text() {
    return UiText(QStringLiteral("reduce.refused_modified"));
}

UiText invert_refused_text() {
    return UiText(QStringLiteral("invert.refused"));
}

UiText reduced_text(double threshold_m) {
    // One decimal is always written, so a threshold of 10 reads "10.0".
    return UiText(QStringLiteral("status.reduced"),
                  {{QStringLiteral("m"), QString::number(threshold_m, 'f', 1)}});
}

UiText nothing_to_reduce_text(const QString& gpx_name, int points) {
    return UiText(QStringLiteral("status.nothing_to_reduce"),
                  {{QStringLiteral("name"), gpx_name}, {QStringLiteral("n"), QString::number(points)}});
}

UiText inverted_text() {
    return UiText(QStringLiteral("status.inverted"));
}

} // namespace marvane
