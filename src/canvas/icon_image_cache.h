#pragma once

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <map>
#include <tuple>

namespace marvane {

// Icon images by file path, so that repaints (every scroll of the notes column repaints the
// diagrams) do not read and rescale the same files again. Each lookup checks the file's size and
// times, so an icon file that was replaced or removed shows at once. Only regular files are read,
// and never in a way that could wait (a named pipe, a device); with readable folders set, only
// files inside them.
class IconImageCache {
public:
    // The folders whose files may be read (a path in a roadbook names any file); an empty list lets
    // every regular file be read. Folders that do not exist are left out.
    void set_readable_folders(const QStringList& folders);
    // Whether path names a regular file that may be read.
    bool may_read(const QString& path) const;

    // The image in the file; a null image when the file is missing or cannot be read.
    QImage image(const QString& path);
    // The same image scaled smoothly to exactly size; in shades of grey (its transparency kept)
    // when grey is set.
    QImage scaled(const QString& path, QSize size, bool grey = false);

    // How many times a file was read (for tests and benchmarks).
    int file_reads() const { return _file_reads; }

private:
    struct Stamp {
        qint64 size = -1;
        QDateTime modified;
        QDateTime changed;
        bool operator==(const Stamp&) const = default;
    };
    struct Entry {
        Stamp stamp;
        QImage image;
        std::map<std::tuple<int, int, bool>, QImage> scaled;
    };
    // The entry of path, read again when the file changed; nullptr when it does not exist.
    Entry* current(const QString& path);

    QHash<QString, Entry> _entries;
    QStringList _folders; // canonical, each ending with "/"
    int _file_reads = 0;
};

} // namespace marvane
