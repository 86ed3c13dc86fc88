// Random edits of a roadbook, with undo, redo and saves among them, against a model that keeps a
// copy of every state: after each operation the document is the model's current state field by field,
// and the modified mark holds exactly when that state is not the saved one.
#include "editing/point_deletion.h"
#include "editing/point_insertion.h"
#include "editing/point_move.h"
#include "editing/waypoint_edits.h"
#include "history/history.h"
#include "track/cap.h"
#include "track/rdp.h"
#include "track/reshape.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace marvane {
namespace {

// Every field of a record, with JSON types visible (1 and 1.0 differ), and the note defaults that the
// notes column fills in written as the defaults.
std::string record_view(const TrackPoint& p) {
    auto typed = [](const Json& v) {
        return std::string(v.type_name()) + (v.is_number_unsigned() ? " unsigned" : "") + ":" + v.dump();
    };
    std::string s =
        std::to_string(p.indice) + "|" + typed(p.waypoint_nota()) + "|" + Json(p.lat_trackpoint).dump() +
        "," + Json(p.lon_trackpoint).dump() + "|" + typed(p.road_type_in()) + "|" + typed(p.road_type_out()) +
        "|" + (p.waypoint() ? typed(*p.waypoint()) : "-") + "|" +
        p.testo().value_or(QString()).toStdString() + "|" +
        (p.cap_hdr() ? typed(*p.cap_hdr()) : "null:null") + "|" + (p.cap_km() ? typed(*p.cap_km()) : "-") +
        "|" + (p.hide_cap_btm.value_or(false) ? "hide" : "show") + "|";
    if (p.bivio())
        s += (p.bivio()->single ? "single "
              : p.bivio()->list ? "list "
                                : "other ") +
             p.bivio()->to_json().dump();
    s += "|";
    if (p.icone())
        for (const auto& icon : *p.icone())
            s += icon->dump() + ";";
    else
        s += "no icons";
    return s;
}

struct Doc {
    QString title;
    QString logo;
    TrackDb track;
};

std::vector<std::string> view(const Doc& d) {
    std::vector<std::string> v{d.title.toStdString(), d.logo.toStdString()};
    for (const auto& p : d.track)
        v.push_back(record_view(p));
    return v;
}

class Session {
public:
    explicit Session(unsigned seed) : _rng(seed) {
        _doc.title = QStringLiteral("Giro %1").arg(seed);
        _doc.logo = QStringLiteral("/logo/default.png");
        _doc.track = random_track();
        _history.reset(_doc.title, _doc.logo, _doc.track);
        _states.push_back(view(_doc));
    }

    void run(int operations) {
        for (int n = 0; n < operations && !::testing::Test::HasFatalFailure(); ++n) {
            const int what = pick(0, 9);
            if (what <= 5)
                edit();
            else if (what <= 7)
                undo();
            else if (what == 8)
                redo();
            else
                save();
            check();
        }
    }

    // Undo all the way gives the first state, redo all the way the last one reached.
    void unwind_and_replay() {
        while (_history.can_undo())
            undo();
        check();
        ASSERT_EQ(_at, 0u) << _trace;
        ASSERT_EQ(view(_doc), _states.front()) << _trace;
        while (_history.can_redo())
            redo();
        check();
        ASSERT_EQ(_at, _states.size() - 1) << _trace;
    }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_rng); }
    double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(_rng); }
    int n() const { return static_cast<int>(_doc.track.size()); }

    TrackDb random_track() {
        TrackDb db;
        double lat = 45.0, lon = 9.0;
        for (int i = 0, count = pick(3, 40); i < count; ++i) {
            lat += real(-0.0005, 0.001);
            lon += real(-0.0005, 0.001);
            TrackPoint p = TrackPoint::plain(i, lat, lon);
            p.set_road_type_out(pick(0, 4));
            if (pick(0, 5) == 0)
                p.set_road_type_in(Json(static_cast<std::uint64_t>(pick(0, 4)))); // as a file gives it
            if (pick(0, 3) == 0) {
                set_placeholder_waypoint(p);
                p.note().testo = QStringLiteral("nota %1").arg(i);
                p.note().bivio = pick(0, 1) ? Bivio::of(make_ref(Json{{"th", pick(0, 359)}}))
                                            : Bivio::of(std::make_shared<JsonRefList>(JsonRefList{
                                                  make_ref(Json{{"th", 10}}), make_ref(Json{{"th", 80}})}));
                p.note().icone = std::make_shared<JsonRefList>(
                    JsonRefList{make_ref(Json{{"file", "x.png"}, {"angle", 0}})});
            }
            db.push_back(std::move(p));
        }
        set_placeholder_waypoint(db.front());
        set_placeholder_waypoint(db.back());
        renumber_waypoints(db);
        return db;
    }

    TrackPoint* random_note() {
        const std::vector<int> wps = waypoint_indices(_doc.track);
        return wps.empty() ? nullptr : &_doc.track[wps[pick(0, static_cast<int>(wps.size()) - 1)]];
    }

    // One command of the program, done on the document the way the program does it.
    void edit() {
        const std::vector<std::string> before = view(_doc);
        const QVariant at(pick(-1, n()));
        switch (pick(0, 14)) {
        case 0:
            _trace += " W" + at.toString().toStdString();
            add_waypoint(_doc.track, at);
            break;
        case 1:
            _trace += " A" + at.toString().toStdString();
            add_intermediate_point(_doc.track, at);
            break;
        case 2:
            _trace += " T" + at.toString().toStdString();
            waypoint_to_track_point(_doc.track, at);
            break;
        case 3:
            if (const DeleteCheck c = check_delete(_doc.track, at); c.position) {
                _trace += " Del" + std::to_string(*c.position);
                delete_point(_doc.track, *c.position);
            }
            break;
        case 4:
            _trace += " M" + at.toString().toStdString();
            move_point(_doc.track, at, LngLat{9.0 + real(0, 0.02), 45.0 + real(0, 0.02)});
            break;
        case 5:
            if (n() >= 3) {
                _trace += " reduce";
                _doc.track = reduce_track(std::move(_doc.track), rdp_keep(_doc.track, real(1.0, 60.0)));
            }
            break;
        case 6:
            if (n() >= 2 && count_waypoints(_doc.track) == 2) {
                _trace += " invert";
                invert_track(_doc.track);
            }
            break;
        case 7:
            if (TrackPoint* p = random_note()) {
                _trace += " text";
                p->note().testo = QStringLiteral("testo %1").arg(pick(0, 3)); // may be the text it had
            }
            break;
        case 8:
            if (TrackPoint* p = random_note(); p && p->bivio()) {
                _trace += " drag branch"; // a drag edits the very record the diagram shows
                for (const JsonRef& branch : p->bivio()->branches())
                    (*branch)["th"] = pick(0, 359);
            }
            break;
        case 9:
            if (TrackPoint* p = random_note(); p && p->icone() && !p->icone()->empty()) {
                _trace += " turn icon";
                (*p->icone()->front())["angle"] = real(0, 360);
                (*p->icone()->front())["flipX"] = pick(0, 1) == 1;
            }
            break;
        case 10:
            if (TrackPoint* p = random_note()) {
                _trace += " place icon";
                auto icons =
                    p->icone() ? std::make_shared<JsonRefList>(*p->icone()) : std::make_shared<JsonRefList>();
                icons->push_back(make_ref(Json{{"file", "y.png"}, {"pos", {pick(0, 100), pick(0, 100)}}}));
                p->note().icone = icons;
            }
            break;
        case 11:
            if (TrackPoint* p = random_note()) {
                _trace += " cap";
                if (pick(0, 1))
                    set_cap(*p, Cap{real(0, 360), real(0, 3)});
                else
                    clear_cap(*p);
            }
            break;
        case 12:
            if (TrackPoint* p = random_note()) {
                _trace += " delete branches";
                p->note().bivio.reset();
            }
            break;
        case 13:
            _trace += " title";
            _doc.title = QStringLiteral("Titolo %1").arg(pick(0, 3));
            break;
        default:
            _trace += " logo";
            _doc.logo = QStringLiteral("/logo/%1.png").arg(pick(0, 2));
            break;
        }
        const bool recorded =
            _history.record(QStringLiteral("step %1").arg(_states.size()), _doc.title, _doc.logo, _doc.track);
        const bool changed = view(_doc) != before;
        ASSERT_EQ(recorded, changed) << _trace;
        if (!changed)
            return;
        _states.resize(_at + 1);
        if (_clean && *_clean > _at)
            _clean.reset();
        _states.push_back(view(_doc));
        ++_at;
    }

    void undo() {
        _trace += " undo";
        ASSERT_EQ(_history.undo({_doc.title, _doc.logo, _doc.track}), _at > 0) << _trace;
        if (_at > 0)
            --_at;
    }

    void redo() {
        _trace += " redo";
        ASSERT_EQ(_history.redo({_doc.title, _doc.logo, _doc.track}), _at + 1 < _states.size()) << _trace;
        if (_at + 1 < _states.size())
            ++_at;
    }

    void save() {
        _trace += " save";
        _history.mark_clean();
        _clean = _at;
    }

    void check() {
        ASSERT_EQ(view(_doc), _states[_at]) << _trace;
        ASSERT_EQ(_history.is_clean(), _clean == _at) << _trace;
        ASSERT_EQ(_history.can_undo(), _at > 0) << _trace;
        ASSERT_EQ(_history.can_redo(), _at + 1 < _states.size()) << _trace;
        ASSERT_EQ(_history.tracked_points(), _doc.track.size()) << _trace;
    }

    std::mt19937 _rng;
    Doc _doc;
    History _history;
    std::vector<std::vector<std::string>> _states; // every state reachable by undo and redo
    std::size_t _at = 0;
    std::optional<std::size_t> _clean = 0;
    std::string _trace;
};

TEST(HistoryModel, RandomEditsUndoneAndRedoneGiveEveryStateBack) {
    for (unsigned seed = 1; seed <= 100; ++seed) {
        Session session(seed);
        session.run(120);
        session.unwind_and_replay();
        if (::testing::Test::HasFatalFailure()) {
            ADD_FAILURE() << "seed " << seed;
            return;
        }
    }
}

Doc three_points() {
    Doc d{QStringLiteral("Giro"), QStringLiteral("/l.png"), {}};
    for (int i = 0; i < 3; ++i)
        d.track.push_back(TrackPoint::plain(i, 45.0 + i * 0.001, 9.0));
    set_placeholder_waypoint(d.track.front());
    set_placeholder_waypoint(d.track.back());
    renumber_waypoints(d.track);
    return d;
}

// The saved state: back at it the roadbook is unmodified, away from it modified; once the steps that
// led to it are replaced by a new one it cannot be reached again.
TEST(HistoryClean, FollowsTheSavedState) {
    Doc d = three_points();
    History h;
    h.reset(d.title, d.logo, d.track);
    EXPECT_TRUE(h.is_clean());
    auto edit_title = [&](const char* title) {
        d.title = QString::fromLatin1(title);
        return h.record(QStringLiteral("titolo"), d.title, d.logo, d.track);
    };
    ASSERT_TRUE(edit_title("a"));
    EXPECT_FALSE(h.is_clean());
    ASSERT_TRUE(h.undo({d.title, d.logo, d.track}));
    EXPECT_TRUE(h.is_clean());
    EXPECT_EQ(d.title, QStringLiteral("Giro"));
    ASSERT_TRUE(h.redo({d.title, d.logo, d.track}));
    EXPECT_FALSE(h.is_clean());
    h.mark_clean(); // saved with title a
    ASSERT_TRUE(edit_title("b"));
    ASSERT_TRUE(h.undo({d.title, d.logo, d.track}));
    EXPECT_TRUE(h.is_clean());
    ASSERT_TRUE(h.undo({d.title, d.logo, d.track}));
    EXPECT_FALSE(h.is_clean());   // before the saved state is modified too
    ASSERT_TRUE(edit_title("c")); // drops the steps to the saved state
    EXPECT_FALSE(h.can_redo());
    ASSERT_TRUE(h.undo({d.title, d.logo, d.track}));
    EXPECT_FALSE(h.is_clean());
    EXPECT_FALSE(edit_title("Giro")) << "the same title again is no step";
}

// The labels name the steps that undo and redo would take; a change that changes nothing, such as a
// note text committed as it was or a missing text that the notes column made empty, is no step.
TEST(HistoryClean, LabelsAndStepsThatChangeNothing) {
    Doc d = three_points();
    d.track[0].set_road_type_out(1);
    History h;
    h.reset(d.title, d.logo, d.track);
    EXPECT_EQ(h.undo_label(), QString());
    d.track[0].note().testo = QString(); // filled in by the notes column
    d.track[0].note().cap_hdr = Json(nullptr);
    d.track[0].hide_cap_btm = false;
    EXPECT_FALSE(h.record(QStringLiteral("nulla"), d.title, d.logo, d.track));
    d.track[1].lat_trackpoint += 0.0001;
    ASSERT_TRUE(h.record(QStringLiteral("sposta punto 1"), d.title, d.logo, d.track));
    d.track[0].set_road_type_out(1.0); // the same number as a real is a change: it is what a file would get
    ASSERT_TRUE(h.record(QStringLiteral("tipo strada"), d.title, d.logo, d.track));
    EXPECT_EQ(h.undo_label(), QStringLiteral("tipo strada"));
    ASSERT_TRUE(h.undo({d.title, d.logo, d.track}));
    EXPECT_TRUE(d.track[0].road_type_out().is_number_integer());
    EXPECT_EQ(h.undo_label(), QStringLiteral("sposta punto 1"));
    EXPECT_EQ(h.redo_label(), QStringLiteral("tipo strada"));
    EXPECT_EQ(h.step_count(), 2u);
}

// A step keeps its name as a key with its values, untranslated, through undo and redo.
TEST(HistoryClean, StepNamesKeepTheirKeyAndValues) {
    Doc d = three_points();
    History h;
    h.reset(d.title, d.logo, d.track);
    const StepName name(QStringLiteral("step.move_point"), {{QStringLiteral("i"), QStringLiteral("1")}});
    d.track[1].lat_trackpoint += 0.0001;
    ASSERT_TRUE(h.record(name, d.title, d.logo, d.track));
    EXPECT_EQ(h.undo_label().key, QStringLiteral("step.move_point"));
    EXPECT_EQ(h.undo_label().values, name.values);
    ASSERT_TRUE(h.undo({d.title, d.logo, d.track}));
    EXPECT_TRUE(h.undo_label().empty());
    EXPECT_EQ(h.redo_label(), name);
}

// Restored junction and icon records are the document's own: a diagram editing them in place after
// an undo changes neither the history's copies nor a later redo.
TEST(HistoryClean, RestoredRecordsAreNotTheHistorysCopies) {
    Doc d = three_points();
    d.track[1].note().bivio = Bivio::of(make_ref(Json{{"th", 30}}));
    set_placeholder_waypoint(d.track[1]);
    renumber_waypoints(d.track);
    History h;
    h.reset(d.title, d.logo, d.track);
    const JsonRef branch = d.track[1].bivio()->single;
    (*branch)["th"] = 90; // the drag
    ASSERT_TRUE(h.record(QStringLiteral("trascina bivio"), d.title, d.logo, d.track));
    ASSERT_TRUE(h.undo({d.title, d.logo, d.track}));
    ASSERT_EQ((*d.track[1].bivio()->single)["th"], 30);
    EXPECT_NE(d.track[1].bivio()->single, branch);
    (*branch)["th"] = 200; // the old diagram's record is no longer the document's
    (*d.track[1].bivio()->single)["th"] = 45;
    EXPECT_TRUE(h.record(QStringLiteral("trascina bivio"), d.title, d.logo, d.track));
    ASSERT_TRUE(h.undo({d.title, d.logo, d.track}));
    EXPECT_EQ((*d.track[1].bivio()->single)["th"], 30);
}

// Rally fields are part of the record: setting them on a plain point or on a note is one step,
// and undo gives the fields as they were.
TEST(HistoryClean, RallyFieldsAreOneStepEach) {
    Doc d = three_points();
    History h;
    h.reset(d.title, d.logo, d.track);
    d.track[2].note().rally = with_kind({}, RallyKind::wpm); // a plain point
    ASSERT_TRUE(h.record(QStringLiteral("tipo"), d.title, d.logo, d.track));
    RallyFields zone = with_kind({}, RallyKind::dz);
    zone.speed = 50;
    d.track[2].note().rally = zone;
    ASSERT_TRUE(h.record(QStringLiteral("limite"), d.title, d.logo, d.track));
    ASSERT_TRUE(h.undo({d.title, d.logo, d.track}));
    ASSERT_TRUE(d.track[2].rally());
    EXPECT_EQ(d.track[2].rally()->kind, RallyKind::wpm);
    ASSERT_TRUE(h.undo({d.title, d.logo, d.track}));
    EXPECT_FALSE(d.track[2].rally());
    EXPECT_TRUE(h.is_clean());
    ASSERT_TRUE(h.redo({d.title, d.logo, d.track}));
    ASSERT_TRUE(h.redo({d.title, d.logo, d.track}));
    EXPECT_EQ(d.track[2].rally(), zone);
}

} // namespace
} // namespace marvane
