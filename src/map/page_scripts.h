#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QUrl>

// The scripts the window runs in the map page. Every value passed in is serialised as JSON by the
// caller or here; no user text is ever pasted into a script.
namespace marvane::page {

// loadTrack(<points>), points being a JSON array text of {lat, lon, flag}.
QString load_track(const QByteArray& points_json);
// loadTrackPacked('<coordinates>', <waypoints>): the compact form of the track (map/page_track.h),
// base64 coordinates and a JSON array of waypoint positions.
QString load_track_packed(const QByteArray& coordinates_base64, const QByteArray& waypoints_json);
// loadTrackFrom(<url>, <waypoints>, <serial>): the same track with its coordinates read as bytes from
// the program's address url (map/track_transfer.h); the page reports the serial once it is shown.
QString load_track_from(const QUrl& url, const QByteArray& waypoints_json, int serial);
// When the map is next idle, frame the track (if the page defines recenterFirst).
QString recenter_when_idle();
// The selected track position as a number, or null.
QString selected_index();
QString toggle_labels(bool on);
QString set_outdoor();
QString move_mode_start();
QString move_mode_stop();
// The move target as JSON text "[lng, lat]", or null.
QString read_move_target();
QString clear_move_target();
// Empties the "selected-point" source.
QString clear_selection();
// JSON text "[lng, lat]" of the last mouse position over the map, or null.
QString read_cursor();
// JSON text "[lng, lat]" of a spot in the view (falling back to the cursor), or null.
QString read_lnglat_at(int x, int y);
// Centres the map on track position idx and makes it the selected point.
QString focus_point(int idx);
// Draws the proposed notes under review (a JSON list of [lon, lat]); an empty list clears them.
QString show_proposals(const QByteArray& points_json);
// Shows a map file as the base map (its description from tiles/local_map.h), moving the view to it
// when frame is set.
QString show_local_map(const QJsonObject& description, bool frame);
// Back to the online base maps: the map file is put away.
QString show_online_map();
// Tells the page the program's language and its texts in it (if the page defines setLanguage).
QString set_language(const QString& lang, const QString& offline_notice);
// The same with every text of the page by its name there (offlineNotice, point, waypoint, ...).
QString set_language(const QString& lang, const QJsonObject& texts);

} // namespace marvane::page
