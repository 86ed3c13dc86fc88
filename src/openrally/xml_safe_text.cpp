/*
 * Copies a string one UTF-16 unit at a time, leaving out and counting what XML 1.0 forbids.
 */
#include "openrally/xml_safe_text.h"

namespace marvane {
namespace {

bool xml_cannot_hold(char16_t c) {
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF;
}

} // namespace

QString xml_safe_text(const QString& text, int& dropped) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (xml_cannot_hold(c)) {
            ++dropped;
        } else if (c == u'\r') {
            // "a\r\nb" becomes "a\nb": the line feed after the return is stepped over, so the pair
            // gives one break.
            out += u'\n';
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            out += QChar(c);
        }
    }
    return out;
}

} // namespace marvane
