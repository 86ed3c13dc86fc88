/*
 * Turns note text and coordinates into the form the roadbook keeps or shows, without any shared
 * state. QString indexes UTF-16 units, so counting, cutting and comparing step over surrogate
 * pairs whole. Committing a text flattens it first and cuts it second, so a \r\n pair uses up one
 * character of the limit, not two.
 */
#include "notes/note_text.h"

#include <algorithm>
#include <cmath>

namespace marvane {

QString flatten_line_breaks(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            continue; // the \n that follows gives the blank
        // A \r reaches this test only when no \n follows it, so it gives its own blank.
        const bool line_break = c == QLatin1Char('\n') || c == QLatin1Char('\r') ||
                                c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
        out.append(line_break ? QChar(QLatin1Char(' ')) : c);
    }
    return out;
}

TypedSpan typed_span(const QString& before, const QString& after) {
    const qsizetype shortest = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shortest && before.at(head) == after.at(head))
        ++head;
    // A surrogate pair is never split between the shared parts and the new characters.
    if (head > 0 && head < after.size() && after.at(head).isLowSurrogate())
        --head;
    // Capping the tail at shortest - head keeps the shared parts from overlapping: "aa" to "aaa"
    // gives head 2, tail 0 and the span {2, 1}.
    qsizetype tail = 0;
    while (tail < shortest - head && before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    if (tail > 0 && after.size() - tail > head && after.at(after.size() - tail - 1).isHighSurrogate())
        --tail;
    return {head, after.size() - tail - head};
}

// An unpaired surrogate counts as one.
int code_point_count(const QString& text) {
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++n)
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    return n;
}

// Steps exactly as code_point_count does, so both agree on length; n of zero or less gives an
// empty text.
QString left_code_points(const QString& text, int n) {
    qsizetype i = 0;
    for (int taken = 0; i < text.size() && taken < n; ++i, ++taken)
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    return text.left(i);
}

QString coordinates_text(double lat, double lon) {
    if (!std::isfinite(lat) || !std::isfinite(lon))
        return QString::fromUtf8("—    —");
    const QString deg = QString::fromUtf8("º");
    return QString::number(lat, 'f', 6) + deg + QStringLiteral("    ") + QString::number(lon, 'f', 6) + deg;
}

} // namespace marvane
