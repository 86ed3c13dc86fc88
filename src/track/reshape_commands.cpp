#include "track/reshape_commands.h"

namespace marvane {

ReduceCheck check_reduce(bool roadbook_caricato, bool file_modificato, int points) {
    if (roadbook_caricato)
        return ReduceCheck::roadbook_open;
    if (file_modificato)
        return ReduceCheck::file_modified;
    if (points < 3)
        return ReduceCheck::too_few_points;
    return ReduceCheck::ok;
}

InvertCheck check_invert(const TrackDb& db) {
    if (db.size() < 2)
        return InvertCheck::too_few_points;
    if (count_waypoints(db) != 2)
        return InvertCheck::not_two_waypoints;
    return InvertCheck::ok;
}

QString reduce_refused_roadbook_text() {
    return QStringLiteral("Riduzione punti non consentita su un roadbook.");
}

QString refused_title() {
    return QStringLiteral("Operazione non consentita");
}

QString reduce_refused_modified_text() {
    return QString::fromUtf8("Il file è stato modificato. Salva o ricarica prima di ridurre i punti.");
}

QString invert_refused_text() {
    return QStringLiteral("Puoi invertire solo se esistono le sole due note iniziali/finali.");
}

QString reduced_text(double threshold_m) {
    return QStringLiteral("Ridotti i punti (RDP=%1 m)").arg(threshold_m, 0, 'f', 1);
}

QString nothing_to_reduce_text(const QString& gpx_name, int points) {
    return QString::fromUtf8("Nessun punto da ridurre: già ottimizzata: %1 (%2 punti)")
        .arg(gpx_name, QString::number(points));
}

QString inverted_text() {
    return QStringLiteral("Invertita la traccia");
}

} // namespace marvane
