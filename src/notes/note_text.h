#pragma once

#include <QString>

namespace marvane {

// A note text is one paragraph: every line break (\r\n, \n, \r, U+2028, U+2029) becomes one blank.
QString flatten_line_breaks(const QString& text);
// Length in Unicode code points, which is how the note text limit counts.
int code_point_count(const QString& text);
// The first n code points of text (a surrogate pair is never split).
QString left_code_points(const QString& text, int n);
// "45.123456º    9.123456º"; "—    —" when a coordinate is not a finite number.
QString coordinates_text(double lat, double lon);

} // namespace marvane
