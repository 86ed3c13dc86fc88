#include "app/desktop_launch.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

namespace marvane {
namespace {

// Long enough for xdg-open to try every fallback it knows (under a second here), short enough
// not to keep the user waiting when it stays for the viewer it started.
constexpr int kLauncherVerdictMs = 4000;

// xdg-open's verdict: true when it found a program, or is still running one.
bool run_xdg_open(const QString& xdg_open, const QUrl& url) {
    auto process = std::make_unique<QProcess>();
    process->setProgram(xdg_open);
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QEventLoop wait;
    QTimer::singleShot(kLauncherVerdictMs, &wait, &QEventLoop::quit);
    QObject::connect(process.get(), &QProcess::finished, &wait, &QEventLoop::quit);
    QObject::connect(process.get(), &QProcess::errorOccurred, &wait, &QEventLoop::quit);
    process->start();
    wait.exec();
    if (process->state() != QProcess::NotRunning) {
        // Still running the viewer: it keeps going (destroying the process would end it) and the
        // process object goes once it finishes.
        QProcess* running = process.release();
        QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
        return true;
    }
    return process->error() != QProcess::FailedToStart && process->exitStatus() == QProcess::NormalExit &&
           process->exitCode() == 0;
}

} // namespace

bool launch_on_desktop(const QUrl& url) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_ANDROID)
    const QString xdg_open = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!xdg_open.isEmpty())
        return run_xdg_open(xdg_open, url);
#endif
    return QDesktopServices::openUrl(url);
}

} // namespace marvane
