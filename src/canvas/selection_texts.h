#pragma once

#include <QString>

#include <optional>

namespace marvane {

// Status texts of the diagram selection.
QString blank_click_status(std::optional<int> note, std::optional<int> out, std::optional<int> bivio);
QString out_selected_status(int note);
QString bivio_selected_status(int note);

} // namespace marvane
