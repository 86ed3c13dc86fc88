/*
 * Opens the user's settings store under one fixed pair of names.
 */
#include "app/program_settings.h"

namespace marvane {

QSettings program_settings() {
    return QSettings(QStringLiteral("Oskel"), QStringLiteral("Marvane"));
}

} // namespace marvane
