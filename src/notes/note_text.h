#pragma once

#include <QString>

namespace marvane {

// Where an edit that turned before into after put its new characters: between the part both share
// at the start and the part both share at the end. length 0 when the edit only removed.
struct TypedSpan {
    qsizetype start = 0;
    qsizetype length = 0;
};
TypedSpan typed_span(const QString& before, const QString& after);

// A note text is one paragraph: every line break (\r\n, \n, \r, U+2028, U+2029) becomes one blank.
QString flatten_line_breaks(const QString& text);
// Length in Unicode code points, which is how the note text limit counts.
int code_point_count(const QString& text);
// The first n code points of text (a surrogate pair is never split).
QString left_code_points(const QString& text, int n);
// "45.123456º    9.123456º"; "—    —" when a coordinate is not a finite number.
QString coordinates_text(double lat, double lon);

} // namespace marvane
