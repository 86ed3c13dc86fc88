#include "map/page_scripts.h"

namespace marvane::page {

QString load_track(const QByteArray& points_json) {
    return QStringLiteral("window.loadTrack(%1);").arg(QString::fromUtf8(points_json));
}

QString recenter_when_idle() {
    return QStringLiteral("map && map.once('idle', ()=> window.recenterFirst && window.recenterFirst())");
}

QString selected_index() {
    return QStringLiteral(
        "(function(){try{var s=window.map&&map.getSource('selected-point');var d=s&&s._data;"
        "var f=d&&d.features&&d.features[0];var p=f&&f.properties;if(!p)return null;"
        "var v=(p.id!==undefined&&p.id!==null)?p.id:(p.idx!==undefined&&p.idx!==null)?p.idx:p.i;"
        "if(v===undefined||v===null||v==='')return null;var n=Number(v);"
        "return isFinite(n)?n:null;}catch(e){return null;}})()");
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

QString read_move_target() {
    return QStringLiteral("(function(){try{var t=window.readMoveTarget();return t?JSON.stringify(t):null;}"
                          "catch(e){return null;}})()");
}

QString clear_move_target() {
    return QStringLiteral("window.clearMoveTarget && window.clearMoveTarget();");
}

QString clear_selection() {
    return QStringLiteral("(function(){try{var s=window.map&&map.getSource('selected-point');"
                          "if(s)s.setData({type:'FeatureCollection',features:[]});}catch(e){}})()");
}

QString read_cursor() {
    return QStringLiteral("(function(){try{return window.readCursorLngLat?window.readCursorLngLat():null;}"
                          "catch(e){return null;}})()");
}

QString read_lnglat_at(int x, int y) {
    return QStringLiteral("(function(){try{if(window.readLngLatAt)return window.readLngLatAt(%1,%2);"
                          "if(window.readCursorLngLat)return window.readCursorLngLat();return null;}"
                          "catch(e){return null;}})()")
        .arg(x)
        .arg(y);
}

QString focus_point(int idx) {
    return QStringLiteral("(function(i){try{var l=map.getSource('track-line');var d=l&&l._data;"
                          "var c=d&&d.geometry&&d.geometry.coordinates&&d.geometry.coordinates[i];"
                          "if(c)map.easeTo({center:c,duration:400,essential:true});"
                          "var tp=map.getSource('track-points');var td=tp&&tp._data;var "
                          "f=td&&td.features&&td.features[i];"
                          "var sp=map.getSource('selected-point');"
                          "if(f&&sp)sp.setData({type:'FeatureCollection',features:[f]});}catch(e){}})(%1)")
        .arg(idx);
}

} // namespace marvane::page
