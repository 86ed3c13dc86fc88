#include "canvas/selection_texts.h"

namespace marvane {

QString out_selected_status(int note) {
    return QStringLiteral("OUT su nota=") + QString::number(note) + QStringLiteral("  (bivio deselezionato)");
}

QString bivio_selected_status(int note) {
    return QStringLiteral("Bivio selezionato su nota ") + QString::number(note);
}

} // namespace marvane
