#pragma once

#include "map/lnglat.h"

#include <QString>
#include <QVariant>

namespace marvane {

// The page's answer to the selection query as the point commands read it. A number, or numeric
// text, is truncated toward zero; anything else (booleans, lists, non-finite numbers, other text)
// is not an integer.
struct PageIndex {
    enum class Kind { None, NotInteger, Integer };
    Kind kind = Kind::None;
    double value = 0.0; // Integer: the truncated answer (doubles hold every realistic position exactly)

    bool is_none() const { return kind == Kind::None; }
    bool is_integer() const { return kind == Kind::Integer; }
    // True when the answer names one of the first size positions.
    bool within(std::size_t size) const {
        return is_integer() && value >= 0.0 && value < static_cast<double>(size);
    }
    int position() const { return static_cast<int>(value); } // only after within()
    QString text() const;                                    // the integer as the messages show it
};

PageIndex read_page_index(const QVariant& answer);

// A map position [lng, lat] sent by the page as JSON text (cursor, move target).
struct LngLatAnswer {
    enum class Kind { Empty, Malformed, Ok };
    Kind kind = Kind::Empty;
    LngLat value;
};

// Empty: no answer, null or empty text. Ok: exactly two finite numbers (parse_lnglat). Malformed:
// anything else.
LngLatAnswer read_lnglat(const QVariant& answer);

} // namespace marvane
