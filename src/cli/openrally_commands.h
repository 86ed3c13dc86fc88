#pragma once

#include "cli/command_line.h"

namespace marvane {

// `marvane import-openrally IN.gpx OUT.json`: the OpenRally file as a roadbook, its kept drawings in
// the folder beside OUT, the report on standard error; 0 when written, 1 with the reason otherwise.
int run_import_openrally_command(const QStringList& arguments, CommandIo io);

// `marvane export-openrally ROADBOOK.json OUT.gpx`: the roadbook as OpenRally GPX with SVG drawings;
// 0 when written, 1 with the reason otherwise.
int run_export_openrally_command(const QStringList& arguments, CommandIo io);

} // namespace marvane
