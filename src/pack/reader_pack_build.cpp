#include "pack/reader_pack_build.h"

#include "files/atomic_write.h"
#include "files/regular_file.h"
#include "files/replace_file.h"
#include "pack/reader_pack.h"
#include "pack/reader_pack_icons.h"
#include "pack/reader_pack_zip.h"
#include "roadbook/json_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

namespace marvane {

namespace {

std::optional<QString> make_folder(const QString& path) {
    if (!QDir().mkpath(path))
        return QStringLiteral("impossibile creare la cartella %1").arg(path);
    return std::nullopt;
}

// The content of source as a new file target. Plain reads and writes: QFile::copy goes through a
// temporary file per copy, which costs more than the copy itself for small icons.
std::optional<QString> copy_content(const QString& source, const QString& target) {
    // Opened as a regular file only: a file swapped for a pipe since it was indexed never stalls.
    const RegularFileRead in = read_regular_file(source, std::numeric_limits<qint64>::max() - 1);
    if (!in.ok())
        return QStringLiteral("%1: %2").arg(
            source, in.system_reason.isEmpty() ? QStringLiteral("non è un file normale") : in.system_reason);
    const QByteArray& bytes = in.bytes;
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush())
        return QStringLiteral("%1: %2").arg(target, out.errorString());
    return std::nullopt;
}

// Copies the indexed icons into icons_dir; names differing only in case share one copy.
std::optional<QString> copy_icons(const IconIndex& index, const QString& icons_dir, PackContents& contents) {
    for (const QString& name : contents.requested) {
        const QString lower = name.toLower();
        const auto found = index.find(lower);
        if (found == index.end()) {
            contents.missing.push_back(name);
            continue;
        }
        const QString target = QDir(icons_dir).filePath(lower);
        if (!QFileInfo::exists(target))
            if (auto failure = copy_content(found->second, target))
                return failure;
        ++contents.copied;
    }
    return std::nullopt;
}

} // namespace

PackContents fill_pack_folder(Json document, const QString& pack_folder, const QStringList& icon_folders) {
    PackContents contents;
    const QString icons_dir = QDir(pack_folder).filePath(QStringLiteral("icons"));
    if ((contents.failure = make_folder(pack_folder)) || (contents.failure = make_folder(icons_dir)))
        return contents;
    contents.requested = requested_icon_names(document);
    if ((contents.failure = copy_icons(build_icon_index(icon_folders), icons_dir, contents)))
        return contents;
    contents.rewritten = rewrite_icon_references(document);
    const QString rb = QDir(pack_folder).filePath(QStringLiteral("rb.json"));
    if (const auto failure = write_file_atomically(rb, json_text(document, "\n")))
        contents.failure = QStringLiteral("%1: %2").arg(rb, *failure);
    return contents;
}

PackArchive archive_pack_folder(const QString& pack_folder, const QString& chosen_zip) {
    PackArchive out;
    const QString made =
        QDir(QFileInfo(pack_folder).absolutePath()).filePath(QString::fromLatin1(PACK_FOLDER_NAME) + ".zip");
    if ((out.failure = zip_folder(pack_folder, made)))
        return out;
    out.zip = made;
    const QString chosen = QFileInfo(chosen_zip).absoluteFilePath();
    if (chosen.compare(QFileInfo(made).absoluteFilePath(), Qt::CaseInsensitive) != 0 &&
        !replace_file(made, chosen))
        out.zip = chosen;
    return out;
}

} // namespace marvane
