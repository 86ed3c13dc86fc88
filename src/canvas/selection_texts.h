#pragma once

#include "app/i18n.h"

#include <QString>

#include <optional>

namespace marvane {

// Status texts of the diagram selection.
UiText blank_click_status(std::optional<int> note, std::optional<int> out, std::optional<int> bivio);
UiText out_selected_status(int note);
UiText bivio_selected_status(int note);

} // namespace marvane
