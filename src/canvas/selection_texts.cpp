#include "canvas/selection_texts.h"

namespace marvane {

namespace {
QString number_or_dash(std::optional<int> n) {
    return n ? QString::number(*n) : QStringLiteral("—");
}
} // namespace

QString blank_click_status(std::optional<int> note, std::optional<int> out, std::optional<int> bivio) {
    return QStringLiteral("nota=") + number_or_dash(note) + QStringLiteral("  out=") + number_or_dash(out) +
           QStringLiteral("  bivio=") + number_or_dash(bivio);
}

QString out_selected_status(int note) {
    return QStringLiteral("OUT su nota=") + QString::number(note) + QStringLiteral("  (bivio deselezionato)");
}

QString bivio_selected_status(int note) {
    return QStringLiteral("Bivio selezionato su nota ") + QString::number(note);
}

} // namespace marvane
