#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace marvane {

// Far more than any icon, logo or button image; a bigger file is not one and is not read.
inline constexpr qint64 kMaxImageFileBytes = 16 * 1024 * 1024;

// What reading a file that must be a regular one gave.
struct RegularFileRead {
    enum class Failure { none, cannot_open, not_regular, too_large, cannot_read };
    Failure failure = Failure::none;
    QString system_reason; // the system's words for cannot_open and cannot_read
    QByteArray bytes;
    bool ok() const { return failure == Failure::none; }
};

enum class SymbolicLinks { follow, refuse };

// The bytes of the file at path when it is a regular file of at most max_bytes. It is opened so
// that the open itself cannot wait (a named pipe or a device gives not_regular at once instead of
// blocking), and checked on the opened file, so a path swapped after a check cannot slip through.
// With SymbolicLinks::refuse a path whose last part is a symbolic link is not followed.
RegularFileRead read_regular_file(const QString& path, qint64 max_bytes,
                                  SymbolicLinks links = SymbolicLinks::follow);

// The image in a regular file of at most kMaxImageFileBytes; a null image otherwise.
QImage read_regular_image(const QString& path);

// The I18N key that names the failure for the user ("" for none and for the ones that carry the
// system's reason).
QString regular_file_failure_key(RegularFileRead::Failure failure);

} // namespace marvane
