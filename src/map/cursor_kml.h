#pragma once

#include "map/lnglat.h"

#include <QByteArray>

namespace marvane {

// The KML 2.2 document handed to Google Earth Pro: a "RB Cursor" document looking at the position
// from 2000 m and a "Cursor" placemark on it. UTF-8.
QByteArray cursor_kml(const LngLat& p);

} // namespace marvane
