/*
 * Covers what a note's row needs from its record and from the window's font table.
 * complete_note_fields fills in what a row expects, locate_note_record finds the record again
 * after the track was edited, using the old position as a hint and the place as proof, and
 * row_font_sizes turns a table of base sizes into the sizes of each part of a row.
 */
#include "notes/note_record.h"
#include "notes/row_fonts.h"

#include <gtest/gtest.h>

namespace marvane {
namespace {

TEST(NoteRecord, MissingRowFieldsAreAddedAndPresentOnesKept) {
    TrackPoint bare = TrackPoint::plain(0, 45, 9);
    complete_note_fields(bare);
    EXPECT_EQ(bare.testo(), QString());
    // The field is present but holds JSON null, which differs from a missing field: the first
    // check is on the optional, the next on its value.
    ASSERT_TRUE(bare.cap_hdr());
    EXPECT_TRUE(bare.cap_hdr()->is_null());
    EXPECT_EQ(bare.hide_cap_btm, false);
    EXPECT_FALSE(bare.cap_km()) << "cap_km is not one of the fields a rebuild adds";

    TrackPoint full = TrackPoint::plain(0, 45, 9);
    full.note().testo = QStringLiteral("bivio");
    full.note().cap_hdr = Json(87.4);
    full.hide_cap_btm = true;
    complete_note_fields(full);
    EXPECT_EQ(full.testo(), QStringLiteral("bivio"));
    EXPECT_EQ(*full.cap_hdr(), Json(87.4));
    EXPECT_EQ(full.hide_cap_btm, true);
}

// Track of 6 points, waypoint at position 3 with its own place.
TrackDb track_with_note_at_3() {
    TrackDb db;
    for (int i = 0; i < 6; ++i)
        db.push_back(TrackPoint::plain(i, 45.0 + 0.001 * i, 9.0));
    db[3].set_waypoint_nota(2);
    return db;
}

TEST(NoteRecord, RowRecordIsFoundAfterTheTrackChanged) {
    TrackDb db = track_with_note_at_3();
    // The place is taken before any edit, as a row would remember it; the position 3 passed along
    // with it may be out of date.
    const double lat = db[3].lat_trackpoint, lon = db[3].lon_trackpoint;
    EXPECT_EQ(locate_note_record(db, 3, lat, lon), 3);

    TrackDb inserted = db; // a point inserted before the note shifts it to 4
    inserted.insert(inserted.begin() + 1, TrackPoint::plain(1, 45.0005, 9.0));
    reindex(inserted);
    EXPECT_EQ(locate_note_record(inserted, 3, lat, lon), 4);

    // In a reversed track of 6 points, position 3 becomes 5 - 3 = 2.
    TrackDb reversed(db.rbegin(), db.rend());
    reindex(reversed);
    EXPECT_EQ(locate_note_record(reversed, 3, lat, lon), 2);

    // Position 3 still holds a waypoint here, but its place is one degree of longitude away, so
    // the hint alone is not enough.
    TrackDb replaced = track_with_note_at_3();
    for (auto& p : replaced)
        p.lon_trackpoint = 10.0;
    EXPECT_EQ(locate_note_record(replaced, 3, lat, lon), std::nullopt);
}

TEST(NoteRecord, AWaypointWinsOverAPlainPointAtTheSamePlace) {
    TrackDb db = track_with_note_at_3();
    // A stop: positions 2, 3 and 4 share a place; a point inserted before shifts the note to 4.
    db[2].lat_trackpoint = db[4].lat_trackpoint = db[3].lat_trackpoint;
    // The three points that share a place move to 3, 4 and 5, so the stale hint 3 now names a
    // plain point at the right place, and only the waypoint rule leads to 4.
    db.insert(db.begin(), TrackPoint::plain(0, 44.9, 9.0));
    reindex(db);
    EXPECT_EQ(locate_note_record(db, 3, db[4].lat_trackpoint, 9.0), 4);
    clear_waypoint(db[4]); // turned into a plain point: its record is still the place nearest to hint
    EXPECT_EQ(locate_note_record(db, 3, db[4].lat_trackpoint, 9.0), 3);
}

TEST(RowFonts, WindowTableGivesTheRowSizes) {
    // Some sizes are derived: the editor is 20 - 2 = 18 from parz, cap_small is 14 - 3 = 11, and
    // cap_hdr is prog times its scale, 28 * 0.7.
    const RowFontSizes s = row_font_sizes({{QStringLiteral("prog"), 28},
                                           {QStringLiteral("parz"), 20},
                                           {QStringLiteral("num"), 18},
                                           {QStringLiteral("cap_btm"), 14},
                                           {QStringLiteral("coord_btm"), 14},
                                           {QStringLiteral("cap_hdr_scale"), 0.7},
                                           {QStringLiteral("cap_hdr_h"), 32},
                                           {QStringLiteral("text_min_h"), 72},
                                           {QStringLiteral("text_max_len"), 50}});
    EXPECT_EQ(s.prog, 28);
    EXPECT_EQ(s.parz, 20);
    EXPECT_EQ(s.num, 18);
    EXPECT_EQ(s.editor, 18);
    EXPECT_EQ(s.cap_small, 11);
    EXPECT_EQ(s.coord, 10);
    EXPECT_EQ(s.cap_hdr, 20); // 19.6 rounded
    EXPECT_EQ(s.cap_hdr_h, 32);
    EXPECT_EQ(s.text_min_h, 72);
    EXPECT_EQ(s.text_max_len, 50);
}

TEST(RowFonts, MissingKeysFallBackAndFloorsHold) {
    const RowFontSizes s = row_font_sizes({{QStringLiteral("parz"), 9}, {QStringLiteral("num"), 17.5}});
    EXPECT_EQ(s.prog, std::nullopt);
    EXPECT_EQ(s.num, std::nullopt) << "a size that is not whole leaves the default size";
    EXPECT_EQ(s.editor, 8);    // 9 - 2 = 7, not below 8
    EXPECT_EQ(s.cap_small, 9); // falls back to parz: 9 - 3, not below 9
    EXPECT_EQ(s.coord, 9);
    EXPECT_EQ(s.cap_hdr, 18); // base 18, scale 1.0
    EXPECT_EQ(s.cap_hdr_h, 32);
    EXPECT_EQ(s.text_min_h, 72);
    EXPECT_EQ(s.text_max_len, 37);
    // A prog of 22.5 still serves as the base of cap_hdr, though a size that is not whole is not
    // taken as a row size itself: 22.5 * 0.5 = 11.25.
    EXPECT_EQ(
        row_font_sizes({{QStringLiteral("prog"), 22.5}, {QStringLiteral("cap_hdr_scale"), 0.5}}).cap_hdr,
        11) // 11.25
        << "rounded to the nearest point";
    EXPECT_EQ(row_font_sizes({{QStringLiteral("prog"), 21}, {QStringLiteral("cap_hdr_scale"), 0.5}}).cap_hdr,
              10)
        << "10.5 rounds half to even";
}

} // namespace
} // namespace marvane
