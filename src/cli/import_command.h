#pragma once

#include "cli/command_line.h"

namespace marvane {

// `marvane import IN.rn2|IN.tlp OUT.json`: the roadbook of another editor written as a roadbook file,
// with the import's report on standard error. 0 when written, 1 when the file could not be imported
// or written, 2 for wrong arguments.
int run_import_command(const QStringList& arguments, CommandIo io);

} // namespace marvane
