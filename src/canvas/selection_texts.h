#pragma once

#include <QString>

#include <optional>

namespace marvane {

// Status texts of the diagram selection.
QString out_selected_status(int note);
QString bivio_selected_status(int note);

} // namespace marvane
