#pragma once

#include "cli/command_line.h"
#include "print/print_options.h"

#include <optional>

namespace marvane {

// `marvane print [--paper a5|a4|roll145|roll148|roll150] [--rows N] ROADBOOK.json OUT.pdf`: the
// roadbook printed for holders with the saved layout choices, changed by the given ones. Exits 0,
// or 1 with the reason on the error stream. The settings are read, never written. Needs a
// QGuiApplication (fonts); the command line makes one on the offscreen platform.
int run_print_command(const QStringList& arguments, CommandIo io);

// What the arguments ask for: the two files and the options as the saved ones changed by the
// given; nullopt for arguments that do not fit the usage.
struct PrintJob {
    QString roadbook;
    QString pdf;
    PrintOptions options;
};
std::optional<PrintJob> parse_print_arguments(const QStringList& arguments, const PrintOptions& saved);

} // namespace marvane
