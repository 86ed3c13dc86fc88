// Prints the map page scripts of the program as one JSON object, so the page tests run their exact text.
// Values that the scripts take are sentinels, replaced by the tests: __POINTS__, 9876501 and 9876502
// (pixel x and y), 9876503 (track position), __LANG__ and __NOTICE__ (language and its texts),
// __COORDINATES__ and [9876504] (the compact track), __URL__ and 9876505 (the track's address and serial).
#include "map/page_scripts.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

int main() {
    using namespace marvane::page;
    QJsonObject out;
    out[QStringLiteral("load_track")] = load_track(QByteArrayLiteral("__POINTS__"));
    out[QStringLiteral("load_track_packed")] =
        load_track_packed(QByteArrayLiteral("__COORDINATES__"), QByteArrayLiteral("[9876504]"));
    out[QStringLiteral("load_track_from")] =
        load_track_from(QUrl(QStringLiteral("__URL__")), QByteArrayLiteral("[9876504]"), 9876505);
    out[QStringLiteral("recenter_when_idle")] = recenter_when_idle();
    out[QStringLiteral("selected_index")] = selected_index();
    out[QStringLiteral("toggle_labels_true")] = toggle_labels(true);
    out[QStringLiteral("toggle_labels_false")] = toggle_labels(false);
    out[QStringLiteral("set_outdoor")] = set_outdoor();
    out[QStringLiteral("move_mode_start")] = move_mode_start();
    out[QStringLiteral("move_mode_stop")] = move_mode_stop();
    out[QStringLiteral("read_move_target")] = read_move_target();
    out[QStringLiteral("clear_move_target")] = clear_move_target();
    out[QStringLiteral("clear_selection")] = clear_selection();
    out[QStringLiteral("read_cursor")] = read_cursor();
    out[QStringLiteral("read_lnglat_at")] = read_lnglat_at(9876501, 9876502);
    out[QStringLiteral("focus_point")] = focus_point(9876503);
    out[QStringLiteral("set_language")] =
        set_language(QStringLiteral("__LANG__"), QStringLiteral("__NOTICE__"));
    const QByteArray json = QJsonDocument(out).toJson(QJsonDocument::Compact);
    std::fwrite(json.constData(), 1, static_cast<std::size_t>(json.size()), stdout);
    return 0;
}
