#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>

namespace marvane {

// Where a command writes, and the language of its texts.
struct CommandIo {
    QTextStream& out;
    QTextStream& err;
    QString lang;
};

// `marvane COMMAND ARGUMENTS...` runs a job without a window. Whether args (the program name left
// out) name a command; anything else starts the window.
bool is_command(const QStringList& args);

// Runs the command args name; its exit status (2 for wrong arguments or unreadable input).
int run_command(const QStringList& args, CommandIo io);

// From main, before any window exists: runs the command argv names and gives its exit status,
// or nullopt when the window is to start.
std::optional<int> run_command_line(int argc, char* argv[]);

} // namespace marvane
