/*
 * Turns a JSON tree into indented text, with floats in the form Python gives them.
 * Writer::document() loops over a stack of open containers: value() appends a scalar or pushes a
 * container, and each round writes one element or closes the top one. A float is first split into
 * its shortest digits and a decimal exponent, and the exponent then picks the fixed or the
 * exponent form.
 */
#include "roadbook/json_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace marvane {

namespace {

// Shortest round-trip digits of a finite, non-negative value and its decimal exponent
// (value = d.ddd x 10^exponent).
struct Digits {
    // Significant digits without the point: 1250.0 is held as "125" with exponent 3.
    std::string digits;
    int exponent = 0;
};

// Takes apart the scientific text of std::to_chars, which without a precision is the shortest that
// reads back. 0.00015 gives "1.5e-04", so digits "15" and exponent -4. The value must be finite,
// as "inf" has no exponent part to find.
Digits shortest_digits(double value) {
    std::array<char, 64> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific);
    const std::string_view text(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));
    const std::size_t e = text.find('e');
    Digits out;
    out.digits += text[0];
    if (e > 1)
        out.digits += text.substr(2, e - 2); // skip the decimal point
    std::string_view exp = text.substr(e + 1);
    const bool negative = exp.front() == '-';
    exp.remove_prefix(1); // to_chars always writes the exponent's sign
    int magnitude = 0;
    std::from_chars(exp.data(), exp.data() + exp.size(), magnitude);
    out.exponent = negative ? -magnitude : magnitude;
    return out;
}

// The exponent has at least two digits: "15" with -7 gives 1.5e-07, "1" with 100 gives 1e+100.
void append_exponent_form(std::string& out, const Digits& d) {
    out += d.digits[0];
    if (d.digits.size() > 1) {
        out += '.';
        out.append(d.digits, 1);
    }
    out += d.exponent < 0 ? "e-" : "e+";
    const int magnitude = std::abs(d.exponent);
    if (magnitude < 10)
        out += '0';
    out += std::to_string(magnitude);
}

// Places the point by the exponent. "15" with -3 gives 0.0015, two zeros after the point; "125"
// with 3 is padded to 1250.0; "125" with 1 is split into 12.5.
void append_fixed_form(std::string& out, const Digits& d) {
    if (d.exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        out += d.digits;
        return;
    }
    const auto int_len = static_cast<std::size_t>(d.exponent) + 1;
    if (d.digits.size() <= int_len) {
        out += d.digits;
        out.append(int_len - d.digits.size(), '0');
        out += ".0";
        return;
    }
    out.append(d.digits, 0, int_len);
    out += '.';
    out.append(d.digits, int_len);
}

void append_float(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "Infinity" : "-Infinity";
        return;
    }
    // signbit also catches negative zero, which a comparison with 0 would miss; it comes out as
    // -0.0.
    if (std::signbit(value))
        out += '-';
    const Digits d = shortest_digits(std::fabs(value));
    // 0.0001 has exponent -4 and stays fixed, while 0.00001 becomes 1e-05.
    if (d.exponent < -4 || d.exponent >= 16)
        append_exponent_form(out, d);
    else
        append_fixed_form(out, d);
}

void append_string(std::string& out, const std::string& text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            // The cast matters where char is signed: UTF-8 bytes would be negative there and be
            // escaped as control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out += hex[(c >> 4) & 0xf];
                out += hex[c & 0xf];
            } else {
                out += c; // UTF-8 bytes pass through unchanged
            }
        }
    }
    out += '"';
}

// The longest 64-bit integers take 20 characters, so the buffer cannot be too small and the result
// needs no error check.
template <class Int> void append_integer(std::string& out, Int value) {
    std::array<char, 24> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    out.append(buf.data(), res.ptr);
}

// Writes without recursion: an explicit stack of the open arrays and objects, so that no nesting
// depth can exhaust the call stack.
class Writer {
public:
    explicit Writer(std::string_view newline) : _newline(newline) {}

    void document(const Json& root) {
        value(root);
        while (!_open.empty()) {
            Open& top = _open.back();
            if (top.next == top.container->cend()) {
                close(top);
                continue;
            }
            // The comma goes before each element but the first, so none trails the last.
            if (top.next != top.container->cbegin())
                out += ',';
            line_start(_open.size());
            // Advanced before value() runs, since value() may push onto _open and move its
            // entries, leaving top dangling.
            const auto it = top.next++;
            if (top.container->is_object()) {
                append_string(out, it.key());
                out += ": ";
            }
            value(*it);
        }
    }

    std::string out;

private:
    struct Open {
        // Points into the caller's tree, which must stay unchanged while the document is written.
        const Json* container;
        Json::const_iterator next;
    };

    // A scalar is written at once; a non-empty array or object is opened and its elements follow.
    void value(const Json& v) {
        switch (v.type()) {
        case Json::value_t::object:
        case Json::value_t::array:
            if (v.empty()) {
                out += v.is_object() ? "{}" : "[]";
            } else {
                out += v.is_object() ? '{' : '[';
                _open.push_back({&v, v.cbegin()});
            }
            break;
        case Json::value_t::string:
            append_string(out, v.get_ref<const std::string&>());
            break;
        case Json::value_t::boolean:
            out += v.get<bool>() ? "true" : "false";
            break;
        case Json::value_t::number_integer:
            append_integer(out, v.get<std::int64_t>());
            break;
        case Json::value_t::number_unsigned:
            append_integer(out, v.get<std::uint64_t>());
            break;
        case Json::value_t::number_float:
            append_float(out, v.get<double>());
            break;
        default:
            out += "null";
            break; // null, and the library's internal kinds that JSON lacks
        }
    }

    void close(const Open& top) {
        // Picked before the pop, which destroys the entry top refers to. The smaller stack size
        // then indents the bracket like the line that opened it.
        const char end = top.container->is_object() ? '}' : ']';
        _open.pop_back();
        line_start(_open.size());
        out += end;
    }

    void line_start(std::size_t depth) {
        out += _newline;
        out.append(depth * 2, ' ');
    }

    // Only a view: the characters must outlive the Writer.
    std::string_view _newline;
    std::vector<Open> _open;
};

} // namespace

std::string python_float_repr(double value) {
    std::string out;
    append_float(out, value);
    return out;
}

std::string json_text(const Json& value, std::string_view newline) {
    Writer w(newline);
    w.document(value);
    // A member is not moved implicitly on return, so without std::move the whole text would be
    // copied.
    return std::move(w.out);
}

} // namespace marvane
