/*
 * Works in one pass: a dropped character only sets a flag, and the dash is written once another
 * kept character follows, so "Giro  2!" becomes giro-2.
 */
#include "files/slug.h"

namespace marvane {

QString slug(const QString& text) {
    const QString lower = text.trimmed().toLower();
    QString out;
    bool pending_dash = false;
    for (const QChar c : lower) {
        const bool keep = (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
        if (!keep) {
            pending_dash = true;
            continue;
        }
        if (pending_dash && !out.isEmpty())
            out += u'-';
        pending_dash = false;
        out += c;
    }
    return out.isEmpty() ? QStringLiteral("roadbook") : out;
}

} // namespace marvane
