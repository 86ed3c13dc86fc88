/*
 * Derives a note row's font sizes and limits from the fonts table, treating a missing entry and a
 * non-finite one alike.
 */
#include "notes/row_fonts.h"

#include "track/rounding.h"

#include <algorithm>
#include <cmath>

namespace marvane {
namespace {

std::optional<double> lookup(const std::map<QString, double>& fonts, const char* key) {
    const auto it = fonts.find(QLatin1String(key));
    if (it == fonts.end() || !std::isfinite(it->second))
        return std::nullopt;
    return it->second;
}

// Only whole numbers make a size; anything else leaves the default size.
std::optional<int> whole(std::optional<double> v) {
    if (!v || *v != std::floor(*v) || *v < 1 || *v > 1000)
        return std::nullopt;
    return static_cast<int>(*v);
}

// The floor applies before the whole-number test: with minus 2 and floor 8, a value of 8.5 gives
// 8, while 12.5 gives 10.5 and leaves the size unset.
std::optional<int> less_not_below(std::optional<double> v, double minus, double floor_pt) {
    if (!v)
        return std::nullopt;
    return whole(std::max(*v - minus, floor_pt));
}

int int_or(const std::map<QString, double>& fonts, const char* key, int fallback) {
    const auto v = lookup(fonts, key);
    return v ? static_cast<int>(*v) : fallback;
}

} // namespace

RowFontSizes row_font_sizes(const std::map<QString, double>& fonts) {
    RowFontSizes s;
    const auto prog = lookup(fonts, "prog");
    const auto parz = lookup(fonts, "parz");
    s.prog = whole(prog);
    s.parz = whole(parz);
    s.num = whole(lookup(fonts, "num"));
    s.editor = less_not_below(parz, 2, 8);
    const auto cap_btm = lookup(fonts, "cap_btm");
    const auto coord_btm = lookup(fonts, "coord_btm");
    // cap_btm wins over parz as soon as it is finite, even if its result is then unset: 12.5 gives
    // 9.5, and parz is not tried.
    s.cap_small = less_not_below(cap_btm ? cap_btm : parz, 3, 9);
    s.coord = less_not_below(coord_btm ? coord_btm : parz, 4, 9);
    const double scale = lookup(fonts, "cap_hdr_scale").value_or(1.0);
    // A missing prog counts as 18 here, so the header gets a size even when s.prog is unset. The
    // minimum comes last: prog 10 at scale 0.5 gives 5, raised to 8.
    s.cap_hdr = whole(std::max(round_half_even(prog.value_or(18.0) * scale), 8.0));
    s.cap_hdr_h = int_or(fonts, "cap_hdr_h", 32);
    s.text_min_h = int_or(fonts, "text_min_h", 72);
    s.text_max_len = int_or(fonts, "text_max_len", 37);
    return s;
}

} // namespace marvane
