#include "other_editors/editor_import.h"

#include "files/bounded_json.h"
#include "other_editors/import_elements.h"

#include <QFile>
#include <QFileInfo>

namespace marvane {

EditorImport import_failure(const char* key, NamedValues values) {
    EditorImport out;
    out.error = ImportError{QLatin1String(key), std::move(values)};
    return out;
}

std::optional<Json> parse_editor_document(const QByteArray& text, EditorImport& out) {
    BoundedJsonRead read = parse_bounded_json(text);
    if (!read.failure)
        return std::move(read.value);
    out.error = read.failure->too_deep ? ImportError{QStringLiteral("error.too_deep"),
                                                     {{QStringLiteral("n"), QString::number(kMaxJsonDepth)}}}
                                       : ImportError{QStringLiteral("import.error.json"),
                                                     {{QStringLiteral("err"), read.failure->message}}};
    return std::nullopt;
}

EditorImport finish_import(ImportedRoadbook& book, const std::vector<std::pair<int, double>>& stated_km,
                           const QString& name, const QString& file_path, EditorImport out) {
    if (book.size() == 0)
        return import_failure("import.error.no_points");
    out.report.points = book.size();
    out.content.track = book.take();
    out.report.texts = count_texts(out.content.track);
    check_stated_distances(out.content.track, stated_km, out.report);
    out.content.title = name.trimmed().isEmpty() ? title_from_file(file_path) : name.trimmed();
    return out;
}

void report_markers(int note, bool reset, const QString& kind, ImportReport& report) {
    if (reset)
        report.add(note, ImportFinding::What::marker_not_kept, QStringLiteral("reset"));
    if (!kind.isEmpty())
        report.add(note, ImportFinding::What::marker_not_kept, kind);
}

QString title_from_file(const QString& path) {
    return QFileInfo(path).completeBaseName();
}

EditorImport import_editor_file(const QString& path, const IconLookup& lookup) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("rn2") && suffix != QLatin1String("tlp"))
        return import_failure("import.error.format", {{QStringLiteral("ext"), suffix}});
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return import_failure("import.error.read", {{QStringLiteral("err"), file.errorString()}});
    if (file.size() > kMaxEditorFileBytes)
        return import_failure(
            "import.error.too_large",
            {{QStringLiteral("mb"), QString::number(file.size() / (1024 * 1024))},
             {QStringLiteral("max"), QString::number(kMaxEditorFileBytes / (1024 * 1024))}});
    const QByteArray text = file.readAll();
    return suffix == QLatin1String("rn2") ? read_rn2(text, path, lookup) : read_tulip(text, path, lookup);
}

} // namespace marvane
