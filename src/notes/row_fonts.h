#pragma once

#include <QString>

#include <map>
#include <optional>

namespace marvane {

// The font sizes (points) and limits a note row derives from the fonts table the notes list hands
// it. An unset size means the default font size (the table lacks it or it is not a whole number).
struct RowFontSizes {
    std::optional<int> prog;      // progressive distance, bold
    std::optional<int> parz;      // partial distance
    std::optional<int> num;       // note number, demi-bold
    std::optional<int> editor;    // note text: parz - 2, not below 8
    std::optional<int> cap_small; // bearing to the next point: cap_btm - 3, not below 9
    std::optional<int> coord;     // coordinates: coord_btm - 4, not below 9
    std::optional<int> cap_hdr;   // CAP header, bold: prog x cap_hdr_scale, not below 8
    int cap_hdr_h = 32;
    int text_min_h = 72;
    int text_max_len = 37;
};

RowFontSizes row_font_sizes(const std::map<QString, double>& fonts);

} // namespace marvane
