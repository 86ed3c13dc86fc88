#include "gpx/gpx_fast_scan.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace marvane {

namespace {

constexpr std::string_view kXmlNs = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kXmlnsNs = "http://www.w3.org/2000/xmlns/";

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool is_name_start(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool is_name_char(char c) {
    return is_name_start(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}
bool is_xml_char(unsigned long c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

bool iequals_ascii(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// The length of the multi-byte UTF-8 sequence starting at p (at most `left` bytes available), or 0
// when it is malformed or encodes a character that XML forbids.
size_t utf8_sequence(const unsigned char* p, size_t left) {
    const unsigned c = p[0];
    size_t extra = 0;
    unsigned lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        extra = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
        extra = 2;
        lo = c == 0xE0 ? 0xA0 : 0x80;
        hi = c == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        extra = 3;
        lo = c == 0xF0 ? 0x90 : 0x80;
        hi = c == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (left <= extra || p[1] < lo || p[1] > hi)
        return 0;
    for (size_t i = 2; i <= extra; ++i)
        if ((p[i] & 0xC0) != 0x80)
            return 0;
    if (c == 0xEF && p[1] == 0xBF && (p[2] == 0xBE || p[2] == 0xBF)) // U+FFFE, U+FFFF
        return 0;
    return extra + 1;
}

// True when all eight bytes are printable ASCII (0x20 to 0x7f), the bulk of any GPX file.
bool printable_ascii_word(const unsigned char* p) {
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    constexpr std::uint64_t kSpaces = 0x2020202020202020ULL;
    std::uint64_t w = 0;
    std::memcpy(&w, p, sizeof w);
    // A byte below 0x20 borrows into its high bit; a byte of 0x80 or more has it set already.
    return ((w | ((w - kSpaces) & ~w)) & kHigh) == 0;
}

// Bytes that text (or an attribute value) may hold as they are, needing no further look: ASCII
// characters allowed in XML, other than those that end or change the run.
using ByteSet = std::array<bool, 256>;

constexpr ByteSet plain_bytes(std::string_view special) {
    ByteSet set{};
    for (int c = 0x20; c < 0x80; ++c)
        set[static_cast<size_t>(c)] = true;
    set['\t'] = set['\n'] = set['\r'] = true;
    for (const char c : special)
        set[static_cast<unsigned char>(c)] = false;
    return set;
}

constexpr ByteSet kTextPlain = plain_bytes("<&]");
constexpr ByteSet kValuePlain = plain_bytes("<&\"'");

// Well-formed UTF-8 holding only characters allowed in XML 1.0.
bool valid_xml_utf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        if (end - p >= 8 && printable_ascii_word(p)) {
            p += 8;
            continue;
        }
        // Byte by byte through the next eight (a multi-byte character may run past them).
        for (const auto* stop = p + std::min<std::ptrdiff_t>(8, end - p); p < stop;) {
            const unsigned c = *p;
            if (c >= 0x80) {
                const size_t n = utf8_sequence(p, static_cast<size_t>(end - p));
                if (n == 0)
                    return false;
                p += n;
            } else if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                return false;
            } else {
                ++p;
            }
        }
    }
    return true;
}

// The length of the reference at the start of text ("&amp;", "&#233;", ...), or 0 when it is not a
// predefined entity or a character reference to an XML character: other entities need a document
// type declaration, which is the full reader's business.
size_t reference_length(std::string_view text) {
    const size_t semi = text.substr(0, 13).find(';', 1);
    if (semi == std::string_view::npos || semi > 12)
        return 0;
    const std::string_view body = text.substr(1, semi - 1);
    if (body == "amp" || body == "lt" || body == "gt" || body == "quot" || body == "apos")
        return semi + 1;
    if (body.size() < 2 || body[0] != '#')
        return 0;
    const bool hex = body[1] == 'x';
    const std::string_view digits = body.substr(hex ? 2 : 1);
    unsigned long code = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, code, hex ? 16 : 10);
    // from_chars would take a sign; XML takes digits only.
    const bool ok = !digits.empty() && digits[0] != '-' && digits[0] != '+' && ec == std::errc() &&
                    ptr == end && is_xml_char(code);
    return ok ? semi + 1 : 0;
}

class Scanner {
public:
    explicit Scanner(std::string_view doc) : _s(doc) {}
    std::optional<CommonGpx> run();

private:
    struct Attr {
        std::string_view name;
        std::string_view value;
    };
    struct Binding {
        std::string_view prefix;
        std::string_view uri;
    };
    struct Open {
        std::string_view qname;
        size_t bindings = 0;
    };

    bool at(std::string_view lit) const { return _s.substr(_pos, lit.size()) == lit; }
    bool skip_space();
    std::string_view ncname();
    std::string_view qname();
    std::optional<std::string_view> quoted();
    bool declaration();
    bool markup(bool& root_done);
    bool text();
    bool comment();
    bool processing_instruction();
    bool cdata();
    bool start_tag();
    bool end_tag();
    bool declare_namespaces();
    bool check_attribute_names() const;
    std::optional<std::string_view> namespace_of(std::string_view prefix) const;
    bool take_point();
    std::string waypoints_document() const;

    std::string_view _s;
    size_t _pos = 0;
    std::vector<Attr> _attrs;
    std::vector<Binding> _bindings;
    std::vector<Open> _open;
    std::string_view _root_ns;
    std::vector<GpxPoint> _points;
    std::string_view _root_qname;
    size_t _root_tag_end = 0; // just after the root's start tag
    // The root's wpt children, from "<" to just after their end; the last one's end is set when it closes.
    std::vector<std::pair<size_t, size_t>> _waypoints;
    bool _in_waypoint = false;
};

// Names are short: a plain loop finds the colon sooner than a library search is set up.
size_t colon_in(std::string_view qname) {
    for (size_t i = 0; i < qname.size(); ++i)
        if (qname[i] == ':')
            return i;
    return std::string_view::npos;
}

std::string_view prefix_of(std::string_view qname) {
    const size_t colon = colon_in(qname);
    return colon == std::string_view::npos ? std::string_view() : qname.substr(0, colon);
}

std::string_view local_of(std::string_view qname) {
    const size_t colon = colon_in(qname);
    return colon == std::string_view::npos ? qname : qname.substr(colon + 1);
}

bool Scanner::skip_space() {
    const size_t start = _pos;
    while (_pos < _s.size() && is_space(_s[_pos]))
        ++_pos;
    return _pos > start;
}

std::string_view Scanner::ncname() {
    const size_t start = _pos;
    if (_pos >= _s.size() || !is_name_start(_s[_pos]))
        return {};
    ++_pos;
    while (_pos < _s.size() && is_name_char(_s[_pos]))
        ++_pos;
    return _s.substr(start, _pos - start);
}

std::string_view Scanner::qname() {
    const size_t start = _pos;
    if (ncname().empty())
        return {};
    if (_pos < _s.size() && _s[_pos] == ':') {
        ++_pos;
        if (ncname().empty())
            return {};
    }
    return _s.substr(start, _pos - start);
}

// A quoted value, checked on the way: no "<", references of the kinds above, characters allowed in
// XML.
std::optional<std::string_view> Scanner::quoted() {
    const size_t n = _s.size();
    if (_pos >= n || (_s[_pos] != '"' && _s[_pos] != '\''))
        return std::nullopt;
    const char quote = _s[_pos];
    const auto* bytes = reinterpret_cast<const unsigned char*>(_s.data());
    size_t i = _pos + 1;
    for (;;) {
        while (i < n && kValuePlain[bytes[i]])
            ++i;
        if (i >= n)
            return std::nullopt;
        const unsigned char c = bytes[i];
        size_t length = 0;
        if (c == static_cast<unsigned char>(quote))
            break;
        if (c == '"' || c == '\'')
            length = 1; // the other quote
        else if (c == '&')
            length = reference_length(_s.substr(i));
        else if (c >= 0x80)
            length = utf8_sequence(bytes + i, n - i);
        if (length == 0)
            return std::nullopt; // "<", a control character, a bad reference or bad UTF-8
        i += length;
    }
    const std::string_view value = _s.substr(_pos + 1, i - _pos - 1);
    _pos = i + 1;
    return value;
}

// <?xml version="1.0" [encoding="UTF-8"] [standalone="yes|no"] ?>, in that order.
bool Scanner::declaration() {
    _pos += 5;
    Attr items[3];
    size_t count = 0;
    for (;;) {
        const bool spaced = skip_space();
        if (at("?>")) {
            _pos += 2;
            break;
        }
        if (!spaced || count == 3)
            return false;
        Attr& item = items[count++];
        item.name = ncname();
        skip_space();
        if (item.name.empty() || !at("="))
            return false;
        ++_pos;
        skip_space();
        const auto value = quoted();
        if (!value)
            return false;
        item.value = *value;
    }
    if (count == 0 || items[0].name != "version" || items[0].value != "1.0")
        return false;
    size_t next = 1;
    if (next < count && items[next].name == "encoding") {
        if (!iequals_ascii(items[next].value, "utf-8"))
            return false;
        ++next;
    }
    if (next < count && items[next].name == "standalone") {
        if (items[next].value != "yes" && items[next].value != "no")
            return false;
        ++next;
    }
    return next == count;
}

std::optional<CommonGpx> Scanner::run() {
    _points.reserve(_s.size() / 64); // real files spend well over 64 bytes on a point
    if (at("\xEF\xBB\xBF"))
        _pos += 3;
    if (at("<?xml") && _pos + 5 < _s.size() && is_space(_s[_pos + 5]) && !declaration())
        return std::nullopt;
    bool root_done = false;
    for (;;) {
        if (_open.empty()) {
            // Before and after the root only blanks, comments and processing instructions.
            skip_space();
            if (_pos == _s.size())
                return root_done ? std::optional(CommonGpx{std::move(_points), waypoints_document()})
                                 : std::nullopt;
            if (_s[_pos] != '<')
                return std::nullopt;
        } else if (!text()) {
            return std::nullopt;
        }
        if (!markup(root_done))
            return std::nullopt;
    }
}

bool Scanner::markup(bool& root_done) {
    // Tags by far the most: the character after "<" tells the kinds apart.
    const char kind = _pos + 1 < _s.size() ? _s[_pos + 1] : '\0';
    if (kind == '!') {
        if (at("<!--"))
            return comment();
        if (at("<![CDATA["))
            return !_open.empty() && cdata();
        return false; // a document type declaration: left to the full reader
    }
    if (kind == '?')
        return processing_instruction();
    const bool ok = kind == '/' ? end_tag() : !root_done && start_tag();
    root_done = root_done || (ok && _open.empty());
    return ok;
}

// Character data up to the next markup.
// Character data up to the next markup, checked on the way: references of the kinds above, no
// "]]>", characters allowed in XML.
bool Scanner::text() {
    const size_t n = _s.size();
    const auto* bytes = reinterpret_cast<const unsigned char*>(_s.data());
    size_t i = _pos;
    for (;;) {
        while (i < n && kTextPlain[bytes[i]])
            ++i;
        if (i >= n)
            return false;
        const unsigned char c = bytes[i];
        if (c == '<') {
            _pos = i;
            return true;
        }
        size_t length = 0;
        if (c == '&')
            length = reference_length(_s.substr(i));
        else if (c == ']')
            length = _s.substr(i, 3) == "]]>" ? 0 : 1;
        else if (c >= 0x80)
            length = utf8_sequence(bytes + i, n - i);
        if (length == 0)
            return false;
        i += length;
    }
}

bool Scanner::comment() {
    const size_t dashes = _s.find("--", _pos + 4);
    if (dashes == std::string_view::npos || dashes + 2 >= _s.size() || _s[dashes + 2] != '>' ||
        !valid_xml_utf8(_s.substr(_pos + 4, dashes - _pos - 4)))
        return false;
    _pos = dashes + 3;
    return true;
}

bool Scanner::processing_instruction() {
    _pos += 2;
    const std::string_view target = ncname();
    if (target.empty() || iequals_ascii(target, "xml"))
        return false;
    if (at("?>")) {
        _pos += 2;
        return true;
    }
    if (!skip_space())
        return false;
    const size_t close = _s.find("?>", _pos);
    if (close == std::string_view::npos || !valid_xml_utf8(_s.substr(_pos, close - _pos)))
        return false;
    _pos = close + 2;
    return true;
}

bool Scanner::cdata() {
    const size_t close = _s.find("]]>", _pos + 9);
    if (close == std::string_view::npos || !valid_xml_utf8(_s.substr(_pos + 9, close - _pos - 9)))
        return false;
    _pos = close + 3;
    return true;
}

bool Scanner::start_tag() {
    const size_t tag_start = _pos++;
    const std::string_view name = qname();
    if (name.empty())
        return false;
    _attrs.clear();
    bool empty = false;
    for (;;) {
        const bool spaced = skip_space();
        if (at(">")) {
            ++_pos;
            break;
        }
        if (at("/>")) {
            _pos += 2;
            empty = true;
            break;
        }
        if (!spaced)
            return false;
        Attr attr;
        attr.name = qname();
        skip_space();
        if (attr.name.empty() || !at("="))
            return false;
        ++_pos;
        skip_space();
        const auto value = quoted();
        if (!value)
            return false;
        attr.value = *value;
        _attrs.push_back(attr);
    }
    const size_t outer_bindings = _bindings.size();
    if (!declare_namespaces() || !check_attribute_names())
        return false;
    const auto ns = namespace_of(prefix_of(name));
    if (!ns)
        return false;
    if (_open.empty()) { // the root: start tags come here only until it closes
        _root_ns = *ns;
        _root_tag_end = _pos;
        _root_qname = name;
    } else if (local_of(name) == "trkpt" && *ns == _root_ns && !take_point()) {
        return false;
    } else if (_open.size() == 1 && local_of(name) == "wpt" && *ns == _root_ns) {
        _waypoints.emplace_back(tag_start, _pos);
        _in_waypoint = !empty;
    }
    if (empty)
        _bindings.resize(outer_bindings);
    else
        _open.push_back({name, outer_bindings});
    return true;
}

bool Scanner::end_tag() {
    _pos += 2;
    const std::string_view name = qname();
    skip_space();
    if (name.empty() || _open.empty() || name != _open.back().qname || !at(">"))
        return false;
    ++_pos;
    _bindings.resize(_open.back().bindings);
    _open.pop_back();
    if (_in_waypoint && _open.size() == 1) {
        _waypoints.back().second = _pos;
        _in_waypoint = false;
    }
    return true;
}

bool Scanner::declare_namespaces() {
    for (const Attr& attr : _attrs) {
        const bool default_ns = attr.name == "xmlns";
        if (!default_ns && prefix_of(attr.name) != "xmlns")
            continue;
        const std::string_view prefix = default_ns ? std::string_view() : local_of(attr.name);
        // Unusual declarations, and URIs that references or attribute normalisation would change, are
        // the full reader's business.
        if (prefix == "xml" || prefix == "xmlns" || (!default_ns && attr.value.empty()) ||
            attr.value == kXmlNs || attr.value == kXmlnsNs ||
            std::any_of(attr.value.begin(), attr.value.end(),
                        [](char c) { return c == '\t' || c == '\n' || c == '\r' || c == '&'; }))
            return false;
        _bindings.push_back({prefix, attr.value});
    }
    return true;
}

// No attribute twice, by qualified name or by namespace and local name; every prefix declared.
bool Scanner::check_attribute_names() const {
    std::string_view spaces[16];
    if (_attrs.size() > std::size(spaces))
        return false;
    for (size_t i = 0; i < _attrs.size(); ++i) {
        const std::string_view prefix = prefix_of(_attrs[i].name);
        if (prefix.empty() || prefix == "xmlns") {
            spaces[i] = {};
        } else if (prefix == "xml") {
            spaces[i] = kXmlNs;
        } else {
            const auto ns = namespace_of(prefix);
            if (!ns || ns->empty())
                return false;
            spaces[i] = *ns;
        }
        for (size_t j = 0; j < i; ++j) {
            if (_attrs[i].name == _attrs[j].name)
                return false;
            if (!spaces[i].empty() && spaces[i] == spaces[j] &&
                local_of(_attrs[i].name) == local_of(_attrs[j].name))
                return false;
        }
    }
    return true;
}

// The namespace bound to a prefix ("" for the default); an empty view for no namespace.
std::optional<std::string_view> Scanner::namespace_of(std::string_view prefix) const {
    if (prefix == "xml" || prefix == "xmlns")
        return std::nullopt; // elements named so are left to the full reader
    for (auto it = _bindings.rbegin(); it != _bindings.rend(); ++it)
        if (it->prefix == prefix)
            return it->uri;
    if (prefix.empty())
        return std::string_view();
    return std::nullopt;
}

bool Scanner::take_point() {
    std::optional<double> lat, lon;
    for (const Attr& attr : _attrs) {
        if (attr.name == "lat")
            lat = parse_gpx_coordinate(attr.value);
        else if (attr.name == "lon")
            lon = parse_gpx_coordinate(attr.value);
    }
    if (!lat || !lon)
        return false; // the full reader reports which one and where
    _points.push_back({*lat, *lon});
    return true;
}

std::string Scanner::waypoints_document() const {
    if (_waypoints.empty())
        return {};
    std::string doc(_s.substr(0, _root_tag_end));
    for (const auto& [start, end] : _waypoints)
        doc.append(_s.substr(start, end - start));
    doc.append("</").append(_root_qname).append(">");
    return doc;
}

} // namespace

std::optional<CommonGpx> scan_common_gpx_parts(std::string_view doc) {
    return Scanner(doc).run();
}

std::optional<std::vector<GpxPoint>> scan_common_gpx(std::string_view doc) {
    auto parts = scan_common_gpx_parts(doc);
    return parts ? std::optional(std::move(parts->points)) : std::nullopt;
}

} // namespace marvane
