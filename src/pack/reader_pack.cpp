/*
 * Reads a saved roadbook and works out the names and places an export needs, writing nothing
 * itself. The document that read_pack_source returns supplies the title, the title goes into the
 * proposed ZIP name, and the path finally chosen, once it has its extension, decides where the
 * pack folder lies. The functions share no state: each result reaches the next step through the
 * caller.
 */
#include "pack/reader_pack.h"

#include "files/bounded_json.h"
#include "files/slug.h"
#include "palette/icon_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace marvane {

namespace {

// A missing key, a value that is not a string and an empty text all come back empty, so callers
// need only one test.
QString text_of(const Json& object, const char* key) {
    if (!object.is_object())
        return {};
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return {};
    return QString::fromStdString(it->get_ref<const std::string&>());
}

} // namespace

PackSource read_pack_source(const QString& roadbook_path) {
    PackSource source;
    QFile file(roadbook_path);
    if (!file.open(QIODevice::ReadOnly)) {
        source.failure = QStringLiteral("%1: %2").arg(roadbook_path, file.errorString());
        return source;
    }
    const QByteArray text = file.readAll();
    BoundedJson read =
        parse_bounded_json(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    if (read.failure) {
        source.failure = read.failure->too_deep
                             ? QStringLiteral("%1: il documento è annidato oltre %2 livelli")
                                   .arg(roadbook_path)
                                   .arg(kMaxJsonDepth)
                             : QStringLiteral("%1: %2").arg(roadbook_path, read.failure->message);
        return source;
    }
    source.document = std::move(read.value);
    // The parsed value stays in document even when it is, say, an array, so callers must test
    // failure first.
    if (!source.document.is_object())
        source.failure = QStringLiteral("%1: il file non contiene un oggetto JSON").arg(roadbook_path);
    return source;
}

QString reader_pack_title(const Json& document, const QString& roadbook_path) {
    const Json meta = document.is_object() ? document.value("meta", Json()) : Json();
    QString title = text_of(meta, "titolo");
    if (title.isEmpty())
        title = text_of(meta, "title");
    // Trimming follows the choice of key: a "titolo" of spaces alone still keeps "title" from
    // being read, and the file name is used.
    title = title.trimmed();
    // Only the last suffix is dropped: "giro.v2.json" gives "giro.v2".
    return title.isEmpty() ? QFileInfo(roadbook_path).completeBaseName() : title;
}

QString proposed_pack_zip(const QString& roadbook_path, const QString& title) {
    return QDir(QFileInfo(roadbook_path).absolutePath())
        .filePath(slug(title) + QStringLiteral("_Pellivo_pack.zip"));
}

QString with_zip_extension(const QString& path) {
    return path.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive) ? path : path + QStringLiteral(".zip");
}

QString pack_folder_for(const QString& zip_path) {
    return QDir(QFileInfo(zip_path).absolutePath()).filePath(QString::fromLatin1(PACK_FOLDER_NAME));
}

QStringList pack_icon_folders(const QString& program_dir) {
    QStringList folders = icon_folders(program_dir);
#ifdef Q_OS_WIN
    folders << QStringLiteral("C:\\Program Files (x86)\\Marvane\\Icons")
            << QStringLiteral("C:\\Program Files (x86)\\Marvane\\_internal\\Icons");
#endif
    return folders;
}

} // namespace marvane
