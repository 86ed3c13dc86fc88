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

// Writes text to the command's error stream; the exit status of a command that failed (1).
int command_failure(CommandIo& io, const QString& text);

// Runs the command args name; its exit status (2 for wrong arguments or unreadable input).
int run_command(const QStringList& args, CommandIo io);

// From main, before any window exists: runs the command argv names and gives its exit status,
// or nullopt when the window is to start.
std::optional<int> run_command_line(int argc, char* argv[]);

} // namespace marvane
