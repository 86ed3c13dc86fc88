#pragma once

#include "openrally/openrally_import.h"

#include <QString>

namespace marvane {

// The report box of an import in the interface language: notes read and rebuilt, where the track
// came from, points inserted, markers recognised, icons placed and missing, drawings kept, what was
// dropped and why, distances that differ from Marvane's; one fact per line.
QString openrally_import_report(const OpenRallyImportReport& report, const QString& lang);

// The text of a failed import: the reason and, when known, the line.
QString openrally_import_failure(const QString& file, const GpxReadError& error, const QString& lang);

} // namespace marvane
