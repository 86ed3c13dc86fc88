#pragma once

#include "cli/command_line.h"

namespace marvane {

// `marvane check ROADBOOK.json`: prints the check's findings, one line each with the note number
// first, and exits 0 when there is none, 1 when there are some.
int run_check_command(const QStringList& arguments, CommandIo io);

} // namespace marvane
