/*
 * Stores roads as ranges of two shared coordinate arrays and turns that store into bytes and back.
 * add_way appends a way's nodes to lat and lon and records where they start and how many there
 * are. to_bytes writes the magic, the coverage, the two counts, both arrays and three integers per
 * way, and from_bytes reads them in that same order, so the two have to change together. Numbers
 * are written in the machine's own byte order.
 */
#include "osm/road_index.h"

#include <array>
#include <cstring>

namespace marvane {

namespace {

// Compared byte for byte, with no terminator. A change of layout needs another value here, so that
// files in the former layout are refused instead of misread.
constexpr char kMagic[8] = {'M', 'R', 'V', 'R', 'O', 'A', 'D', '1'};

// Copies the value's raw bytes, so T has to be a plain type without padding or pointers.
template <class T> void put(QByteArray& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

// Writes no length: the reader relies on the counts put before the arrays.
template <class T> void put_all(QByteArray& out, const std::vector<T>& values) {
    out.append(reinterpret_cast<const char*>(values.data()),
               static_cast<qsizetype>(values.size() * sizeof(T)));
}

// Reads from the bytes in order; any read past the end leaves it failed.
class Cursor {
public:
    explicit Cursor(const QByteArray& bytes) : _bytes(bytes) {}
    // A failed read returns a zeroed value, so several reads can follow one another with a single
    // check of ok() at the end.
    template <class T> T get() {
        T value{};
        if (take(sizeof(T)))
            std::memcpy(&value, _bytes.constData() + _at - sizeof(T), sizeof(T));
        return value;
    }
    template <class T> std::vector<T> get_all(std::uint64_t n) {
        std::vector<T> values;
        if (n > static_cast<std::uint64_t>(_bytes.size()) / sizeof(T) || !take(n * sizeof(T)))
            return values;
        values.resize(n);
        // take() has already moved _at past the values, hence the step back.
        std::memcpy(values.data(), _bytes.constData() + _at - n * sizeof(T), n * sizeof(T));
        return values;
    }
    bool ok() const { return _ok; }
    bool at_end() const { return _at == static_cast<std::uint64_t>(_bytes.size()); }

private:
    bool take(std::uint64_t n) {
        // _at never exceeds the size, so the subtraction cannot wrap; once _ok is false it stays
        // false and _at no longer moves.
        _ok = _ok && n <= static_cast<std::uint64_t>(_bytes.size()) - _at;
        if (_ok)
            _at += n;
        return _ok;
    }
    // A reference, so the bytes have to outlive the cursor.
    const QByteArray& _bytes;
    std::uint64_t _at = 0;
    bool _ok = true;
};

} // namespace

void RoadIndex::add_way(const std::vector<std::pair<std::int32_t, std::int32_t>>& nodes, RoadClass cls) {
    // A single node makes no segment. keep_if_near counts on this test when it hands over empty
    // runs.
    if (nodes.size() < 2)
        return;
    // Recorded before the nodes are appended, while lat.size() is still the index of the way's
    // first node.
    ways.push_back({static_cast<std::uint32_t>(lat.size()), static_cast<std::uint32_t>(nodes.size()), cls});
    for (const auto& [la, lo] : nodes) {
        lat.push_back(la);
        lon.push_back(lo);
    }
}

QByteArray RoadIndex::to_bytes() const {
    QByteArray out;
    out.append(kMagic, sizeof kMagic);
    put(out, covered);
    put(out, static_cast<std::uint64_t>(lat.size()));
    put(out, static_cast<std::uint64_t>(ways.size()));
    put_all(out, lat);
    put_all(out, lon);
    // Field by field: the struct's padding holds no defined bytes.
    for (const RoadWay& w : ways) {
        put(out, w.first);
        put(out, w.count);
        put(out, static_cast<std::uint32_t>(w.cls));
    }
    return out;
}

std::optional<RoadIndex> RoadIndex::from_bytes(const QByteArray& bytes) {
    if (bytes.size() < static_cast<qsizetype>(sizeof kMagic) ||
        std::memcmp(bytes.constData(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    Cursor in(bytes);
    // Steps over the magic compared above.
    in.get<std::array<char, sizeof kMagic>>();
    RoadIndex index;
    index.covered = in.get<double>();
    const auto nodes = in.get<std::uint64_t>();
    const auto ways = in.get<std::uint64_t>();
    index.lat = in.get_all<std::int32_t>(nodes);
    index.lon = in.get_all<std::int32_t>(nodes);
    // Bounds ways so that 3 * ways below cannot wrap around.
    if (ways > static_cast<std::uint64_t>(bytes.size()))
        return std::nullopt;
    const std::vector<std::uint32_t> fields = in.get_all<std::uint32_t>(3 * ways);
    // Bytes left over refuse the data as well.
    if (!in.ok() || !in.at_end())
        return std::nullopt;
    for (std::size_t i = 0; i + 2 < fields.size(); i += 3) {
        const std::uint32_t first = fields[i], count = fields[i + 1], cls = fields[i + 2];
        // Testing first before subtracting keeps nodes - first from wrapping: with 10 nodes, first
        // 8 and count 2 pass, count 3 does not. The class test keeps the cast below within the
        // enum, and its bound has to follow if a class is added above motorway.
        if (count < 2 || first > nodes || count > nodes - first ||
            cls > static_cast<std::uint32_t>(RoadClass::motorway))
            return std::nullopt;
        index.ways.push_back({first, count, static_cast<RoadClass>(cls)});
    }
    return index;
}

} // namespace marvane
