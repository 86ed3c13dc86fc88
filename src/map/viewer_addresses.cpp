#include "map/viewer_addresses.h"

namespace marvane {
namespace {

QString without_trailing_slash(QString host) {
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host;
}

} // namespace

QUrl wayback_url(const QString& host, const LngLat& p) {
    // The viewer reads its fragment with the commas encoded; QUrl keeps an encoded %2C as it is.
    const QString text = without_trailing_slash(host) + QStringLiteral("/wayback/#mapCenter=") +
                         shortest_decimal(p.lng) + QStringLiteral("%2C") + shortest_decimal(p.lat) +
                         QStringLiteral("%2C17");
    return QUrl(text, QUrl::StrictMode);
}

QUrl gmaps_url(const QString& host, const LngLat& p) {
    const QString text = without_trailing_slash(host) + QStringLiteral("/maps/search/?api=1&query=") +
                         shortest_decimal(p.lat) + QLatin1Char(',') + shortest_decimal(p.lng);
    return QUrl(text, QUrl::StrictMode);
}

QString copy_coordinates_text(const LngLat& p) {
    return QString::number(p.lat, 'f', 6) + QLatin1Char(',') + QString::number(p.lng, 'f', 6);
}

} // namespace marvane
