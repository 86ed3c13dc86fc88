/*
 * Turns an import report into translated lines for the user. The counts make the first line, equal
 * findings are folded into one line each, and a report without findings gets a closing line that
 * says so. The folding is done before a finding is translated, so it compares note, kind and
 * detail and does not depend on the language.
 */
#include "other_editors/import_report.h"

#include "app/i18n.h"

#include <map>
#include <tuple>

namespace marvane {

namespace {

const char* finding_key(ImportFinding::What what) {
    using W = ImportFinding::What;
    switch (what) {
    case W::icon_missing:
        return "import.finding.icon_missing";
    case W::line_dropped:
        return "import.finding.line_dropped";
    case W::curve_straightened:
        return "import.finding.curve_straightened";
    case W::marker_not_kept:
        return "import.finding.marker_not_kept";
    case W::road_type_unknown:
        return "import.finding.road_type_unknown";
    case W::distance_differs:
        return "import.finding.distance_differs";
    case W::point_skipped:
        return "import.finding.point_skipped";
    case W::drawing_unreadable:
        return "import.finding.drawing_unreadable";
    case W::element_unknown:
        return "import.finding.element_unknown";
    case W::setting_differs:
        return "import.finding.setting_differs";
    case W::older_form:
        return "import.finding.older_form";
    case W::value_refused:
        return "import.finding.value_refused";
    }
    // Reached only by a value outside the enumerators, since each of them returns above. A new
    // enumerator needs its own case, or it is shown as an unknown element.
    return "import.finding.element_unknown";
}

QString finding_line(const ImportFinding& f, int times, const QString& lang) {
    QString text =
        translate(lang, QLatin1String(finding_key(f.what)), {{QStringLiteral("detail"), f.detail}});
    // The count joins the text before the note number is put around it: three dropped lines on
    // note 7 become one text ending in (×3), passed on with n = 7.
    if (times > 1)
        text += QStringLiteral(" (×%1)").arg(times);
    // Note 0 stands for the whole file, so its text goes out without a note number.
    if (f.note <= 0)
        return text;
    return translate(lang, QStringLiteral("import.report.note"),
                     {{QStringLiteral("n"), QString::number(f.note)}, {QStringLiteral("text"), text}});
}

} // namespace

QStringList import_report_lines(const ImportReport& report, const QString& lang) {
    QStringList lines{translate(lang, QStringLiteral("import.report.head"),
                                {{QStringLiteral("format"), report.format},
                                 {QStringLiteral("notes"), QString::number(report.notes)},
                                 {QStringLiteral("points"), QString::number(report.points)},
                                 {QStringLiteral("branches"), QString::number(report.branches)},
                                 {QStringLiteral("icons"), QString::number(report.icons)},
                                 {QStringLiteral("texts"), QString::number(report.texts)},
                                 {QStringLiteral("markers"), QString::number(report.markers)}})};
    // The same finding on the same note is one line with its count, in the order first met.
    std::map<std::tuple<int, int, QString>, int> times;
    // Points into report.findings, which stays unchanged while these lines are made.
    std::vector<const ImportFinding*> order;
    // A new key starts at 0 and the old count is compared, so the first of several equal findings
    // enters order while each one is counted.
    for (const ImportFinding& f : report.findings)
        if (times[{f.note, static_cast<int>(f.what), f.detail}]++ == 0)
            order.push_back(&f);
    // A second pass, because the counts are final only when all findings have been seen.
    for (const ImportFinding* f : order)
        lines << finding_line(*f, times[{f->note, static_cast<int>(f->what), f->detail}], lang);
    if (order.empty())
        lines << translate(lang, QStringLiteral("import.report.complete"));
    return lines;
}

} // namespace marvane
