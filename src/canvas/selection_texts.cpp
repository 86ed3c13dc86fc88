#include "canvas/selection_texts.h"

namespace marvane {

namespace {
QString number_or_dash(std::optional<int> n) {
    return n ? QString::number(*n) : QStringLiteral("—");
}
} // namespace

UiText blank_click_status(std::optional<int> note, std::optional<int> out, std::optional<int> bivio) {
    return UiText(QStringLiteral("status.blank_click"), {{QStringLiteral("note"), number_or_dash(note)},
                                                         {QStringLiteral("out"), number_or_dash(out)},
                                                         {QStringLiteral("bivio"), number_or_dash(bivio)}});
}

UiText out_selected_status(int note) {
    return UiText(QStringLiteral("status.out_selected"), {{QStringLiteral("note"), QString::number(note)}});
}

UiText bivio_selected_status(int note) {
    return UiText(QStringLiteral("status.bivio_selected"), {{QStringLiteral("note"), QString::number(note)}});
}

} // namespace marvane
