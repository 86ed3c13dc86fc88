/*
 * Reads tile numbers and labels out of icon file names and formats them for display. Zero padding
 * matters only in writing: "t7.png" and "t07.png" both parse as tile 7.
 */
#include "palette/icon_names.h"

#include "track/rounding.h"

#include <QRegularExpression>

#include <algorithm>

namespace marvane {

// The prefix is escaped to match literally. Digits are taken greedily: "t07_2.png" is number 7
// with label "2", but "t072.png" is number 72.
IconNameRule::IconNameRule(const QString& prefix)
    : _rule(
          QStringLiteral("^%1(\\d+)[-_]?(.*)\\.(png|jpg|jpeg|webp)$").arg(QRegularExpression::escape(prefix)),
          QRegularExpression::CaseInsensitiveOption) {}

std::optional<IconName> parse_icon_name(const QString& prefix, const QString& file_name) {
    return IconNameRule(prefix).parse(file_name);
}

std::optional<IconName> IconNameRule::parse(const QString& file_name) const {
    const QRegularExpressionMatch m = _rule.match(file_name);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const int num = m.captured(1).toInt(&ok);
    if (!ok) // more digits than an int holds
        return std::nullopt;
    QString label = m.captured(2);
    // Replacing before trimming also removes underscores at the label's ends.
    label.replace(u'_', u' ');
    return IconName{num, label.trimmed()};
}

QString tile_number_text(int num) {
    return QStringLiteral("%1").arg(num, 2, 10, QLatin1Char('0'));
}

QString tile_tooltip(const QString& prefix, int num, const QString& label) {
    QString text = prefix.toUpper() + tile_number_text(num);
    if (!label.isEmpty())
        text += QStringLiteral(" · ") + label;
    return text;
}

int tile_icon_width(QSize image) {
    const int height = std::max(1, image.height());
    // A 100x50 image gives 100 * 35 / 50 = 70.
    const double width = round_half_even(image.width() * static_cast<double>(kTileIconHeight) / height);
    // Clamping while still a double keeps the cast within int range.
    return static_cast<int>(std::clamp(width, double(kTileIconMinWidth), double(kTileIconMaxWidth)));
}

} // namespace marvane
