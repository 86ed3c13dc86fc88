/*
 * Turns the page's answer about a map spot into an LngLat, and a coordinate back into plain
 * decimal text. answer_array accepts either form of the answer and brings it to one JSON array, so
 * parse_lnglat has a single set of checks to make.
 */
#include "map/lnglat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <array>
#include <charconv>
#include <cmath>

namespace marvane {
namespace {

std::optional<QJsonArray> answer_array(const QVariant& answer) {
    if (!answer.isValid() || answer.isNull())
        return std::nullopt;
    if (answer.typeId() == QMetaType::QVariantList)
        return QJsonArray::fromVariantList(answer.toList());
    if (answer.typeId() != QMetaType::QString && answer.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    QJsonParseError error;
    // Empty text ends here too, since it is a parse error.
    const QJsonDocument doc = QJsonDocument::fromJson(answer.toString().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return std::nullopt;
    return doc.array();
}

} // namespace

std::optional<LngLat> parse_lnglat(const QVariant& answer) {
    const std::optional<QJsonArray> pair = answer_array(answer);
    if (!pair || pair->size() != 2 || !pair->at(0).isDouble() || !pair->at(1).isDouble())
        return std::nullopt;
    // Longitude comes first: "[9.25, 45.5]" gives lng 9.25 and lat 45.5.
    const LngLat p{pair->at(0).toDouble(), pair->at(1).toDouble()};
    if (!std::isfinite(p.lng) || !std::isfinite(p.lat))
        return std::nullopt;
    return p;
}

QString shortest_decimal(double v) {
    // Fixed notation of the smallest doubles needs a few hundred digits.
    std::array<char, 400> buf{};
    // With no precision given, to_chars writes just enough digits to read back as v.
    const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed);
    if (ec != std::errc())
        return QString::number(v, 'g', 17);
    return QString::fromLatin1(buf.data(), static_cast<int>(end - buf.data()));
}

} // namespace marvane
