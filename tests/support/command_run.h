#pragma once

#include "cli/command_line.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace marvane::test {

// What a command-line job gave: its exit status and what it wrote on each stream.
struct CommandOutcome {
    int status;
    QString out, err;
};

// Runs `marvane ARGS...` in this process, with its texts in lang.
inline CommandOutcome run_cli(const QStringList& args, const QString& lang = QStringLiteral("en")) {
    QString out, err;
    QTextStream out_stream(&out), err_stream(&err);
    const int status = run_command(args, {out_stream, err_stream, lang});
    out_stream.flush();
    err_stream.flush();
    return {status, out, err};
}

// The same, in English.
inline CommandOutcome run(const QStringList& args) {
    return run_cli(args);
}

} // namespace marvane::test
