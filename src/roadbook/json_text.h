#pragma once

#include "track/track_point.h"

#include <QtGlobal>

#include <string>
#include <string_view>

namespace marvane {

// The line end of text files written on this platform.
#ifdef Q_OS_WIN
inline constexpr std::string_view NATIVE_NEWLINE = "\r\n";
#else
inline constexpr std::string_view NATIVE_NEWLINE = "\n";
#endif

// A double as Python's repr() writes it: the shortest digits that read back to the same value,
// exponent form below 1e-4 and from 1e16 on (1e-07, 1e+16), ".0" on integral values, NaN and
// Infinity for the non-finite ones.
std::string python_float_repr(double value);

// The JSON text of value in the form of Python's json.dumps(value, indent=2, ensure_ascii=False):
// two blanks per level, one member or element per line, ": " after keys, [] and {} when empty,
// text outside ASCII as UTF-8, floats as python_float_repr. Lines end with newline; none at the end.
std::string json_text(const Json& value, std::string_view newline = NATIVE_NEWLINE);

} // namespace marvane
