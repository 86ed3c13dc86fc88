/*
 * Turns the outcome of an extract read into translatable texts: one for a read that failed, one
 * for a read that covers the track only in part.
 */
#include "osm/extract_messages.h"

#include <algorithm>
#include <cmath>

namespace marvane {

UiText extract_failure_text(const ExtractRead& read, const QString& file) {
    switch (read.failure) {
    case ExtractRead::Failure::unreadable:
        return UiText(QStringLiteral("osm.unreadable"),
                      {{QStringLiteral("file"), file}, {QStringLiteral("err"), read.detail}});
    case ExtractRead::Failure::not_covering:
        return UiText(QStringLiteral("osm.not_covering"), {{QStringLiteral("file"), file}});
    case ExtractRead::Failure::cancelled:
        return UiText(QStringLiteral("osm.cancelled"));
    case ExtractRead::Failure::not_osm:
    case ExtractRead::Failure::none:
        break;
    }
    // Failure::none ends here too, so callers check ok() first.
    return UiText(QStringLiteral("osm.not_osm"), {{QStringLiteral("file"), file}});
}

std::optional<UiText> partial_cover_text(const RoadIndex& roads) {
    if (roads.covered >= 0.995)
        return std::nullopt;
    // Rounded down and held to 1..99, so the warning shows neither 0 nor 100: 0.004 gives 1, 0.994
    // gives 99.
    const QString pct = QString::number(std::clamp(std::floor(roads.covered * 100.0), 1.0, 99.0), 'f', 0);
    return UiText(QStringLiteral("osm.partial"), {{QStringLiteral("pct"), pct}});
}

} // namespace marvane
