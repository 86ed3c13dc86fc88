#pragma once

#include <QString>

namespace marvane {

// The name the save dialog proposes for the PDF: the title, else the GPX file's name, else
// "roadbook", followed by ".pdf". Slashes become dashes, so the name never points into a folder.
QString default_pdf_name(const QString& title, const QString& gpx_name);
// The folder it proposes: that of the last roadbook opened or saved, else the working folder.
QString default_pdf_folder(const QString& last_roadbook_path, const QString& working_folder);
// The chosen name as written: ".pdf" is appended unless it already ends so, in any case.
QString with_pdf_suffix(const QString& chosen);
// True when the title still reads like the placeholder asking for a name.
bool title_asks_for_a_name(const QString& title);

} // namespace marvane
