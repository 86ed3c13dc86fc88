#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QLockFile;

namespace marvane {

// The per-user folder of recovery copies: "recovery" in the program's application-data folder
// (organisation Oskel, program Marvane, as its settings are named), whatever the binary is called.
QString recovery_folder();

// The lock file that tells other instances that the owner of a recovery copy still runs.
QString recovery_lock_path(const QString& recovery_file);

// One running instance's recovery copy: a file name of its own (process id and start time, so a
// later process with the same id never takes it over), locked for as long as the instance holds it.
class RecoverySlot {
public:
    explicit RecoverySlot(QString folder);
    ~RecoverySlot();
    RecoverySlot(const RecoverySlot&) = delete;
    RecoverySlot& operator=(const RecoverySlot&) = delete;

    const QString& file_path() const { return _file; }
    // Creates the folder and takes the lock, once; the reason when that fails.
    std::optional<QString> claim();

private:
    QString _folder;
    QString _file;
    std::unique_ptr<QLockFile> _lock;
};

// The recovery copies in folder whose instance no longer runs (no lock, or a lock whose process is
// gone), oldest first; own is never among them. Temporary files that such instances left of a
// write cut short are removed on the way.
QStringList stale_recovery_files(const QString& folder, const QString& own = {});

} // namespace marvane
