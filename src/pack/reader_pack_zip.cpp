#include "pack/reader_pack_zip.h"

#include "files/replace_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <zip.h>

#include <memory>

namespace marvane {

namespace {

struct ZipDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ZipDiscard>;

QString open_error_text(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

QString archive_error_text(zip_t* archive) {
    return QString::fromLocal8Bit(zip_strerror(archive));
}

// Opens a new archive under a name of its own beside zip_path; the name is returned in temp_path.
Archive open_temporary_archive(const QString& zip_path, QString& temp_path, QString& failure) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        temp_path = QStringLiteral("%1.%2.part")
                        .arg(zip_path)
                        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        int code = 0;
        zip_t* archive = zip_open(QFile::encodeName(temp_path).constData(), ZIP_CREATE | ZIP_EXCL, &code);
        if (archive)
            return Archive(archive);
        failure = QStringLiteral("%1: %2").arg(temp_path, open_error_text(code));
        if (code != ZIP_ER_EXISTS)
            break;
    }
    return nullptr;
}

std::optional<QString> add_file(zip_t* archive, const QString& path, const QString& entry) {
    zip_source_t* source = zip_source_file(archive, QFile::encodeName(path).constData(), 0, 0);
    if (!source)
        return QStringLiteral("%1: %2").arg(path, archive_error_text(archive));
    const zip_int64_t index = zip_file_add(archive, entry.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return QStringLiteral("%1: %2").arg(entry, archive_error_text(archive));
    }
    // zlib's fastest level: libzip's default (0) means its slowest, 9, which takes four times as long
    // on a long track for a tenth less size; level 6 still takes a sixth of the whole pack for an
    // archive only 8 % smaller (100,000 points: 0.98 MB against 1.07 MB).
    if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1) < 0)
        return QStringLiteral("%1: %2").arg(entry, archive_error_text(archive));
    return std::nullopt;
}

// The folder's own entry, its files, then each subfolder in the same way.
std::optional<QString> add_folder(zip_t* archive, const QString& folder, const QString& entry) {
    if (zip_dir_add(archive, entry.toUtf8().constData(), ZIP_FL_ENC_UTF_8) < 0)
        return QStringLiteral("%1: %2").arg(entry, archive_error_text(archive));
    const QDir dir(folder);
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
        if (auto failure = add_file(archive, file.absoluteFilePath(), entry + file.fileName()))
            return failure;
    for (const QFileInfo& sub :
         dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden, QDir::Name))
        if (auto failure = add_folder(archive, sub.absoluteFilePath(), entry + sub.fileName() + u'/'))
            return failure;
    return std::nullopt;
}

} // namespace

std::optional<QString> zip_folder(const QString& folder, const QString& zip_path) {
    const QFileInfo info(folder);
    if (!info.isDir())
        return QStringLiteral("%1: cartella non trovata").arg(folder);
    QString temp_path;
    QString failure;
    Archive archive = open_temporary_archive(zip_path, temp_path, failure);
    if (!archive)
        return failure;
    if (auto added = add_folder(archive.get(), info.absoluteFilePath(), info.fileName() + u'/'))
        return added; // the archive is discarded: nothing was written
    // The entries are read and written here; on failure libzip leaves no file behind.
    if (zip_close(archive.get()) < 0)
        return QStringLiteral("%1: %2").arg(zip_path, archive_error_text(archive.get()));
    archive.release();
    if (auto moved = replace_file(temp_path, zip_path)) {
        QFile::remove(temp_path);
        return QStringLiteral("%1: %2").arg(zip_path, *moved);
    }
    return std::nullopt;
}

} // namespace marvane
