#include "canvas/icon_image_cache.h"

#include <QFileInfo>

namespace marvane {

IconImageCache::Entry* IconImageCache::current(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        _entries.remove(path);
        return nullptr;
    }
    // The change time moves on every write and rename, which catches a replacement that keeps
    // size and modification time (a copy that preserves times).
    const Stamp stamp{info.size(), info.lastModified(), info.metadataChangeTime()};
    Entry& entry = _entries[path];
    if (entry.stamp == stamp)
        return &entry;
    entry = Entry{stamp, QImage(path), {}};
    ++_file_reads;
    return &entry;
}

QImage IconImageCache::image(const QString& path) {
    const Entry* entry = current(path);
    return entry ? entry->image : QImage();
}

QImage IconImageCache::scaled(const QString& path, QSize size) {
    Entry* entry = current(path);
    if (!entry || entry->image.isNull() || size.isEmpty())
        return {};
    auto& slot = entry->scaled[{size.width(), size.height()}];
    if (slot.isNull())
        slot = entry->image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return slot;
}

} // namespace marvane
