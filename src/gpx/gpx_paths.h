#pragma once

#include <QString>

namespace marvane {

// The name a loaded GPX file gives the roadbook: its file name without the folder and without its
// last extension only ("giro.2024.gpx" gives "giro.2024"; a leading dot does not start one).
QString gpx_name_from_path(const QString& path);

// The track name written into a GPX file: the loaded file's name, else "traccia".
QString gpx_track_name(const QString& nome_file_gpx);

// The file proposed when saving the track: in the folder of the last roadbook, else in
// working_dir, named by the slug of the first non-empty of the trimmed title, the GPX name and
// "traccia", with ".gpx".
QString proposed_gpx_path(const QString& last_roadbook_path, const QString& working_dir, const QString& title,
                          const QString& nome_file_gpx);

// The file proposed for the digital roadbook of the OpenRally readers: in the folder of the last
// roadbook, else in working_dir, named by the slug of the title, with ".gpx".
QString proposed_openrally_path(const QString& last_roadbook_path, const QString& working_dir,
                                const QString& title);
// The chosen file name with ".gpx" appended unless it already ends so (in any case).
QString with_gpx_extension(const QString& path);

} // namespace marvane
