#include "files/gpx_import.h"

#include "files/gpx_fast_scan.h"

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

// The lat or lon attribute of a trkpt as a number; raises the reader's error when it is missing
// or not a number.
std::optional<double> coordinate(QXmlStreamReader& xml, const QXmlStreamAttributes& attrs, QStringView name) {
    for (const QXmlStreamAttribute& attr : attrs) {
        if (attr.qualifiedName() != name)
            continue;
        const auto value = parse_coordinate_utf16(attr.value());
        if (!value)
            xml.raiseError(QStringLiteral("%1 non numerico in trkpt: \"%2\"").arg(name, attr.value()));
        return value;
    }
    xml.raiseError(QStringLiteral("trkpt senza l'attributo %1").arg(name));
    return std::nullopt;
}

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
    QXmlStreamReader xml(bytes);
    bool seen_root = false;
    QString root_ns;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (!seen_root) {
            seen_root = true;
            root_ns = xml.namespaceUri().toString();
            continue;
        }
        if (xml.name() != kTrkpt || xml.namespaceUri() != root_ns)
            continue;
        const QXmlStreamAttributes attrs = xml.attributes();
        const auto lat = coordinate(xml, attrs, u"lat");
        const auto lon = lat ? coordinate(xml, attrs, u"lon") : std::nullopt;
        if (!lat || !lon)
            break;
        result.points.push_back({*lat, *lon});
    }
    if (xml.hasError()) {
        result.points = {};
        result.error = GpxReadError{xml.errorString(), xml.lineNumber()};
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
    if (auto points = scan_common_gpx(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))))
        return GpxImport{std::move(*points), std::nullopt};
    return read_gpx_with_stream_reader(bytes);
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
