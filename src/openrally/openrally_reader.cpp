/*
 * Parses an OpenRally GPX file in one forward pass into the title, units, track points and
 * waypoints of an OpenRallyFile. After read_root has accepted the gpx element, read_children and
 * start_element call each other down the tree, with _path holding the open elements and _wpt the
 * waypoint being filled. Each branch must consume its element up to the end tag, since
 * read_children takes the next end tag it meets as that of its own parent. Errors are raised on
 * the XML reader itself, which stops the loops, and one error makes the whole read fail.
 */
#include "openrally/openrally_reader.h"

#include <QXmlStreamReader>

#include <algorithm>

namespace marvane {

namespace {

// Matches on the prefix, so namespaces that differ in what follows it are all accepted.
bool is_openrally_namespace(QStringView uri) {
    return uri.startsWith(u"http://www.openrally.org", Qt::CaseInsensitive);
}

std::optional<double> number_text(const QString& text) {
    // Needs to be a named variable: the string_view below points into its bytes.
    const QByteArray latin = text.trimmed().toLatin1();
    return parse_gpx_coordinate(std::string_view(latin.constData(), static_cast<size_t>(latin.size())));
}

// Reads one file once, as read moves the result out. Through descend and read_wpt, _path, _in_trk
// and _wpt are restored when an element ends.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : _xml(bytes) {}

    OpenRallyFile read() {
        if (!read_root())
            return fail();
        // The gpx element counts as level 1, so its children are at level 2.
        read_children(1);
        if (_xml.hasError())
            return fail();
        return std::move(_file);
    }

private:
    OpenRallyFile fail() {
        // Starts from an empty result, so points and waypoints read before the error are not
        // returned.
        OpenRallyFile failed;
        failed.error = GpxReadError{_xml.errorString(), _xml.lineNumber()};
        return failed;
    }

    bool read_root() {
        while (!_xml.atEnd()) {
            const auto token = _xml.readNext();
            if (token == QXmlStreamReader::DTD) {
                // Stops at the declaration, before any element that could use its entities is
                // read.
                _xml.raiseError(
                    QStringLiteral("il file dichiara un DTD o delle entità, che non vengono lette"));
                return false;
            }
            if (token == QXmlStreamReader::StartElement) {
                if (_xml.name() == u"gpx")
                    return true;
                _xml.raiseError(QStringLiteral("l'elemento principale è <%1>, non <gpx>").arg(_xml.name()));
                return false;
            }
        }
        // Keeps the parser's own message for malformed XML; this one is for input that ends
        // without a root element.
        if (!_xml.hasError())
            _xml.raiseError(QStringLiteral("il file non contiene un elemento <gpx>"));
        return false;
    }

    // Reads the children of the element just started, down to its end element.
    void read_children(int depth) {
        while (_xml.readNextStartElement()) {
            // Here depth is the level of the parent, so elements down to level kMaxOpenRallyDepth
            // are read and the next level is an error.
            if (depth >= kMaxOpenRallyDepth) {
                _xml.raiseError(QStringLiteral("elementi annidati oltre %1 livelli").arg(kMaxOpenRallyDepth));
                return;
            }
            start_element(depth);
            if (_xml.hasError())
                return;
        }
    }

    void start_element(int depth) {
        const QStringView name = _xml.name();
        const bool rally = is_openrally_namespace(_xml.namespaceUri());
        const QStringView parent = _path.empty() ? QStringView() : QStringView(_path.back());
        // Tested first, so an OpenRally element that shares a name with a GPX one is not taken for
        // it.
        if (rally) {
            rally_element(parent);
        } else if (name == u"wpt" && _path.empty()) {
            read_wpt(depth);
        } else if (name == u"trkpt" && _in_trk > 0) {
            // The attributes belong to the current start tag, so they must be read before skip
            // moves on.
            if (const auto p = point_here())
                _file.track.push_back(GpxPoint{p->first, p->second});
            skip(depth);
        } else if (_wpt && _path.size() == 1 && (name == u"name" || name == u"desc" || name == u"cmt")) {
            QString& text = name == u"name" ? _wpt->name : name == u"desc" ? _wpt->desc : _wpt->cmt;
            // An empty _path means a child of gpx, so size 1 with _wpt set means a direct child of
            // the waypoint; a name deeper down does not overwrite this one.
            text = _xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (name == u"name" && parent == u"metadata" && _path.size() == 1) {
            _file.title = _xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else {
            descend(depth);
        }
    }

    void descend(int depth) {
        // Taken before the children are read, because _xml.name() changes with each token. A trk
        // counts just when it is directly below gpx, and trkpt elements elsewhere are not track
        // points.
        const bool trk = _xml.name() == u"trk" && _path.empty();
        _in_trk += trk ? 1 : 0;
        _path.push_back(_xml.name().toString());
        read_children(depth + 1);
        _path.pop_back();
        _in_trk -= trk ? 1 : 0;
    }

    // Skips the element just started, checking its depth on the way.
    void skip(int depth) { read_children_ignored(depth + 1); }
    // Walks the content instead of jumping over it, so that the nesting limit holds in ignored
    // parts too.
    void read_children_ignored(int depth) {
        while (_xml.readNextStartElement()) {
            if (depth >= kMaxOpenRallyDepth) {
                _xml.raiseError(QStringLiteral("elementi annidati oltre %1 livelli").arg(kMaxOpenRallyDepth));
                return;
            }
            read_children_ignored(depth + 1);
            if (_xml.hasError())
                return;
        }
    }

    std::optional<std::pair<double, double>> point_here() {
        const QXmlStreamAttributes attrs = _xml.attributes();
        const auto lat = number_text(attrs.value(QLatin1String("lat")).toString());
        const auto lon = number_text(attrs.value(QLatin1String("lon")).toString());
        // Both ends of the ranges are allowed. A point that fails ends the whole read with an
        // error instead of being left out.
        if (!lat || !lon || *lat < -90.0 || *lat > 90.0 || *lon < -180.0 || *lon > 180.0) {
            _xml.raiseError(
                QStringLiteral("<%1> senza lat/lon validi (lat=\"%2\" lon=\"%3\")")
                    .arg(_xml.name(), attrs.value(QLatin1String("lat")), attrs.value(QLatin1String("lon"))));
            return std::nullopt;
        }
        return std::make_pair(*lat, *lon);
    }

    void read_wpt(int depth) {
        OpenRallyWpt wpt;
        // Taken now, while the reader is still at the start tag.
        wpt.line = _xml.lineNumber();
        const auto p = point_here();
        if (!p)
            return;
        wpt.lat = p->first;
        wpt.lon = p->second;
        // Points at a local variable, so it must be cleared before the waypoint is moved into the
        // list and goes out of scope.
        _wpt = &wpt;
        _path.push_back(QStringLiteral("wpt"));
        read_children(depth + 1);
        _path.pop_back();
        _wpt = nullptr;
        if (!_xml.hasError())
            _file.wpts.push_back(std::move(wpt));
    }

    QString text_here() { return _xml.readElementText(QXmlStreamReader::IncludeChildElements); }

    void rally_element(QStringView parent) {
        const QString name = _xml.name().toString();
        if (!_wpt) {
            // Outside a waypoint, just units and distance below metadata are recognised; the
            // distance text is read to get past it and is not kept.
            if (name == u"units" && _path.size() >= 1 && _path.front() == u"metadata") {
                const QString units = text_here().trimmed();
                // Both spellings count as statute; other text, including a different case, gives
                // metric.
                _file.statute = units == u"statute" || units == u"statue";
            } else if (!(name == u"distance" && _path.size() >= 1 && _path.front() == u"metadata")) {
                note_unknown(name);
                // Rebuilds the parent's level from the path, which leaves out gpx: directly below
                // the root it is 0 + 1.
                skip(static_cast<int>(_path.size()) + 1);
            } else {
                text_here();
            }
            return;
        }
        Q_UNUSED(parent);
        if (name == u"tulip") {
            _wpt->tulip = text_here();
        } else if (name == u"notes") {
            _wpt->notes = text_here();
        } else if (name == u"distance") {
            // Text that is not a number leaves the distance unset, even after an earlier valid
            // one.
            _wpt->distance_km = number_text(text_here());
        } else if (name == u"cap") {
            const auto cap = number_text(text_here());
            // The fraction is cut, not rounded, so 123.9 gives 123, and 360 stays 360. A value out
            // of range changes nothing.
            if (cap && *cap >= 0.0 && *cap <= 360.0)
                _wpt->cap = static_cast<int>(*cap);
        } else {
            OpenRallyMark mark;
            mark.element = name;
            // Copied before text_here, which moves the reader past the start tag and its
            // attributes. The names are stored without their prefix.
            for (const QXmlStreamAttribute& a : _xml.attributes())
                mark.attributes.emplace_back(a.name().toString(), a.value().toString());
            mark.text = text_here().trimmed();
            _wpt->marks.push_back(std::move(mark));
        }
    }

    // Keeps each name once, in the order of first appearance.
    void note_unknown(const QString& name) {
        if (std::find(_file.unknown.begin(), _file.unknown.end(), name) == _file.unknown.end())
            _file.unknown.push_back(name);
    }

    QXmlStreamReader _xml;
    OpenRallyFile _file;
    std::vector<QString> _path; // local names of the open elements below the root
    // Above zero while inside a trk element.
    int _in_trk = 0;
    // Null outside a waypoint; this is how rally_element tells file-level elements from a
    // waypoint's own.
    OpenRallyWpt* _wpt = nullptr;
};

} // namespace

// A missing attribute and an empty one both give an empty string, so callers can't tell them
// apart.
QString OpenRallyMark::attribute(const QString& name) const {
    for (const auto& [key, value] : attributes)
        if (key == name)
            return value;
    return {};
}

OpenRallyFile read_openrally_file(const QByteArray& bytes) {
    if (bytes.size() > kMaxOpenRallyFileBytes) {
        OpenRallyFile failed;
        failed.error = GpxReadError{
            QStringLiteral("il file supera %1 MB").arg(kMaxOpenRallyFileBytes / (1024 * 1024)), 0};
        return failed;
    }
    return Reader(bytes).read();
}

} // namespace marvane
