#pragma once

#include "history/frozen_rest.h"
#include "track/track_point.h"

namespace marvane {

// An unchangeable copy of one track point record, without its position (`indice` is the place in
// the list and is rewritten whenever the list changes). A plain point, the bulk of any track, takes
// only its coordinates and road types; any other record keeps a copy of every field, whose junction
// and icon values are copies of their own that no diagram ever edits.
struct FrozenPoint {
    double lat = 0.0;
    double lon = 0.0;
    // A plain point's road type codes, or the copy of every other record (position 0).
    FrozenRest rest;
};

// The copy of p. Junction and icon values equal to those of previous (the same record before the
// change, when there is one) are shared with it instead of copied again.
FrozenPoint freeze(const TrackPoint& p, const FrozenPoint* previous = nullptr);

// A live record made from f at position indice, with junction and icon records of its own.
TrackPoint thaw(const FrozenPoint& f, int indice);

// Both places are the same coordinates: the diff aligns records by them.
inline bool same_place(const FrozenPoint& f, const TrackPoint& p) {
    return f.lat == p.lat_trackpoint && f.lon == p.lon_trackpoint;
}

// The record holds what f holds, position aside. A note's missing text, CAP heading and bottom-label
// flag count as the empty text, null and false that the notes column fills in on every rebuild.
bool same_record(const FrozenPoint& f, const TrackPoint& p);

} // namespace marvane
