/*
 * Gathers the OpenRally marks of one waypoint into a note's rally fields. rally_from_marks feeds
 * the marks in file order to a Builder, which converts units, checks ranges and keeps a list of
 * the names it could not store; result hands over both. Order matters: the first kind wins, while
 * a later valid speed or neutralization replaces an earlier one.
 */
#include "openrally/openrally_rally_marks.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace marvane {

namespace {

constexpr double kYardMetres = 0.9144;
constexpr double kMileKm = 1.609344;

// Elements read only as palette icons or safety marks, and those with no place in a note.
constexpr std::array kOtherElements{"danger", "stop",       "fuel",  "medical", "helicopter", "police",
                                    "fire",   "spectators", "media", "fn",      "timecontrol"};

std::optional<int> whole_number(const QString& text, double factor = 1.0) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return static_cast<int>(std::lround(value * factor));
}

class Builder {
public:
    explicit Builder(bool statute) : _statute(statute) {}

    void take(const OpenRallyMark& mark) {
        const QString& e = mark.element;
        if (const auto kind = rally_kind_from_name(e)) {
            // Read before the test for a second kind, so a dz that is refused as a kind can still
            // set the speed. An empty dz sets no speed and is not refused for it.
            if (e == u"dz" && !mark.text.isEmpty())
                speed(mark, mark.text);
            if (_fields.kind)
                return refuse(e);
            _fields.kind = kind;
            radius(mark, QStringLiteral("open"), _fields.open);
            radius(mark, QStringLiteral("clear"), _fields.clear);
        } else if (e == u"speed") {
            speed(mark, mark.text);
        } else if (e == u"reset") {
            _fields.reset = true;
        } else if (e == u"show_coordinates") {
            _fields.show_coordinates = true;
        } else if (e == u"neutralization") {
            const auto seconds = whole_number(mark.text);
            if (seconds && neutralization_in_range(*seconds))
                _fields.neutralization = seconds;
            else
                refuse(e);
        } else if (e == u"fn" || e == u"timecontrol") {
            // Marks that match no branch, such as danger or fuel, are passed over without being
            // named in not_stored.
            refuse(e);
        }
    }

    // Moves the refused names out, so it is meant to be called once, after the last mark.
    RallyFromMarks result() {
        RallyFromMarks out;
        if (!_fields.empty())
            out.fields = _fields;
        out.not_stored = std::move(_refused);
        return out;
    }

private:
    void refuse(const QString& element) {
        if (std::find(_refused.begin(), _refused.end(), element) == _refused.end())
            _refused.push_back(element);
    }
    void radius(const OpenRallyMark& mark, const QString& name, std::optional<int>& into) {
        const QString text = mark.attribute(name);
        if (text.isEmpty())
            return;
        // The range applies to the converted metres: in a statute file 90 yards is 82.296 and is
        // tested as 82.
        const auto metres = whole_number(text, _statute ? kYardMetres : 1.0);
        if (metres && radius_in_range(*metres))
            into = metres;
        else
            refuse(mark.element + QLatin1Char('@') + name);
    }
    void speed(const OpenRallyMark& mark, const QString& text) {
        const auto kmh = whole_number(text, _statute ? kMileKm : 1.0);
        // A value out of range leaves an earlier speed in place.
        if (kmh && speed_in_range(*kmh))
            _fields.speed = kmh;
        else
            refuse(mark.element);
    }

    bool _statute;
    RallyFields _fields;
    std::vector<QString> _refused;
};

} // namespace

RallyFromMarks rally_from_marks(const std::vector<OpenRallyMark>& marks, bool statute) {
    Builder builder(statute);
    for (const OpenRallyMark& mark : marks)
        builder.take(mark);
    return builder.result();
}

bool is_known_rally_element(const QString& element) {
    static const QStringList rally{QStringLiteral("speed"), QStringLiteral("reset"),
                                   QStringLiteral("show_coordinates"), QStringLiteral("neutralization")};
    return rally_kind_from_name(element) || rally.contains(element) ||
           std::any_of(kOtherElements.begin(), kOtherElements.end(),
                       [&](const char* e) { return element == QLatin1String(e); });
}

} // namespace marvane
