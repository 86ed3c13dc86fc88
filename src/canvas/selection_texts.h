#pragma once

#include "app/i18n.h"

#include <QString>

#include <optional>

namespace marvane {

// Status texts of the diagram selection.
UiText out_selected_status(int note);
UiText bivio_selected_status(int note);

} // namespace marvane
