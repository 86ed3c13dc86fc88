#pragma once

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace marvane {

// How a quick scan of a JSON text ended.
enum class JsonScan {
    accepted, // the whole text was read and every event delivered
    stopped,  // the handler asked to stop
    unsure,   // the text holds something the scan leaves to the library: a fault, a BOM, \u escapes,
              // numbers it cannot convert; what was delivered so far must be thrown away
};

// A quick reading of JSON text that delivers the same events, in the same order and with the same
// values, as nlohmann's SAX parser (null, boolean, number_integer for negative integers,
// number_unsigned for the others, number_float, string, key, start/end_object, start/end_array).
// It never accepts a text the library would refuse: anything outside the plain form ends it with
// unsure, and the library's parser decides, with its message.
template <class Handler> class JsonEventScanner {
public:
    JsonEventScanner(std::string_view text, Handler& handler)
        : _p(text.data()), _end(text.data() + text.size()), _h(handler) {}

    JsonScan run() {
        State state = State::value;
        for (;;) {
            skip_blanks();
            switch (state) {
            case State::value:
                if (const auto r = value(state); r != JsonScan::accepted)
                    return r;
                break;
            case State::key:
                if (_p == _end || *_p != '"' || !string())
                    return JsonScan::unsure;
                if (!_h.key(_text))
                    return JsonScan::stopped;
                skip_blanks();
                if (_p == _end || *_p != ':')
                    return JsonScan::unsure;
                ++_p;
                state = State::value;
                break;
            case State::after:
                if (_open.empty())
                    return _p == _end ? JsonScan::accepted : JsonScan::unsure;
                if (const auto r = after(state); r != JsonScan::accepted)
                    return r;
                break;
            }
        }
    }

private:
    enum class State { value, key, after };

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    void skip_blanks() {
        while (_p != _end && (*_p == ' ' || *_p == '\n' || *_p == '\r' || *_p == '\t'))
            ++_p;
    }

    bool at(char c) const { return _p != _end && *_p == c; }

    // One value, or the opening of an array or object (then state says what comes next).
    JsonScan value(State& state) {
        if (_p == _end)
            return JsonScan::unsure;
        bool go_on = true;
        state = State::after;
        switch (*_p) {
        case '{':
            ++_p;
            go_on = _h.start_object(static_cast<std::size_t>(-1));
            skip_blanks();
            if (go_on && at('}')) {
                ++_p;
                go_on = _h.end_object();
            } else {
                _open.push_back('{');
                state = State::key;
            }
            break;
        case '[':
            ++_p;
            go_on = _h.start_array(static_cast<std::size_t>(-1));
            skip_blanks();
            if (go_on && at(']')) {
                ++_p;
                go_on = _h.end_array();
            } else {
                _open.push_back('[');
                state = State::value;
            }
            break;
        case '"':
            if (!string())
                return JsonScan::unsure;
            go_on = _h.string(_text);
            break;
        case 't':
            if (!literal("true"))
                return JsonScan::unsure;
            go_on = _h.boolean(true);
            break;
        case 'f':
            if (!literal("false"))
                return JsonScan::unsure;
            go_on = _h.boolean(false);
            break;
        case 'n':
            if (!literal("null"))
                return JsonScan::unsure;
            go_on = _h.null();
            break;
        default:
            if (const auto r = number(go_on); r != JsonScan::accepted)
                return r;
        }
        return go_on ? JsonScan::accepted : JsonScan::stopped;
    }

    // After a value inside an array or object: a comma or the closing bracket.
    JsonScan after(State& state) {
        if (_p == _end)
            return JsonScan::unsure;
        const char open = _open.back();
        const char c = *_p++;
        if (c == ',') {
            state = open == '{' ? State::key : State::value;
            return JsonScan::accepted;
        }
        if (c != (open == '{' ? '}' : ']'))
            return JsonScan::unsure;
        _open.pop_back();
        state = State::after;
        return (open == '{' ? _h.end_object() : _h.end_array()) ? JsonScan::accepted : JsonScan::stopped;
    }

    bool literal(std::string_view word) {
        if (static_cast<std::size_t>(_end - _p) < word.size() || std::string_view(_p, word.size()) != word)
            return false;
        _p += word.size();
        return true;
    }

    JsonScan number(bool& go_on) {
        const char* start = _p;
        const bool negative = at('-');
        if (negative)
            ++_p;
        std::uint64_t mantissa = 0;
        int digit_count = 0;
        const auto take_digits = [&] {
            const char* first = _p;
            for (; _p != _end && digit(*_p); ++_p)
                if (++digit_count <= 19)
                    mantissa = mantissa * 10 + static_cast<std::uint64_t>(*_p - '0');
            return static_cast<int>(_p - first);
        };
        if (at('0')) {
            ++_p;
            ++digit_count;
        } else if (take_digits() == 0) {
            return JsonScan::unsure;
        }
        bool integral = true;
        int fraction_digits = 0;
        if (at('.')) {
            ++_p;
            fraction_digits = take_digits();
            if (fraction_digits == 0)
                return JsonScan::unsure;
            integral = false;
        }
        bool exponent = false;
        if (at('e') || at('E')) {
            ++_p;
            if (at('+') || at('-'))
                ++_p;
            if (!digits())
                return JsonScan::unsure;
            integral = false;
            exponent = true;
        }
        // Integers that do not fit become floats, as in the library.
        if (integral && negative) {
            std::int64_t v = 0;
            if (const auto r = std::from_chars(start, _p, v); r.ec == std::errc() && r.ptr == _p) {
                go_on = _h.number_integer(v);
                return JsonScan::accepted;
            }
        } else if (integral) {
            std::uint64_t v = 0;
            if (const auto r = std::from_chars(start, _p, v); r.ec == std::errc() && r.ptr == _p) {
                go_on = _h.number_unsigned(v);
                return JsonScan::accepted;
            }
        }
        double d = 0.0;
        if (!exponent && digit_count <= 15 && fraction_digits <= 22) {
            // Both the digits and the power of ten are exact doubles, so one division rounds
            // correctly: the same value as any correct conversion of the text.
            d = static_cast<double>(mantissa) / kPowersOfTen[fraction_digits];
            if (negative)
                d = -d;
        } else {
            const auto r = std::from_chars(start, _p, d);
            if (r.ec != std::errc() || r.ptr != _p || !std::isfinite(d))
                return JsonScan::unsure; // overflow and underflow: the library's conversion decides
        }
        static const std::string no_text;
        go_on = _h.number_float(d, no_text);
        return JsonScan::accepted;
    }

    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

    bool digits() {
        if (_p == _end || !digit(*_p))
            return false;
        while (_p != _end && digit(*_p))
            ++_p;
        return true;
    }

    // A string at _p into _text: plain characters, the short escapes and well-formed UTF-8.
    bool string() {
        ++_p;
        _text.clear();
        const char* run = _p;
        for (;;) {
            while (_p != _end && plain(static_cast<unsigned char>(*_p)))
                ++_p;
            _text.append(run, _p);
            if (_p == _end)
                return false;
            const auto c = static_cast<unsigned char>(*_p);
            if (c == '"') {
                ++_p;
                return true;
            }
            if (c == '\\') {
                if (!escape())
                    return false;
            } else if (c < 0x20) {
                return false;
            } else {
                const std::size_t n = utf8_sequence();
                if (n == 0)
                    return false;
                _text.append(_p, n);
                _p += n;
            }
            run = _p;
        }
    }

    static bool plain(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

    bool escape() {
        if (_end - _p < 2)
            return false;
        char c = 0;
        switch (_p[1]) {
        case '"':
        case '\\':
        case '/':
            c = _p[1];
            break;
        case 'b':
            c = '\b';
            break;
        case 'f':
            c = '\f';
            break;
        case 'n':
            c = '\n';
            break;
        case 'r':
            c = '\r';
            break;
        case 't':
            c = '\t';
            break;
        default:
            return false; // \u escapes (and faults) are left to the library
        }
        _text += c;
        _p += 2;
        return true;
    }

    // Length of the well-formed UTF-8 sequence at _p (RFC 3629: no overlong forms, no surrogates,
    // nothing above U+10FFFF), 0 when it is not one.
    std::size_t utf8_sequence() const {
        const auto at_ = [this](std::ptrdiff_t i) { return static_cast<unsigned char>(_p[i]); };
        const auto in = [](unsigned char c, unsigned char lo, unsigned char hi) {
            return c >= lo && c <= hi;
        };
        const std::ptrdiff_t left = _end - _p;
        const unsigned char c = at_(0);
        if (in(c, 0xC2, 0xDF))
            return left >= 2 && in(at_(1), 0x80, 0xBF) ? 2 : 0;
        if (in(c, 0xE0, 0xEF)) {
            if (left < 3 || !in(at_(2), 0x80, 0xBF))
                return 0;
            const unsigned char lo = c == 0xE0 ? 0xA0 : 0x80;
            const unsigned char hi = c == 0xED ? 0x9F : 0xBF;
            return in(at_(1), lo, hi) ? 3 : 0;
        }
        if (in(c, 0xF0, 0xF4)) {
            if (left < 4 || !in(at_(2), 0x80, 0xBF) || !in(at_(3), 0x80, 0xBF))
                return 0;
            const unsigned char lo = c == 0xF0 ? 0x90 : 0x80;
            const unsigned char hi = c == 0xF4 ? 0x8F : 0xBF;
            return in(at_(1), lo, hi) ? 4 : 0;
        }
        return 0;
    }

    const char* _p;
    const char* _end;
    Handler& _h;
    std::vector<char> _open; // '{' and '[' of the open containers
    std::string _text;
};

template <class Handler> JsonScan scan_json_events(std::string_view text, Handler& handler) {
    return JsonEventScanner<Handler>(text, handler).run();
}

} // namespace marvane
