/*
 * Keeps decoded icon images and their scaled copies by path. Each lookup goes through current(),
 * which checks that the path may be read and compares the file's stamp with the one stored,
 * reading the file again only when they differ. image() and scaled() then serve from that entry.
 */
#include "canvas/icon_image_cache.h"

#include "files/regular_file.h"
#include "canvas/diagram_ink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace marvane {

namespace {

// Works because each folder ends with "/": "/a/b/" does not match "/a/bc/x.png".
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
    // The canonical path resolves links, so a link is judged by where it points, not by where it
    // lies.
    return _folders.isEmpty() || inside(info.canonicalFilePath(), _folders);
}

// The pointer leads into _entries and holds only until the hash is next changed, so callers use it
// at once and return images by value.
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
    // A new entry has size -1, which no existing file matches, so it is read. A file that does not
    // decode keeps a null image under its stamp and is not read again until it changes.
    if (entry.stamp == stamp)
        return &entry;
    // Replacing the whole entry also drops the scaled copies of the old image.
    entry = Entry{stamp, QImage::fromData(read_regular_file(path, kMaxImageFileBytes).bytes), {}};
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
    // Grey and coloured copies of one size are kept apart, and a null slot means not made yet.
    // Copies stay until their entry is replaced or removed.
    auto& slot = entry->scaled[{size.width(), size.height(), grey}];
    if (slot.isNull()) {
        slot = entry->image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (grey)
            slot = greyed(slot);
    }
    return slot;
}

} // namespace marvane
