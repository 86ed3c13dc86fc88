#include "gpx/gpx_import.h"

#include "gpx/gpx_fast_scan.h"

#include <QFile>
#include <QXmlStreamReader>

#include <charconv>
#include <cmath>
#include <string>

namespace marvane {

namespace {

bool is_xml_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The reader gives UTF-16; coordinates are ASCII, anything else cannot be a number. Short texts
// (all real ones) are copied to the stack so a point costs no allocation.
std::optional<double> parse_coordinate_utf16(QStringView text) {
    constexpr qsizetype kStackChars = 64;
    char stack_buf[kStackChars];
    std::string heap_buf;
    char* buf = stack_buf;
    if (text.size() > kStackChars) {
        heap_buf.resize(static_cast<size_t>(text.size()));
        buf = heap_buf.data();
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c > 0x7f)
            return std::nullopt;
        buf[i] = static_cast<char>(c);
    }
    return parse_gpx_coordinate(std::string_view(buf, static_cast<size_t>(text.size())));
}

// The lat or lon attribute of a point element (trkpt, rtept) as a number; problem says why not
// when it is missing or not a number.
std::optional<double> coordinate(const QXmlStreamAttributes& attrs, QStringView element, QStringView name,
                                 QString& problem) {
    for (const QXmlStreamAttribute& attr : attrs) {
        if (attr.qualifiedName() != name)
            continue;
        const auto value = parse_coordinate_utf16(attr.value());
        if (!value)
            problem = QStringLiteral("%1 non numerico in %2: \"%3\"").arg(name, element, attr.value());
        return value;
    }
    problem = QStringLiteral("%1 senza l'attributo %2").arg(element, name);
    return std::nullopt;
}

// The position of the point element the reader stands on, or nullopt with problem set.
std::optional<GpxPoint> point_here(const QXmlStreamReader& xml, QStringView element, QString& problem) {
    const QXmlStreamAttributes attrs = xml.attributes();
    const auto lat = coordinate(attrs, element, u"lat", problem);
    const auto lon = lat ? coordinate(attrs, element, u"lon", problem) : std::nullopt;
    if (!lat || !lon)
        return std::nullopt;
    return GpxPoint{*lat, *lon};
}

// The points of the file's first rte, gathered on the way in case the file has no track points. A
// route point that cannot be used is remembered, not raised: it matters only when the route is taken.
class FirstRoute {
public:
    // Called for every element of the root's namespace while no track point has been seen.
    void start_element(const QXmlStreamReader& xml) {
        static constexpr QStringView kRte = u"rte";
        static constexpr QStringView kRtept = u"rtept";
        if (_done)
            return;
        if (xml.name() == kRte) {
            ++_open;
        } else if (_open > 0 && xml.name() == kRtept && !_error) {
            QString problem;
            if (const auto p = point_here(xml, kRtept, problem))
                _points.push_back(*p);
            else
                _error = GpxReadError{problem, xml.lineNumber()};
        }
    }
    void end_element(const QXmlStreamReader& xml) {
        if (_open > 0 && xml.name() == u"rte" && --_open == 0)
            _done = true;
    }
    // The route as the reading of a file without track points.
    void give_to(GpxImport& result) {
        result.source = GpxPointSource::route;
        if (_error)
            result.error = _error;
        else
            result.points = std::move(_points);
    }

private:
    int _open = 0; // rte elements open; the first route is over when it drops back to 0
    bool _done = false;
    std::vector<GpxPoint> _points;
    std::optional<GpxReadError> _error;
};

// An estimate of the points to come, so the list is rarely reallocated: real files spend well over
// 64 bytes on a point.
size_t expected_points(const QByteArray& bytes) {
    return static_cast<size_t>(bytes.size() / 64);
}

} // namespace

GpxImport read_gpx_with_stream_reader(const QByteArray& bytes) {
    static constexpr QStringView kTrkpt = u"trkpt";
    GpxImport result;
    result.points.reserve(expected_points(bytes));
    FirstRoute route;
    QXmlStreamReader xml(bytes);
    bool seen_root = false;
    QString root_ns;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && result.points.empty() && xml.namespaceUri() == root_ns)
            route.end_element(xml);
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (!seen_root) {
            seen_root = true;
            root_ns = xml.namespaceUri().toString();
            continue;
        }
        if (xml.name() != kTrkpt) {
            if (result.points.empty() && xml.namespaceUri() == root_ns)
                route.start_element(xml);
            continue;
        }
        if (xml.namespaceUri() != root_ns)
            continue;
        QString problem;
        const auto point = point_here(xml, kTrkpt, problem);
        if (!point) {
            xml.raiseError(problem);
            break;
        }
        result.points.push_back(*point);
    }
    if (xml.hasError()) {
        result.points = {};
        result.error = GpxReadError{xml.errorString(), xml.lineNumber()};
    } else if (result.points.empty()) {
        route.give_to(result);
    }
    return result;
}

std::optional<double> parse_gpx_coordinate(std::string_view text) {
    while (!text.empty() && is_xml_space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_xml_space(text.back()))
        text.remove_suffix(1);
    // from_chars takes a leading "-" but not "+"; one sign only.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+'))
            return std::nullopt;
    }
    if (text.empty())
        return std::nullopt;
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

GpxImport read_gpx(const QByteArray& bytes) {
    // Most files are plain UTF-8 GPX that the quick scan reads several times faster; whatever it
    // does not take (other encodings, DTDs, faults) is read by QXmlStreamReader.
    // A file without track points may hold a route, which only the full reader takes.
    auto quick =
        scan_common_gpx_parts(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    if (quick && !quick->points.empty())
        return GpxImport{std::move(quick->points), std::nullopt, GpxPointSource::track,
                         QByteArray::fromStdString(quick->waypoints_document)};
    GpxImport full = read_gpx_with_stream_reader(bytes);
    full.waypoints_source = bytes;
    return full;
}

GpxImport read_gpx_file(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        GpxImport result;
        result.error = GpxReadError{file.errorString(), 0};
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        GpxImport result;
        result.error = GpxReadError{file.errorString(), 0};
        return result;
    }
    return read_gpx(bytes);
}

} // namespace marvane
