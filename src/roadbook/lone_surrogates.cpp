#include "roadbook/lone_surrogates.h"

#include <optional>

namespace marvane {
namespace {

std::optional<int> hex_digit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

// The code unit of the \uXXXX escape at i, if one stands there whole.
std::optional<int> escaped_unit(const QByteArray& text, qsizetype i) {
    if (i + 6 > text.size() || text[i] != '\\' || text[i + 1] != 'u')
        return std::nullopt;
    int unit = 0;
    for (qsizetype k = i + 2; k < i + 6; ++k) {
        const std::optional<int> d = hex_digit(text[k]);
        if (!d)
            return std::nullopt;
        unit = unit * 16 + *d;
    }
    return unit;
}

bool is_high(int unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool is_low(int unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void replace_escape(QByteArray& text, qsizetype i) {
    text.replace(i, 6, "\\ufffd", 6);
}

// Repairs the string whose opening quote is at start; returns the position after it (or the end)
// and whether anything changed.
qsizetype repair_string(QByteArray& text, qsizetype start, bool& changed) {
    qsizetype i = start + 1;
    while (i < text.size() && text[i] != '"') {
        if (text[i] != '\\') {
            ++i;
            continue;
        }
        const std::optional<int> unit = escaped_unit(text, i);
        if (!unit) {
            i += 2; // a short escape, or a fault the parser reports
            continue;
        }
        if (is_high(*unit)) {
            const std::optional<int> next = escaped_unit(text, i + 6);
            if (next && is_low(*next)) {
                i += 12;
                continue;
            }
        }
        if (is_high(*unit) || is_low(*unit)) {
            replace_escape(text, i);
            changed = true;
        }
        i += 6;
    }
    return i + 1;
}

} // namespace

int repair_lone_surrogates(QByteArray& text) {
    int repaired = 0;
    qsizetype i = 0;
    while ((i = text.indexOf('"', i)) >= 0) {
        bool changed = false;
        i = repair_string(text, i, changed);
        repaired += changed ? 1 : 0;
    }
    return repaired;
}

} // namespace marvane
