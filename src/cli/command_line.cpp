#include "cli/command_line.h"

#include "app/i18n.h"
#include "cli/check_command.h"
#include "cli/propose_command.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSettings>

#include <array>
#include <cstdio>

namespace marvane {

namespace {

struct Command {
    const char* name;
    int (*run)(const QStringList& arguments, CommandIo io);
};

// New commands join here.
const std::array kCommands{
    Command{"check", run_check_command},
    Command{"propose", run_propose_command},
};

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
    if (!is_command(args))
        return std::nullopt;
    const QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = run_command(args, {out, err, stored_language()});
    out.flush();
    err.flush();
    return status;
}

} // namespace marvane
