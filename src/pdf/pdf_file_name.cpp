/*
 * String rules for the PDF's path: the name and folder to propose, the suffix of the chosen name
 * and the test for a placeholder title.
 */
#include "pdf/pdf_file_name.h"

#include <QFileInfo>

namespace marvane {

QString default_pdf_name(const QString& title, const QString& gpx_name) {
    QString base = !title.isEmpty() ? title : !gpx_name.isEmpty() ? gpx_name : QStringLiteral("roadbook");
    base.replace(QLatin1Char('/'), QLatin1Char('-'));
    base.replace(QLatin1Char('\\'), QLatin1Char('-'));
    return base + QStringLiteral(".pdf");
}

QString default_pdf_folder(const QString& last_roadbook_path, const QString& working_folder) {
    if (last_roadbook_path.isEmpty())
        return working_folder;
    return QFileInfo(last_roadbook_path).absolutePath();
}

QString with_pdf_suffix(const QString& chosen) {
    // "Stage.PDF" stays as it is, while "Stage.v2" becomes "Stage.v2.pdf".
    if (chosen.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return chosen;
    return chosen + QStringLiteral(".pdf");
}

bool title_asks_for_a_name(const QString& title) {
    // Matches in any case and anywhere in the title.
    return title.toLower().contains(QStringLiteral("inserire un nome"));
}

} // namespace marvane
