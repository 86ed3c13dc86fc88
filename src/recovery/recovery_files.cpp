#include "recovery/recovery_files.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace marvane {

namespace {

// Held by a running instance. Age never makes a lock stale: a roadbook is edited for hours.
bool held_by_running_instance(const QString& recovery_file) {
    QLockFile lock(recovery_lock_path(recovery_file));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0))
        return lock.error() == QLockFile::LockFailedError;
    lock.unlock(); // a stale lock is cleared on the way
    return false;
}

// A write cut short by the end of its process can leave the atomic writer's temporary file,
// "recovery-....json." and a suffix, beside the copy: of a gone instance it is only litter.
void remove_partial_writes(const QDir& dir) {
    for (const QFileInfo& file :
         dir.entryInfoList({QStringLiteral("recovery-*.json.*")}, QDir::Files | QDir::Hidden)) {
        const QString name = file.fileName();
        const QString copy = dir.filePath(name.left(name.indexOf(QLatin1String(".json.")) + 5));
        if (!held_by_running_instance(copy))
            QFile::remove(file.absoluteFilePath());
    }
}

} // namespace

QString recovery_folder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(data).filePath(QStringLiteral("Oskel/Marvane/recovery"));
}

QString recovery_lock_path(const QString& recovery_file) {
    const QFileInfo info(recovery_file);
    return QDir(info.absolutePath()).filePath(info.completeBaseName() + QStringLiteral(".lock"));
}

RecoverySlot::RecoverySlot(QString folder)
    : _folder(std::move(folder)),
      _file(QDir(_folder).filePath(QStringLiteral("recovery-%1-%2.json")
                                       .arg(QCoreApplication::applicationPid())
                                       .arg(QDateTime::currentMSecsSinceEpoch()))) {}

RecoverySlot::~RecoverySlot() = default;

std::optional<QString> RecoverySlot::claim() {
    if (_lock)
        return std::nullopt;
    if (!QDir().mkpath(_folder))
        return QStringLiteral("impossibile creare la cartella %1").arg(_folder);
    auto lock = std::make_unique<QLockFile>(recovery_lock_path(_file));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return QStringLiteral("impossibile bloccare %1").arg(recovery_lock_path(_file));
    _lock = std::move(lock);
    return std::nullopt;
}

QStringList stale_recovery_files(const QString& folder, const QString& own) {
    QStringList stale;
    const QDir dir(folder);
    remove_partial_writes(dir);
    const QString own_path = own.isEmpty() ? QString() : QFileInfo(own).absoluteFilePath();
    for (const QFileInfo& file :
         // Copies are files this program wrote: a link in their place is not one.
         dir.entryInfoList({QStringLiteral("recovery-*.json")}, QDir::Files | QDir::NoSymLinks,
                           QDir::Time | QDir::Reversed)) {
        if (file.absoluteFilePath() != own_path && !held_by_running_instance(file.absoluteFilePath()))
            stale.push_back(file.absoluteFilePath());
    }
    return stale;
}

} // namespace marvane
