/*
 * Holds the road styles as static tables and hands out references and pointers into them, which
 * callers may keep without owning.
 */
#include "canvas/road_types.h"

namespace marvane {

const std::array<LineStyle, 5>& road_types() {
    // Each row's place must equal its type number, because road_type_style uses the code as the
    // index.
    static const std::array<LineStyle, 5> table{{
        {0, QStringLiteral("Default"), QStringLiteral("#dcdcdc"), 5.0, 1, std::nullopt, false},
        {1, QStringLiteral("Autostrada"), QStringLiteral("blue"), 12.0, 2, 5.0, false},
        {2, QStringLiteral("Strada asfaltata"), QStringLiteral("blue"), 8.0, 2, 2.5, false},
        {3, QStringLiteral("Pista"), QStringLiteral("black"), 3.5, 1, std::nullopt, false},
        {4, QStringLiteral("Fuoripista"), QStringLiteral("red"), 3.5, 1, std::nullopt, true},
    }};
    return table;
}

const LineStyle& default_line_style() {
    static const LineStyle style{};
    return style;
}

const LineStyle* road_type_style(long long code) {
    // The code is still a long long here, so a huge value is refused before a narrowing cast could
    // wrap it into range.
    if (code < 0 || code >= static_cast<long long>(road_types().size()))
        return nullptr;
    return &road_types()[static_cast<size_t>(code)];
}

} // namespace marvane
