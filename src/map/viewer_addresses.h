#pragma once

#include "map/lnglat.h"

#include <QString>
#include <QUrl>

namespace marvane {

// host/wayback/#mapCenter=<lng>%2C<lat>%2C17: the ArcGIS Wayback viewer at zoom 17.
QUrl wayback_url(const QString& host, const LngLat& p);
// host/maps/search/?api=1&query=<lat>,<lon>: Google Maps, latitude first.
QUrl gmaps_url(const QString& host, const LngLat& p);
// "lat,lon" with six decimals each, as put on the clipboard.
QString copy_coordinates_text(const LngLat& p);

} // namespace marvane
