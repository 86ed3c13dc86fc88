/*
 * Starts the program: command-line work ends the run with its own status, a problem with the map
 * page ends it with status 2, and otherwise the main window opens and the event loop runs.
 */
#include "app/mainwindow.h"
#include "app/startup.h"
#include "cli/command_line.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (const auto status = marvane::run_command_line(argc, argv))
        return *status;
    marvane::prepare_web_engine();
    QApplication app(argc, argv);
    const QString problem = marvane::map_page_problem(QCoreApplication::applicationDirPath());
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "marvane: %s\n", problem.toLocal8Bit().constData());
        QMessageBox::critical(nullptr, QStringLiteral("Marvane"), problem);
        return 2;
    }
    marvane::MainWindow window;
    window.showMaximized();
    // Copies of unsaved work from a run that ended badly are offered over the shown window.
    QTimer::singleShot(0, &window, &marvane::MainWindow::offer_recovery);
    // The zero timer set above fires once this loop is running.
    return app.exec();
}
