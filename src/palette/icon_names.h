#pragma once

#include <QRegularExpression>
#include <QSize>
#include <QString>

#include <optional>

namespace marvane {

// What an icon file name says: "t07_curva_stretta.png" is tile 7 of the terrain tab ("t"), label
// "curva stretta".
struct IconName {
    int num = 0;
    QString label;
};

// The name rule of the palette: the tab's prefix letter, digits, an optional "-" or "_", a free
// label and png/jpg/jpeg/webp, all ignoring case. The label has "_" as blanks, trimmed.
class IconNameRule {
public:
    explicit IconNameRule(const QString& prefix);
    std::optional<IconName> parse(const QString& file_name) const;

private:
    QRegularExpression _rule; // compiled once: a tab's folders may hold hundreds of files
};

std::optional<IconName> parse_icon_name(const QString& prefix, const QString& file_name);

// A tile number written with at least two digits (7 -> "07", 123 -> "123").
QString tile_number_text(int num);

// "T07 · curva stretta", or "T07" with an empty label.
QString tile_tooltip(const QString& prefix, int num, const QString& label);

// Height of every tile's icon, and the range of its width.
inline constexpr int kTileIconHeight = 35;
inline constexpr int kTileIconMinWidth = 24;
inline constexpr int kTileIconMaxWidth = 120;

// The width of a tile's icon for an image of that size: scaled to the tile height, halves to
// even, kept within 24..120. An image height below 1 counts as 1.
int tile_icon_width(QSize image);

} // namespace marvane
