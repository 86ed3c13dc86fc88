#include "app/mainwindow.h"
#include "app/program_folder.h"
#include "app/self_test.h"
#include "app/startup.h"
#include "cli/command_line.h"
#include "build_settings.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    // Answered before anything needs a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("marvane %s\n", marvane::build::kAppVersion);
        return 0;
    }
    if (const auto status = marvane::run_command_line(argc, argv))
        return *status;
    marvane::prepare_web_engine();
    QApplication app(argc, argv);
    const QString program_dir = marvane::find_program_folder(QCoreApplication::applicationDirPath());
    const QString problem = marvane::map_page_problem(program_dir);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "marvane: %s\n", problem.toLocal8Bit().constData());
        QMessageBox::critical(nullptr, QStringLiteral("Marvane"), problem);
        return 2;
    }
    if (argc == 3 && std::strcmp(argv[1], "--self-test") == 0)
        return marvane::run_self_test(program_dir, QString::fromLocal8Bit(argv[2]));
    marvane::WindowOptions options;
    options.program_dir = program_dir;
    marvane::MainWindow window(std::move(options));
    window.showMaximized();
    // Copies of unsaved work from a run that ended badly are offered over the shown window.
    QTimer::singleShot(0, &window, &marvane::MainWindow::offer_recovery);
    return app.exec();
}
