/*
 * Translates between the forms a tile takes: the page's request, the key, the source's address and
 * the image data. parse_tile_request accepts a request only if name, path pattern and grid
 * position all pass.
 */
#include "tiles/tile_key.h"

#include <QRegularExpression>

namespace marvane {

bool TileKey::valid() const {
    // Checked before the shift, which is undefined for a negative z. Zoom 2 gives n = 4, so x and
    // y run from 0 to 3.
    if (z < 0 || z > 24)
        return false;
    const int n = 1 << z;
    return x >= 0 && x < n && y >= 0 && y < n;
}

bool valid_source_name(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^[a-z0-9_-]{1,32}$"));
    return pattern.match(name).hasMatch();
}

QString tile_address(const QString& url_template, const TileKey& key) {
    QString url = url_template;
    url.replace(QLatin1String("{z}"), QString::number(key.z));
    url.replace(QLatin1String("{x}"), QString::number(key.x));
    url.replace(QLatin1String("{y}"), QString::number(key.y));
    return url;
}

std::optional<TileRequest> parse_tile_request(const QString& host, const QString& path) {
    // Eight digits cover the largest index, 2^24 - 1 = 16777215, and cannot overflow toInt.
    // "/3/9/1" matches but is refused by valid(), as zoom 3 ends at 7.
    static const QRegularExpression pattern(
        QStringLiteral("^/(\\d{1,2})/(\\d{1,8})/(\\d{1,8})(?:\\.[a-z]{1,5})?$"));
    if (!valid_source_name(host))
        return std::nullopt;
    const QRegularExpressionMatch m = pattern.match(path);
    if (!m.hasMatch())
        return std::nullopt;
    const TileKey key{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
    if (!key.valid())
        return std::nullopt;
    return TileRequest{host, key};
}

QByteArray tile_image_type(const QByteArray& data) {
    if (data.startsWith("\x89PNG\r\n\x1a\n"))
        return QByteArrayLiteral("image/png");
    if (data.startsWith("\xff\xd8\xff"))
        return QByteArrayLiteral("image/jpeg");
    // Bytes 4 to 7 hold the RIFF length, which varies, so they are skipped.
    if (data.size() >= 12 && data.startsWith("RIFF") && data.mid(8, 4) == "WEBP")
        return QByteArrayLiteral("image/webp");
    if (data.startsWith("GIF8"))
        return QByteArrayLiteral("image/gif");
    return {};
}

} // namespace marvane
