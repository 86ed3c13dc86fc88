// Random commands on random tracks: after every step the track keeps the rules every command
// must keep, and records a command may not touch are exactly as they were.
#include "editing/command_checks.h"
#include "editing/point_deletion.h"
#include "editing/point_insertion.h"
#include "editing/point_move.h"
#include "editing/waypoint_edits.h"
#include "track/cap.h"
#include "track/geodesy.h"
#include "track/waypoint_walk.h"

#include <gtest/gtest.h>

#include <bitset>
#include <random>

namespace marvane {
namespace {

// The parts of a record that are compared separately. The values are bit positions in Fields, and
// FieldCount must stay last because it sets the size of the bitset and ends the loops. A new entry
// needs its own case in same(), or it falls to the default there and is compared as the icons.
enum Field {
    Indice,
    Nota,
    Lat,
    Lon,
    RtIn,
    RtOut,
    Wp,
    Testo,
    CapHdr,
    CapKm,
    HideCap,
    BivioF,
    Icone,
    FieldCount
};
using Fields = std::bitset<FieldCount>;

// A record as it was: its fields, and the shared junction and icon records also by content,
// since the diagrams edit those very objects in place.
struct View {
    TrackPoint p;
    std::string bivio;
    std::string icone;
};

// Takes the snapshot of one record. It has to be taken before a command runs, because the text of
// the junction and icons is fixed at that moment. The separator keeps the boundaries between icons
// in the text.
View view(const TrackPoint& p) {
    View v{p, {}, {}};
    if (p.bivio())
        v.bivio = p.bivio()->to_json().dump();
    if (p.icone())
        for (const auto& icon : *p.icone())
            v.icone += icon->dump() + "|";
    return v;
}

// Compares a single field, which lets expect_untouched pass over the fields a command may change
// and still check the others.
bool same(const View& a, const View& b, int f) {
    const TrackPoint& x = a.p;
    const TrackPoint& y = b.p;
    switch (f) {
    case Indice:
        return x.indice == y.indice;
    case Nota:
        return x.waypoint_nota() == y.waypoint_nota();
    case Lat:
        return x.lat_trackpoint == y.lat_trackpoint;
    case Lon:
        return x.lon_trackpoint == y.lon_trackpoint;
    case RtIn:
        return x.road_type_in() == y.road_type_in();
    case RtOut:
        return x.road_type_out() == y.road_type_out();
    case Wp:
        return x.waypoint() == y.waypoint();
    case Testo:
        return x.testo() == y.testo();
    case CapHdr:
        return x.cap_hdr() == y.cap_hdr();
    case CapKm:
        return x.cap_km() == y.cap_km();
    case HideCap:
        return x.hide_cap_btm == y.hide_cap_btm;
    case BivioF:
        // Presence is compared first, so the test of x alone is enough before both junctions are
        // read. Equal text does not suffice: single and list must agree too.
        return x.bivio().has_value() == y.bivio().has_value() && a.bivio == b.bivio &&
               (!x.bivio() || (x.bivio()->single == y.bivio()->single && x.bivio()->list == y.bivio()->list));
    default:
        return x.icone() == y.icone() && a.icone == b.icone;
    }
}

// Two snapshots are equal when they agree in every field; used where a refused command must leave
// the track as it was.
bool operator==(const View& a, const View& b) {
    for (int f = 0; f < FieldCount; ++f)
        if (!same(a, b, f))
            return false;
    return true;
}

std::vector<View> views(const TrackDb& db) {
    std::vector<View> out;
    out.reserve(db.size());
    for (const auto& p : db)
        out.push_back(view(p));
    return out;
}

Fields fields(std::initializer_list<Field> list) {
    Fields f;
    for (Field x : list)
        f.set(x);
    return f;
}

// Owns one random track and runs random commands on it. Each command method copies the track,
// works out from the copy what should happen, runs the real command, and compares the result with
// the prediction and the snapshots. The seed fixes the whole sequence, so a failure can be
// repeated, though the standard distributions may give other values with another standard library.
class EditModel {
public:
    // The track is built in the body, not in the initialiser list, because random_track also sets
    // _ends_are_waypoints. That member is declared after _db, so its default of true would
    // otherwise be applied later and overwrite the choice.
    explicit EditModel(unsigned seed) : _rng(seed) { _db = random_track(); }

    void step() {
        if (trace.size() > 300) // the last few commands are enough to replay a failure by hand
            trace.erase(0, trace.size() - 300);
        // Deletions come twice as often as each insertion, so the track neither dies nor swells.
        switch (pick(0, 6)) {
        case 0:
            add_wp();
            break;
        case 1:
            insert_mid();
            break;
        case 2:
            insert_on_line();
            break;
        case 3:
            to_track_point();
            break;
        case 4:
        case 5:
            remove();
            break;
        default:
            move();
            break;
        }
        // Runs after refused commands as well. A fatal check inside a command method returns from
        // that method alone, so this line is reached even then.
        check_rules();
    }

    // The commands so far, a letter and the answer for each: W makes a waypoint, A inserts at a
    // midpoint, L inserts on the line, T turns a waypoint into a track point, D deletes, M moves.
    // It is printed with a failure.
    std::string trace;

private:
    // Both ends are included, unlike in real(), which leaves out the upper one.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_rng); }
    double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(_rng); }
    // Signed, so that n() - 1 and n() - 2 can be compared with negative positions.
    int n() const { return static_cast<int>(_db.size()); }

    TrackDb random_track() {
        TrackDb db;
        const int count = pick(3, 30);
        double lat = 45.0, lon = 9.0;
        for (int i = 0; i < count; ++i) {
            // Steps run from about 55 m south to 110 m north, so the track drifts north-east but
            // can also turn back on itself.
            lat += real(-0.0005, 0.001);
            lon += real(-0.0005, 0.001);
            TrackPoint p = TrackPoint::plain(i, lat, lon);
            // The two sides are drawn separately, so neighbouring waypoints need not agree at
            // first. Code 0 stands for a type not set, as the expectations in add_wp show.
            p.set_road_type_in(pick(0, 4));
            p.set_road_type_out(pick(0, 4));
            if (pick(0, 3) == 0)
                set_placeholder_waypoint(p);
            // Drawn independently of the waypoint choice, so plain track points carry text,
            // junctions and icons too, and a command must not lose them.
            if (pick(0, 4) == 0) {
                p.note().testo = QStringLiteral("nota %1").arg(i);
                p.note().bivio = Bivio::of(make_ref(Json{{"th", pick(0, 359)}}));
                p.note().icone =
                    std::make_shared<JsonRefList>(JsonRefList{make_ref(Json{{"file", "x.png"}})});
                // Half of these records have a CAP and half have it cleared, so that move() meets
                // both states.
                if (pick(0, 1) == 0)
                    set_cap(p, Cap{real(0, 360), real(0, 3)});
                else
                    clear_cap(p);
            }
            db.push_back(std::move(p));
        }
        // A roadbook may leave the ends without numbers; a GPX load never does.
        _ends_are_waypoints = pick(0, 3) != 0;
        if (_ends_are_waypoints) {
            set_placeholder_waypoint(db.front());
            set_placeholder_waypoint(db.back());
        }
        // Comes after the ends are settled, so that every placeholder gets its number.
        renumber_waypoints(db);
        return db;
    }

    // What a command is given as the user's answer, with the position it should be read as. No
    // position means that the command must refuse it.
    struct Answer {
        QVariant value;
        std::optional<double> position; // what a correct reading makes of it
    };
    // Out of ten answers one is null, one is text, one is a fraction and seven are whole numbers.
    Answer random_answer() {
        switch (pick(0, 9)) {
        case 0:
            return {QVariant(), std::nullopt};
        case 1:
            return {QVariant(QStringLiteral("sel")), std::nullopt};
        case 2: {
            // Fractions are cut towards zero. So 3.75 means record 3, and -0.25 means record 0,
            // which is a valid position, while -1.25 gives -1 and is refused.
            const double v = pick(-2, n() + 1) + 0.75;
            return {QVariant(v), std::trunc(v)};
        }
        default: {
            // The range goes one past each end, so the first invalid positions are tried along
            // with the valid ones.
            const int v = pick(-1, n());
            return {QVariant(v), double(v)};
        }
        }
    }
    static bool inside(const Answer& a, int lo, int hi) { // lo <= position < hi
        return a.position && *a.position >= lo && *a.position < hi;
    }

    // Records that kept their place (old position -> new position) must equal their snapshot
    // except for the allowed fields.
    void expect_untouched(const std::vector<View>& before, const std::function<int(int)>& new_pos,
                          const std::function<Fields(int old_pos)>& allowed) {
        for (int j = 0; j < static_cast<int>(before.size()); ++j) {
            const int k = new_pos(j);
            // A negative new position marks a record that was deleted and has nothing to be
            // compared with.
            if (k < 0)
                continue;
            const View now = view(_db[k]);
            const Fields may = allowed(j);
            for (int f = 0; f < FieldCount; ++f) {
                if (!may.test(f)) {
                    ASSERT_TRUE(same(now, before[j], f)) << trace << " record " << j << " field " << f;
                }
            }
        }
    }

    // From start onwards, each waypoint must be entered on the road type the waypoint before it
    // was left on. Earlier pairs are not checked, as random_track may have left them unequal.
    void expect_chain_from(int start) {
        const std::vector<int> wps = waypoint_indices(_db);
        for (size_t a = 0; a + 1 < wps.size(); ++a) {
            if (wps[a] >= start) {
                ASSERT_EQ(road_type_code(_db[wps[a + 1]].road_type_in()),
                          road_type_code(_db[wps[a]].road_type_out()))
                    << trace;
            }
        }
    }

    // Any existing record can be made a waypoint, so positions 0 to n() - 1 must succeed.
    void add_wp() {
        const Answer a = random_answer();
        trace += " W" + a.value.toString().toStdString();
        if (refuse_before_query(PointCommand::AddWaypoint, &_db))
            return;
        const auto before = views(_db);
        // Used for the road types and waypoint flags before the command; the junction and icon
        // text comes from the snapshots.
        const TrackDb old = _db;
        const EditOutcome out = add_waypoint(_db, a.value);
        ASSERT_EQ(out.changed, inside(a, 0, n())) << trace;
        if (!out.changed) {
            ASSERT_TRUE(views(_db) == before) << trace;
            return;
        }
        const int i = out.position;
        ASSERT_EQ(i, *a.position);
        ASSERT_TRUE(is_waypoint(_db[i]));
        expect_untouched(
            before, [](int j) { return j; },
            [&](int j) {
                // The chosen record gets a number and may have both road types filled in. Other
                // waypoints may be renumbered and have their incoming type chained, and plain
                // points must stay as they were.
                if (j == i)
                    return fields({Nota, Wp, RtIn, RtOut});
                return is_waypoint(old[j]) ? fields({Nota, Wp, RtIn}) : Fields();
            });
        // An unset incoming type is taken from the previous waypoint's outgoing one, and an unset
        // outgoing type from the resulting incoming one. If the previous waypoint is left on 3, a
        // record with 0 and 0 becomes 3 and 3, while one with 2 and 0 becomes 2 and 2.
        if (const auto prev = find_prev_wp_idx(old, i)) {
            const int in = road_type_code(old[i].road_type_in());
            const int want_in = in == 0 ? road_type_code(old[*prev].road_type_out()) : in;
            const int out_rt = road_type_code(old[i].road_type_out());
            ASSERT_EQ(road_type_code(_db[i].road_type_in()), want_in) << trace;
            ASSERT_EQ(road_type_code(_db[i].road_type_out()), out_rt == 0 ? want_in : out_rt) << trace;
        }
        expect_chain_from(i);
        ASSERT_EQ(out.note_num, _db[i].waypoint_nota().get<int>());
    }

    void insert_mid() {
        const Answer a = random_answer();
        trace += " A" + a.value.toString().toStdString();
        if (refuse_before_query(PointCommand::AddIntermediate, &_db))
            return;
        const auto before = views(_db);
        const TrackDb old = _db;
        const EditOutcome out = add_intermediate_point(_db, a.value);
        // The last record has no segment after it, so it is refused here although add_wp accepts
        // it.
        ASSERT_EQ(out.changed, inside(a, 0, n() - 1)) << trace;
        if (!out.changed) {
            ASSERT_TRUE(views(_db) == before) << trace;
            return;
        }
        const int i = static_cast<int>(*a.position);
        // The coordinates are later compared exactly, so the midpoint has to be worked out as the
        // plain mean of the two ends.
        expect_inserted(before, old, i + 1, (old[i].lat_trackpoint + old[i + 1].lat_trackpoint) / 2,
                        (old[i].lon_trackpoint + old[i + 1].lon_trackpoint) / 2);
    }

    void insert_on_line() {
        if (refuse_before_query(PointCommand::AddOnLine, &_db))
            return;
        // A deletion needs a position strictly between the ends, so at least two records remain
        // and this range is not empty.
        const int k = pick(0, n() - 2);
        const double t = real(0, 1);
        // A spot near segment k, up to ~25 m off.
        const double lat = _db[k].lat_trackpoint + t * (_db[k + 1].lat_trackpoint - _db[k].lat_trackpoint) +
                           real(-25, 25) / LINE_EARTH_RADIUS_M / DEG_TO_RAD;
        const double lon = _db[k].lon_trackpoint + t * (_db[k + 1].lon_trackpoint - _db[k].lon_trackpoint);
        // The answer is text with longitude first. Seventeen significant digits bring a double
        // back unchanged, which the exact comparison in expect_inserted relies on. One answer in
        // ten lacks the second number.
        const QVariant answer =
            pick(0, 9) == 0 ? QVariant(QStringLiteral("[1]"))
                            : QVariant(QStringLiteral("[%1,%2]").arg(lon, 0, 'g', 17).arg(lat, 0, 'g', 17));
        trace += " L" + answer.toString().toStdString();
        const auto before = views(_db);
        const TrackDb old = _db;
        const EditOutcome out = add_point_on_line(_db, answer);
        if (!out.changed) {
            ASSERT_TRUE(views(_db) == before) << trace;
            return;
        }
        // The position is that of the new point, so the segment it split ran from at - 1 to at in
        // the old track.
        const int at = out.position;
        // The chosen segment is within the threshold, strictly nearer than every earlier one and
        // no farther than every later one.
        const double chosen = segment_distance_m(lat, lon, old[at - 1], old[at]);
        ASSERT_LE(chosen, LINE_THRESHOLD_M) << trace;
        for (int s = 0; s + 1 < static_cast<int>(old.size()); ++s) {
            const double d = segment_distance_m(lat, lon, old[s], old[s + 1]);
            if (s < at - 1) {
                ASSERT_GT(d, chosen) << trace;
            } else {
                ASSERT_GE(d, chosen) << trace;
            }
        }
        expect_inserted(before, old, at, lat, lon);
    }

    // Shared by both insertions. The new point is a plain one with no note data, and it takes the
    // road type by which the record before it was left, on both of its sides; the next record must
    // then be entered on that type.
    void expect_inserted(const std::vector<View>& before, const TrackDb& old, int at, double lat,
                         double lon) {
        ASSERT_EQ(n(), static_cast<int>(old.size()) + 1);
        const TrackPoint& p = _db[at];
        const int rt = road_type_code(old[at - 1].road_type_out());
        ASSERT_EQ(p.lat_trackpoint, lat) << trace;
        ASSERT_EQ(p.lon_trackpoint, lon) << trace;
        ASSERT_TRUE(p.waypoint_nota().is_null());
        ASSERT_FALSE(p.waypoint() || p.testo() || p.cap_hdr() || p.cap_km() || p.hide_cap_btm || p.bivio() ||
                     p.icone());
        // Compared with a number, so the normalised code must be stored even where the record
        // before it held no type.
        ASSERT_EQ(p.road_type_in(), Json(rt));
        ASSERT_EQ(p.road_type_out(), Json(rt));
        ASSERT_EQ(road_type_code(_db[at + 1].road_type_in()), rt) << trace;
        expect_untouched(
            before, [at](int j) { return j < at ? j : j + 1; },
            [at](int j) {
                if (j < at)
                    return Fields();
                return j == at ? fields({Indice, RtIn}) : fields({Indice});
            });
    }

    void to_track_point() {
        const Answer a = random_answer();
        trace += " T" + a.value.toString().toStdString();
        if (refuse_before_query(PointCommand::WaypointToTrackPoint, &_db))
            return;
        const auto before = views(_db);
        const TrackDb old = _db;
        const EditOutcome out = waypoint_to_track_point(_db, a.value);
        // Allowed when more than two waypoints exist and the position is a waypoint that is not at
        // either end. The order of the tests matters: the position is read only after inside() has
        // confirmed there is one.
        const bool allowed = count_waypoints(old) > 2 && inside(a, 1, n() - 1) &&
                             is_waypoint(old[static_cast<int>(*a.position)]);
        ASSERT_EQ(out.changed, allowed) << trace;
        if (!out.changed) {
            ASSERT_TRUE(views(_db) == before) << trace;
            return;
        }
        const int i = static_cast<int>(*a.position);
        ASSERT_FALSE(is_waypoint(_db[i]));
        ASSERT_FALSE(_db[i].waypoint().has_value());
        expect_untouched(
            before, [](int j) { return j; },
            [&](int j) {
                // The converted record loses just its number. Its road types, text, junction,
                // icons and CAP stay, and the other waypoints may be renumbered.
                return is_waypoint(old[j]) ? fields({Nota, Wp}) : Fields();
            });
    }

    void remove() {
        const Answer a = random_answer();
        trace += " D" + a.value.toString().toStdString();
        if (refuse_before_query(PointCommand::Delete, &_db)) {
            ASSERT_LT(n(), 3);
            return;
        }
        const auto before = views(_db);
        const TrackDb old = _db;
        // Deleting takes two steps, since the user confirms in between. The check must leave the
        // track unchanged, whether it refuses or the answer is No, which is played one time in
        // five.
        const DeleteCheck check = check_delete(_db, a.value);
        ASSERT_EQ(check.position.has_value(), inside(a, 1, n() - 1)) << trace;
        if (!check.position || pick(0, 4) == 0) { // refused, or the user answered No
            ASSERT_TRUE(views(_db) == before) << trace;
            return;
        }
        const int i = *check.position;
        ASSERT_TRUE(delete_point(_db, i).changed);
        // A deletion makes both ends waypoints, whatever the roadbook had before, so check_rules
        // requires it from here on.
        _ends_are_waypoints = true;
        const int last_old = static_cast<int>(old.size()) - 1;
        expect_untouched(
            before, [i](int j) { return j == i ? -1 : (j < i ? j : j - 1); },
            [&](int j) {
                // Records after the deleted one shift by one place, and its direct follower may
                // change its incoming type. Waypoints may be renumbered and chained, and so may
                // the two ends, even if they were plain points until now.
                Fields may = j > i ? fields({Indice}) : Fields();
                if (j == i + 1)
                    may |= fields({RtIn});
                if (is_waypoint(old[j]))
                    may |= fields({Nota, Wp, RtIn});
                if (j == 0 || j == last_old) // made a waypoint, then chained
                    may |= fields({Nota, Wp, RtIn});
                return may;
            });
        // A plain follower is now reached from the record before the deleted one and takes over
        // the type that record was left on, unless that is null. For a waypoint the chain rule
        // below applies instead.
        if (!is_waypoint(_db[i]) && !old[i - 1].road_type_out().is_null()) {
            ASSERT_EQ(_db[i].road_type_in(), old[i - 1].road_type_out()) << trace;
        }
        // Walks back to the nearest waypoint at or before the gap. It stops at record 0 at the
        // latest, because the deletion has made the start a waypoint.
        int s = i;
        while (!is_waypoint(_db[s]))
            --s;
        expect_chain_from(s);
    }

    void move() {
        const Answer a = random_answer();
        // The target can lie anywhere in a square of 0.02 degrees, so a point may also jump far
        // past its neighbours.
        const LngLat target{9.0 + real(0, 0.02), 45.0 + real(0, 0.02)};
        trace += " M" + a.value.toString().toStdString();
        const auto before = views(_db);
        const TrackDb old = _db;
        const EditOutcome out = move_point(_db, a.value, target);
        ASSERT_EQ(out.changed, inside(a, 0, n())) << trace;
        if (!out.changed) {
            ASSERT_TRUE(views(_db) == before) << trace;
            return;
        }
        const int i = out.position;
        ASSERT_EQ(_db[i].lat_trackpoint, target.lat);
        ASSERT_EQ(_db[i].lon_trackpoint, target.lng);
        // Moving a point may alter its own CAP and that of the waypoint before it, and no others.
        const std::optional<int> prev = find_prev_wp_idx(old, i);
        const Fields caps = fields({CapHdr, CapKm, HideCap});
        expect_untouched(
            before, [](int j) { return j; },
            [&](int j) {
                // A CAP that is off stays off.
                const Fields cap_fields = cap_is_on(old[j]) ? caps : Fields();
                if (j == i)
                    return fields({Lat, Lon}) | cap_fields;
                // Comparing an int with an empty optional gives false, so if no waypoint comes
                // before the moved point, no other record may change.
                return j == prev ? cap_fields : Fields();
            });
    }

    // The rules that hold between commands: each index equals the position in the track, the
    // waypoint value is present exactly on waypoints, and both number fields count 1, 2, 3 along
    // the track without gaps.
    void check_rules() {
        int k = 0;
        for (int i = 0; i < n(); ++i) {
            const TrackPoint& p = _db[i];
            ASSERT_EQ(p.indice, i) << trace;
            ASSERT_EQ(p.waypoint().has_value(), is_waypoint(p)) << trace;
            if (is_waypoint(p)) {
                ++k;
                ASSERT_EQ(p.waypoint_nota(), Json(k)) << trace;
                ASSERT_EQ(*p.waypoint(), Json(k)) << trace;
            }
        }
        ASSERT_EQ(count_waypoints(_db), k);
        if (_ends_are_waypoints) {
            ASSERT_TRUE(is_waypoint(_db.front())) << trace;
            ASSERT_TRUE(is_waypoint(_db.back())) << trace;
        }
    }

    std::mt19937 _rng;
    TrackDb _db;
    // Whether both ends have to be waypoints. It is chosen by random_track and becomes true for
    // good at the first deletion.
    bool _ends_are_waypoints = true;
};

TEST(EditModel, RandomCommandsKeepTheTrackRules) {
    // Many short lives: fresh tracks (some with ends that are not waypoints) stay small enough
    // for the full snapshot comparison after every step.
    for (unsigned seed = 1; seed <= 120; ++seed) {
        EditModel model(seed);
        for (int step = 0; step < 250; ++step) {
            model.step();
            // A fatal check leaves only the function it stands in, so the loop has to ask after
            // each step. It stops at the first failure, before later steps work on a track that is
            // already wrong, and names the seed and step needed to repeat it.
            if (::testing::Test::HasFatalFailure())
                FAIL() << "seed " << seed << " step " << step;
        }
    }
}

} // namespace
} // namespace marvane
