/*
 * Pairs each selection message's key with the note number as its named argument, leaving the
 * translation to the caller.
 */
#include "canvas/selection_texts.h"

namespace marvane {

UiText out_selected_status(int note) {
    return UiText(QStringLiteral("status.out_selected"), {{QStringLiteral("note"), QString::number(note)}});
}

UiText bivio_selected_status(int note) {
    return UiText(QStringLiteral("status.bivio_selected"), {{QStringLiteral("note"), QString::number(note)}});
}

} // namespace marvane
