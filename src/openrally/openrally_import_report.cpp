/*
 * Turns an import's report or its error into text in the interface language. The report function
 * goes through the fields in a fixed order, adding lines where there is something to tell, and
 * Lines collects them and joins them with newlines. Most facts take one line, while distances and
 * dropped drawings take a heading and one line per entry.
 */
#include "openrally/openrally_import_report.h"

#include "app/i18n.h"

#include <QStringList>

namespace marvane {

namespace {

QString n_text(int n) {
    return QString::number(n);
}

QString joined(const std::vector<QString>& names) {
    QStringList list;
    for (const QString& name : names)
        list << name;
    return list.join(QStringLiteral(", "));
}

// In a list of dropped drawings, none is a reason too: the drawing was not needed beside the text
// or tulip. It leaves the switch and shares the final return. Without a default case, compilers
// can warn when a new problem has no text.
QString problem_key(DrawingProblem problem) {
    switch (problem) {
    case DrawingProblem::not_image:
    case DrawingProblem::empty:
        return QStringLiteral("ori.why.not_image");
    case DrawingProblem::too_large:
        return QStringLiteral("ori.why.too_large");
    case DrawingProblem::external_reference:
        return QStringLiteral("ori.why.external");
    case DrawingProblem::bad_svg:
        return QStringLiteral("ori.why.bad_svg");
    case DrawingProblem::none:
        break;
    }
    return QStringLiteral("ori.why.has_text");
}

// Collects the report's lines in the order they are added, with the language fixed at
// construction.
class Lines {
public:
    explicit Lines(const QString& lang) : _lang(lang) {}
    void add(const QString& key, const NamedValues& values = {}) { _lines << translate(_lang, key, values); }
    void add_raw(const QString& line) { _lines << line; }
    // Translates without adding a line, for words that become values inside another line, such as
    // the kind of drawing and the reason in dropped_lines.
    QString tr(const QString& key, const NamedValues& values = {}) const {
        return translate(_lang, key, values);
    }
    QString text() const { return _lines.join(QLatin1Char('\n')); }

private:
    QString _lang;
    QStringList _lines;
};

void dropped_lines(Lines& lines, const OpenRallyImportReport& r) {
    if (r.dropped.empty())
        return;
    lines.add(QStringLiteral("ori.dropped"));
    // One note can appear twice, for example with a tulip that could not be decoded and a notes
    // drawing left out because the note has text.
    for (const DroppedDrawing& d : r.dropped) {
        const QString what = lines.tr(d.kind == DrawingKind::tulip ? QStringLiteral("ori.tulip")
                                                                   : QStringLiteral("ori.notes_drawing"));
        lines.add(QStringLiteral("ori.dropped_item"),
                  {{QStringLiteral("num"), n_text(d.note)},
                   {QStringLiteral("what"), what},
                   {QStringLiteral("why"), lines.tr(problem_key(d.problem))}});
    }
}

// Both distances are in kilometres, even for a file in miles, as check_distances has converted
// them. Two decimals are shown, so 3.2187 reads 3.22.
void distance_lines(Lines& lines, const OpenRallyImportReport& r) {
    if (r.distances.empty())
        return;
    lines.add(QStringLiteral("ori.distances"));
    for (const DistanceMismatch& d : r.distances)
        lines.add(QStringLiteral("ori.distance_item"),
                  {{QStringLiteral("num"), n_text(d.note)},
                   {QStringLiteral("file"), QString::number(d.file_km, 'f', 2)},
                   {QStringLiteral("ours"), QString::number(d.computed_km, 'f', 2)}});
}

} // namespace

QString openrally_import_report(const OpenRallyImportReport& r, const QString& lang) {
    Lines lines(lang);
    // Added even when the count is 0, so the report is never empty.
    lines.add(QStringLiteral("ori.notes"), {{QStringLiteral("n"), n_text(r.notes)}});
    // Rebuilt notes are part of the count above: 40 notes with 12 rebuilt show as 40 and 12, not
    // 28 and 12.
    if (r.rebuilt > 0)
        lines.add(QStringLiteral("ori.rebuilt"), {{QStringLiteral("n"), n_text(r.rebuilt)}});
    if (r.track_from_waypoints)
        lines.add(QStringLiteral("ori.track_from_wpts"));
    if (r.inserted_points > 0)
        lines.add(QStringLiteral("ori.inserted"), {{QStringLiteral("n"), n_text(r.inserted_points)}});
    if (!r.markers.empty()) {
        QStringList list;
        // An element named "reset" counted three times reads "reset (3)".
        for (const auto& [name, n] : r.markers)
            list << QStringLiteral("%1 (%2)").arg(name).arg(n);
        lines.add(QStringLiteral("ori.markers"), {{QStringLiteral("list"), list.join(QStringLiteral(", "))}});
    }
    if (r.icons_placed > 0)
        lines.add(QStringLiteral("ori.icons"), {{QStringLiteral("n"), n_text(r.icons_placed)}});
    // Names are listed once each, so the length of this list does not tell how many notes lack an
    // icon.
    if (!r.icons_missing.empty())
        lines.add(QStringLiteral("ori.icons_missing"), {{QStringLiteral("list"), joined(r.icons_missing)}});
    if (r.drawings_kept > 0)
        lines.add(QStringLiteral("ori.drawings"), {{QStringLiteral("n"), n_text(r.drawings_kept)}});
    if (!r.rally_not_stored.empty())
        lines.add(QStringLiteral("ori.rally_not_stored"),
                  {{QStringLiteral("list"), joined(r.rally_not_stored)}});
    if (!r.unknown.empty())
        lines.add(QStringLiteral("ori.unknown"), {{QStringLiteral("list"), joined(r.unknown)}});
    if (r.statute)
        lines.add(QStringLiteral("ori.statute"));
    if (r.shortened_texts > 0)
        lines.add(QStringLiteral("ori.shortened"), {{QStringLiteral("n"), n_text(r.shortened_texts)}});
    // Each of these two adds its own heading, and nothing at all when its list is empty.
    distance_lines(lines, r);
    dropped_lines(lines, r);
    return lines.text();
}

QString openrally_import_failure(const QString& file, const GpxReadError& error, const QString& lang) {
    const NamedValues values{{QStringLiteral("file"), file},
                             {QStringLiteral("err"), error.message},
                             {QStringLiteral("line"), QString::number(error.line)}};
    return translate(lang, error.line > 0 ? QStringLiteral("ori.failed_line") : QStringLiteral("ori.failed"),
                     values);
}

} // namespace marvane
