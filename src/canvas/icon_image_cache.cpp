#include "canvas/icon_image_cache.h"

#include "canvas/diagram_ink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace marvane {

namespace {

// Far more than any icon; a bigger file is not an icon and is not read.
constexpr qint64 kMaxIconFileBytes = 16 * 1024 * 1024;

// The bytes of a regular file, opened so that the open itself cannot wait: a path swapped for a
// named pipe after it was checked gives nothing instead of blocking the window.
QByteArray regular_file_bytes(const QString& path) {
    QFile file;
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxIconFileBytes ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
#else
    file.setFileName(path);
    if (file.size() > kMaxIconFileBytes || !file.open(QIODevice::ReadOnly))
        return {};
#endif
    return file.read(kMaxIconFileBytes);
}

bool inside(const QString& canonical_file, const QStringList& folders) {
    for (const QString& folder : folders)
        if (canonical_file.startsWith(folder))
            return true;
    return false;
}

} // namespace

void IconImageCache::set_readable_folders(const QStringList& folders) {
    QStringList canonical;
    for (const QString& folder : folders) {
        const QString path = QFileInfo(folder).canonicalFilePath();
        if (!path.isEmpty())
            canonical << (path.endsWith(u'/') ? path : path + u'/');
    }
    if (canonical != _folders)
        _entries.clear();
    _folders = canonical;
}

bool IconImageCache::may_read(const QString& path) const {
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    return _folders.isEmpty() || inside(info.canonicalFilePath(), _folders);
}

IconImageCache::Entry* IconImageCache::current(const QString& path) {
    if (!may_read(path)) {
        _entries.remove(path);
        return nullptr;
    }
    const QFileInfo info(path);
    // The change time moves on every write and rename, which catches a replacement that keeps
    // size and modification time (a copy that preserves times).
    const Stamp stamp{info.size(), info.lastModified(), info.metadataChangeTime()};
    Entry& entry = _entries[path];
    if (entry.stamp == stamp)
        return &entry;
    entry = Entry{stamp, QImage::fromData(regular_file_bytes(path)), {}};
    ++_file_reads;
    return &entry;
}

QImage IconImageCache::image(const QString& path) {
    const Entry* entry = current(path);
    return entry ? entry->image : QImage();
}

QImage IconImageCache::scaled(const QString& path, QSize size, bool grey) {
    Entry* entry = current(path);
    if (!entry || entry->image.isNull() || size.isEmpty())
        return {};
    auto& slot = entry->scaled[{size.width(), size.height(), grey}];
    if (slot.isNull()) {
        slot = entry->image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (grey)
            slot = greyed(slot);
    }
    return slot;
}

} // namespace marvane
