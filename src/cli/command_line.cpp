/*
 * Decides whether the program runs as a command or opens its window, and runs the command. One
 * table ties each command name to its function, its usage text and the kind of Qt application it
 * needs; dispatch, help and is_command all read that table. run_command_line looks the name up
 * first, builds the matching application, then passes the streams and language on to the command.
 */
#include "cli/command_line.h"

#include "app/i18n.h"
#include "cli/check_command.h"
#include "cli/import_command.h"
#include "cli/openrally_commands.h"
#include "cli/print_command.h"
#include "cli/propose_command.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QSettings>

#include <array>
#include <cstdio>
#include <memory>

namespace marvane {

namespace {

struct Command {
    const char* name;
    int (*run)(const QStringList& arguments, CommandIo io);
    const char* usage_key = nullptr; // listed by --help
    bool paints = false;             // needs fonts and painting: a QGuiApplication, offscreen
};

// Declared ahead of the table because the two refer to each other: the table stores this function,
// and its body walks the table.
int run_help_command(const QStringList& arguments, CommandIo io);

// New commands join here.
const std::array kCommands{
    Command{"check", run_check_command, "cli.check_usage"},
    Command{"import", run_import_command, "cli.import_usage"},
    Command{"propose", run_propose_command, "cli.propose_usage"},
    Command{"print", run_print_command, "cli.print_usage", true},
    Command{"--help", run_help_command},
    Command{"import-openrally", run_import_openrally_command, "cli.import_openrally_usage", true},
    Command{"export-openrally", run_export_openrally_command, "cli.export_openrally_usage", true},
};

int run_help_command(const QStringList&, CommandIo io) {
    io.out << translate(io.lang, QStringLiteral("cli.help")) << '\n';
    for (const Command& c : kCommands)
        if (c.usage_key)
            io.out << "  " << translate(io.lang, QString::fromLatin1(c.usage_key)) << '\n';
    return 0;
}

// The match is exact and case-sensitive, on the first argument alone, so "Check" or a command name
// in second place gives null and the window starts.
const Command* find_command(const QStringList& args) {
    if (args.isEmpty())
        return nullptr;
    for (const Command& c : kCommands)
        if (args.front() == QLatin1String(c.name))
            return &c;
    return nullptr;
}

QString stored_language() {
    const QSettings settings(QStringLiteral("Oskel"), QStringLiteral("Marvane"));
    return choose_language(settings.value(QStringLiteral("lang")).toString(), QLocale::system().name());
}

} // namespace

int command_failure(CommandIo& io, const QString& text) {
    io.err << text << '\n';
    return 1;
}

bool is_command(const QStringList& args) {
    return find_command(args) != nullptr;
}

int run_command(const QStringList& args, CommandIo io) {
    const Command* command = find_command(args);
    if (!command)
        return 2;
    return command->run(args.mid(1), io);
}

std::optional<int> run_command_line(int argc, char* argv[]) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const Command* command = find_command(args);
    if (!command)
        return std::nullopt;
    // A command never shows a window: one that paints does so on the offscreen platform.
    if (command->paints)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform variable has to be set before this point, since QGuiApplication loads its
    // platform plugin while it is being constructed. On the nullopt path above no application
    // exists yet, so main can still create its own.
    const std::unique_ptr<QCoreApplication> app = command->paints
                                                      ? std::make_unique<QGuiApplication>(argc, argv)
                                                      : std::make_unique<QCoreApplication>(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // CommandIo holds references to the two local streams, so they must outlive the call.
    const int status = run_command(args, {out, err, stored_language()});
    out.flush();
    err.flush();
    return status;
}

} // namespace marvane
