/*
 * Turns loosely typed replies from the map page into a point index or a position, with a kind that
 * tells the caller whether the value can be used. Null replies give the default result, apart from
 * values that fail to parse.
 */
#include "editing/page_answers.h"

#include "map/selection.h"

#include <cmath>

namespace marvane {

QString PageIndex::text() const {
    return QString::number(value + 0.0, 'f', 0); // + 0.0 turns a truncated -0.0 into 0
}

namespace {

PageIndex integer_or_not(double v, bool ok) {
    PageIndex p;
    if (!ok || !std::isfinite(v)) {
        p.kind = PageIndex::Kind::NotInteger;
        return p;
    }
    p.kind = PageIndex::Kind::Integer;
    // The fraction is cut towards zero: 7.9 gives 7, and -0.4 gives -0.0, which adding 0.0 turns
    // into 0.
    p.value = std::trunc(v) + 0.0;
    return p;
}

} // namespace

PageIndex read_page_index(const QVariant& answer) {
    if (is_null_answer(answer))
        return {};
    switch (answer.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return integer_or_not(answer.toDouble(), true);
    case QMetaType::QString: {
        bool ok = false;
        // Text is accepted with spaces around it: " 12 " reads as 12, while "abc" clears ok and
        // becomes NotInteger.
        const double v = answer.toString().trimmed().toDouble(&ok);
        return integer_or_not(v, ok);
    }
    // Other types, booleans among them, are not taken as numbers.
    default:
        return integer_or_not(0.0, false);
    }
}

LngLatAnswer read_lnglat(const QVariant& answer) {
    LngLatAnswer out;
    // An empty string counts as no answer, not as a malformed one.
    if (is_null_answer(answer) || (answer.typeId() == QMetaType::QString && answer.toString().isEmpty()))
        return out;
    const std::optional<LngLat> value = parse_lnglat(answer);
    out.kind = value ? LngLatAnswer::Kind::Ok : LngLatAnswer::Kind::Malformed;
    if (value)
        out.value = *value;
    return out;
}

} // namespace marvane
