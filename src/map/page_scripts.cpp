/*
 * Builds the JavaScript texts that the window hands to MapPage::run_script; nothing runs here. The
 * scripts that read a value catch their own errors and answer null, so a page that is not ready
 * looks the same as one with nothing to report. Several commands first test that the page function
 * exists and otherwise do nothing. JSON passed in as a QByteArray is inserted as it stands, so the
 * caller must supply valid JSON.
 */
#include "map/page_scripts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace marvane::page {
namespace {

// The GeoJSON last set on a source: the page keeps it in _data; MapLibre's own field of that name
// wraps it as {geojson: ...}, so both forms are read.
const char* kSourceData = "function sd(n){var m=window.map;var s=m&&typeof m.getSource==='function'&&"
                          "m.getSource(n);var d=s&&s._data;return d&&d.geojson?d.geojson:d;}";

// The values as the JSON array text a script passes to apply().
QString json_arguments(const QJsonArray& values) {
    // The array becomes the argument list: ["it", {...}] passed to apply() calls setLanguage("it",
    // {...}). Strings are quoted and escaped by the JSON writer.
    return QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact));
}

// Wraps body in a function of its own, with sd() defined and errors turned into null. The body
// must return its result itself.
QString with_source_data(const char* body) {
    return QStringLiteral("(function(){%1try{%2}catch(e){return null;}})()")
        .arg(QLatin1String(kSourceData), QLatin1String(body));
}

} // namespace

QString load_track(const QByteArray& points_json) {
    return QStringLiteral("window.loadTrack(%1);").arg(QString::fromUtf8(points_json));
}

QString load_track_packed(const QByteArray& coordinates_base64, const QByteArray& waypoints_json) {
    // Base64 has no quote or backslash: the text goes in a string literal as it is.
    return QStringLiteral("window.loadTrackPacked('%1',%2);")
        .arg(QLatin1String(coordinates_base64), QLatin1String(waypoints_json));
}

QString load_track_from(const QUrl& url, const QByteArray& waypoints_json, int serial) {
    // An encoded address has no double quote or backslash: it goes in a string literal as it is.
    return QStringLiteral("window.loadTrackFrom(\"%1\",%2,%3);")
        .arg(QString::fromLatin1(url.toEncoded()), QLatin1String(waypoints_json), QString::number(serial));
}

// recenterFirst is looked up when the idle event fires, not when the script runs, so the page may
// define it in between. once() makes the framing happen a single time.
QString recenter_when_idle() {
    // The map div alone also appears as window.map: only a map object has once().
    return QStringLiteral("(function(){var m=window.map;if(m&&typeof m.once==='function')"
                          "m.once('idle',function(){if(window.recenterFirst)window.recenterFirst();});})()");
}

// Takes the first feature of the selected point and tries its properties id, idx and i in that
// order, passing over missing and null ones. {id: null, idx: "12"} gives 12. Blank text is ruled
// out before Number(), which would turn it into 0, a real track position.
QString selected_index() {
    return with_source_data(
        "var d=sd('selected-point');var f=d&&d.features&&d.features[0];var p=f&&f.properties;"
        "if(!p)return null;var v=p.id;if(v===undefined||v===null)v=p.idx;if(v===undefined||v===null)v=p.i;"
        "var n=typeof v==='number'?v:(typeof v==='string'&&v.trim()!=='')?Number(v):NaN;"
        "return isFinite(n)?n:null;");
}

QString toggle_labels(bool on) {
    return QStringLiteral("window.toggleLabels(%1);")
        .arg(on ? QStringLiteral("true") : QStringLiteral("false"));
}

QString set_outdoor() {
    return QStringLiteral("window.setOutdoor && window.setOutdoor();");
}

QString move_mode_start() {
    return QStringLiteral("window.moveModeStart();");
}

QString move_mode_stop() {
    return QStringLiteral("window.moveModeStop && window.moveModeStop();");
}

// The target is turned into JSON text here, the form parse_lnglat reads. A page without
// readMoveTarget throws, and the catch makes that null.
QString read_move_target() {
    return QStringLiteral("(function(){try{var t=window.readMoveTarget();return t?JSON.stringify(t):null;}"
                          "catch(e){return null;}})()");
}

QString clear_move_target() {
    return QStringLiteral("window.clearMoveTarget && window.clearMoveTarget();");
}

// The page's own clearSelection is preferred; without it the source is emptied directly, provided
// window.map is a real map object and has that source.
QString clear_selection() {
    return QStringLiteral(
        "(function(){try{if(window.clearSelection){window.clearSelection();return;}"
        "var m=window.map;var s=m&&typeof m.getSource==='function'&&m.getSource('selected-point');"
        "if(s)s.setData({type:'FeatureCollection',features:[]});}catch(e){}})()");
}

QString read_cursor() {
    return QStringLiteral("(function(){try{return window.readCursorLngLat?window.readCursorLngLat():null;}"
                          "catch(e){return null;}})()");
}

// x and y are pixels in the view. The last cursor position is used only when the page lacks
// readLngLatAt; a null from readLngLatAt is returned as it is.
QString read_lnglat_at(int x, int y) {
    return QStringLiteral("(function(){try{if(window.readLngLatAt)return window.readLngLatAt(%1,%2);"
                          "if(window.readCursorLngLat)return window.readCursorLngLat();return null;}"
                          "catch(e){return null;}})()")
        .arg(x)
        .arg(y);
}

QString show_proposals(const QByteArray& points_json) {
    return QStringLiteral("window.showProposals&&window.showProposals(%1);")
        .arg(QString::fromUtf8(points_json));
}

// The centre comes from the line's coordinates and the selected feature from the point list, both
// at index idx, so the two sources must keep the same order. Each part is skipped on its own when
// its entry is absent: an index past the end neither moves the map nor changes the selection.
QString focus_point(int idx) {
    return QStringLiteral("(function(i){%1try{var m=window.map;var l=sd('track-line');"
                          "var c=l&&l.geometry&&l.geometry.coordinates&&l.geometry.coordinates[i];"
                          "if(c)m.easeTo({center:c,duration:400,essential:true});"
                          "var t=sd('track-points');var f=t&&t.features&&t.features[i];"
                          "var s=m.getSource('selected-point');"
                          "if(f&&s)s.setData({type:'FeatureCollection',features:[f]});}catch(e){}})(%2)")
        .arg(QLatin1String(kSourceData))
        .arg(idx);
}

QString show_local_map(const QJsonObject& description, bool frame) {
    // frame travels as a JSON true or false, the second argument of showLocalMap.
    const QJsonArray args{description, frame};
    return QStringLiteral("window.showLocalMap && window.showLocalMap.apply(window, %1);")
        .arg(json_arguments(args));
}

QString show_online_map() {
    return QStringLiteral("window.showOnlineMap && window.showOnlineMap();");
}

// Sends offlineNotice alone, through the overload below; the other texts are absent from the
// object.
QString set_language(const QString& lang, const QString& offline_notice) {
    return set_language(lang, QJsonObject{{QStringLiteral("offlineNotice"), offline_notice}});
}

QString set_language(const QString& lang, const QJsonObject& texts) {
    const QJsonArray args{lang, texts};
    return QStringLiteral("window.setLanguage && window.setLanguage.apply(window, %1);")
        .arg(json_arguments(args));
}

} // namespace marvane::page
