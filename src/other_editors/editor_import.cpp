/*
 * Holds the entry point for importing another editor's roadbook and the steps its two readers can
 * share. import_editor_file() checks the file and passes its bytes to the reader for its suffix.
 * The helpers parse the JSON, turn markers and icons into the program's own, and complete the
 * result. Fatal problems go into the result's error, while single values that cannot be kept are
 * noted in the report and the import goes on.
 */
#include "other_editors/editor_import.h"

#include "files/bounded_json.h"
#include "other_editors/import_elements.h"

#include <QFile>

#include <QFileInfo>
#include <cmath>
#include <utility>

namespace marvane {

EditorImport import_failure(const char* key, NamedValues values) {
    EditorImport out;
    out.error = ImportError{QLatin1String(key), std::move(values)};
    return out;
}

// An empty return means out.error has been set, so the caller can hand out back as it is. Nesting
// beyond the limit gets its own message with the permitted depth; other failures carry the
// parser's text.
std::optional<Json> parse_editor_document(const QByteArray& text, EditorImport& out) {
    BoundedJson read =
        parse_bounded_json(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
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
    // A book without points gives a fresh failure, so the findings collected in out are dropped
    // with it.
    if (book.size() == 0)
        return import_failure("import.error.no_points");
    out.report.points = book.size();
    out.content.track = book.take();
    // The texts and the distances are both worked out on out.content.track, so the track must be
    // in place first.
    out.report.texts = count_texts(out.content.track);
    check_stated_distances(out.content.track, stated_km, out.report);
    out.content.title = name.trimmed().isEmpty() ? title_from_file(file_path) : name.trimmed();
    return out;
}

std::optional<RallyKind> rally_kind_from_editor_name(const QString& name) {
    const QString n = name.trimmed().toLower();
    // Names the program knows itself come first; the aliases are tried only when that fails, and
    // in lower case, so "DSZ" becomes dz.
    if (const auto kind = rally_kind_from_name(n))
        return kind;
    static const std::pair<const char*, RallyKind> aliases[] = {
        {"cp", RallyKind::checkpoint}, {"dsz", RallyKind::dz}, {"fsz", RallyKind::fz},
        {"fss", RallyKind::ass},       {"dn", RallyKind::dt},  {"sn", RallyKind::dt},
        {"dns", RallyKind::dt},        {"dts", RallyKind::dt}, {"fn", RallyKind::ft},
    };
    for (const auto& [alias, kind] : aliases)
        if (n == QLatin1String(alias))
            return kind;
    return std::nullopt;
}

namespace {

// A value kept when it is a whole number in range; otherwise reported under its name.
std::optional<int> checked(const std::optional<double>& v, bool (*in_range)(int), const char* name, int note,
                           ImportReport& report) {
    if (!v)
        return std::nullopt;
    const double rounded = std::round(*v);
    // The size is tested before the cast, since converting a double that does not fit an int is
    // undefined. A NaN fails this test as well and is reported. Rounding comes first, so 49.6 is
    // judged as 50.
    if (std::abs(rounded) < 1e9 && in_range(static_cast<int>(rounded)))
        return static_cast<int>(rounded);
    report.add(note, ImportFinding::What::value_refused,
               QLatin1String(name) + QStringLiteral(": ") + QString::number(*v));
    return std::nullopt;
}

} // namespace

void apply_markers(ImportedRoadbook& book, int pos, int note, const NoteMarkers& m, ImportReport& report) {
    RallyFields fields;
    if (!m.kind.isEmpty()) {
        // An unknown kind is only reported; the radii, time, speed and reset below are still
        // applied.
        if (const auto kind = rally_kind_from_editor_name(m.kind))
            fields = with_kind(fields, kind);
        else
            report.add(note, ImportFinding::What::marker_not_kept, m.kind);
    }
    // The radii are set only when a valid value is given, so otherwise whatever with_kind() left
    // in fields stays. Time and speed are assigned either way, empty when absent or refused.
    if (const auto open = checked(m.open, radius_in_range, "open", note, report))
        fields.open = open;
    if (const auto clear = checked(m.clear, radius_in_range, "clear", note, report))
        fields.clear = clear;
    fields.neutralization = checked(m.time, neutralization_in_range, "time", note, report);
    fields.speed = checked(m.speed, speed_in_range, "speed", note, report);
    fields.reset = m.reset;
    // With nothing to keep, the point is left untouched and not counted, though refused values are
    // already in the report.
    if (fields.empty())
        return;
    book.set_rally(pos, fields);
    ++report.markers;
}

void add_palette_icon(ImportedRoadbook& book, int pos, int note, const std::optional<QString>& name,
                      const IconLookup& lookup, QPointF centre, double angle, const QString& source_name,
                      ImportReport& report) {
    // Needs a name, a usable lookup and a hit. A file therefore implies a name, which makes
    // reading *name below valid.
    const std::optional<QString> file = name && lookup ? lookup(*name) : std::nullopt;
    if (!file) {
        report.add(note, ImportFinding::What::icon_missing, source_name);
        return;
    }
    book.add_icon(pos, *file, *name, centre, angle);
    ++report.icons;
}

QString title_from_file(const QString& path) {
    return QFileInfo(path).completeBaseName();
}

EditorImport import_editor_file(const QString& path, const IconLookup& lookup) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("rn2") && suffix != QLatin1String("tlp"))
        return import_failure("import.error.format", {{QStringLiteral("ext"), suffix}});
    QFile file(path);
    // The open alone is not relied on to turn away folders; the path must be a regular file.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return import_failure("import.error.read", {{QStringLiteral("err"), file.errorString()}});
    // Checked before reading, so an oversized file is never loaded. The message shows whole
    // megabytes, cut down: 5,000,000 bytes appear as 4.
    if (file.size() > kMaxEditorFileBytes)
        return import_failure(
            "import.error.too_large",
            {{QStringLiteral("mb"), QString::number(file.size() / (1024 * 1024))},
             {QStringLiteral("max"), QString::number(kMaxEditorFileBytes / (1024 * 1024))}});
    const QByteArray text = file.readAll();
    // Only the two suffixes accepted above get this far, so anything but rn2 is tlp.
    return suffix == QLatin1String("rn2") ? read_rn2(text, path, lookup) : read_tulip(text, path, lookup);
}

} // namespace marvane
