#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace marvane {

// What a note means to a digital rally reader and to the rules of the event, beyond its drawing and
// text. The kinds are the waypoint elements of OpenRally GPX, in the order the chooser lists them.
enum class RallyKind { wpm, wpv, wps, wpe, wpc, wpn, wpp, dss, ass, dz, fz, dt, ft, checkpoint };

// Every kind, in the chooser's order.
const std::vector<RallyKind>& rally_kinds();
// The element name as OpenRally writes it ("wpm", "dss", "checkpoint"...).
QString rally_kind_name(RallyKind kind);
std::optional<RallyKind> rally_kind_from_name(const QString& name);
// The short mark shown in the distance column and printed ("WPM", "DSS", "CP"...).
QString rally_kind_mark(RallyKind kind);
// Kinds a reader validates when the rider passes within the clear radius.
bool is_validated_waypoint(RallyKind kind);

// The usual radii of a kind in metres (open: the reader starts showing the way; clear: the
// waypoint counts as passed); a kind without the habit of one has none.
struct RallyRadii {
    std::optional<int> open;
    std::optional<int> clear;
};
RallyRadii default_radii(RallyKind kind);

// The ranges a value must lie in to be kept: radii and speed are positive whole numbers, a
// neutralization whole seconds from 0. The upper bounds keep absurd values out of the file.
inline constexpr int kMinRadius = 1;
inline constexpr int kMaxRadius = 100000; // metres
inline constexpr int kMinSpeed = 1;
inline constexpr int kMaxSpeed = 999; // km/h
inline constexpr int kMinNeutralization = 0;
inline constexpr int kMaxNeutralization = 359999; // seconds: 99:59:59

bool radius_in_range(int metres);
bool speed_in_range(int kmh);
bool neutralization_in_range(int seconds);

// The rally fields of one note; all absent by default.
struct RallyFields {
    std::optional<RallyKind> kind;
    std::optional<int> open;           // metres
    std::optional<int> clear;          // metres
    std::optional<int> speed;          // km/h: the limit of a "dz", or a speed marker on its own
    bool reset = false;                // progressive distances count from this note on
    std::optional<int> neutralization; // seconds
    bool show_coordinates = false;

    bool empty() const {
        return !kind && !open && !clear && !speed && !reset && !neutralization && !show_coordinates;
    }
    bool operator==(const RallyFields&) const = default;
};

// The fields with kind set and the radii the kind usually has (none without a kind); the other
// fields stay.
RallyFields with_kind(RallyFields fields, std::optional<RallyKind> kind);

// The mark of the distance column: the kind's mark, "DZ 50" with its limit, "50 km/h" for a plain
// speed marker; empty when there is nothing to show.
QString rally_mark(const RallyFields& fields);

} // namespace marvane
