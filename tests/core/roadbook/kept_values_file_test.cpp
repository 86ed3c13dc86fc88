// A roadbook file may hold any JSON in a note's number and road types: opening gives the record
// exactly that value, and saving writes it back.
#include "roadbook/json_text.h"
#include "roadbook/roadbook_document.h"
#include "roadbook/roadbook_reader.h"
#include "support/kept_values.h"

#include <gtest/gtest.h>

namespace marvane {
namespace {

RoadbookRead read_note(const std::string& members) {
    const std::string text = R"({"meta": {}, "notes": [{"idx": 1, )" + members +
                             R"(}], "track": [{"lat": 45, "lon": 9}, {"lat": 45.1, "lon": 9.1}]})";
    return parse_roadbook(QByteArray::fromStdString(text), QStringLiteral("/data/giro.json"), {});
}

TEST(KeptValuesInFiles, ANotesNumberIsReadAsTheFileHoldsIt) {
    for (const KeptValue& c : kept_values()) {
        const Json in_file = Json::parse(c.value.dump()); // 7 from a file is unsigned
        const RoadbookRead r = read_note(R"("num": )" + c.value.dump());
        ASSERT_EQ(r.outcome, RoadbookRead::Outcome::opened) << c.name;
        const Json got = r.content.track[1].waypoint_nota();
        EXPECT_TRUE(same_kept(got, in_file)) << c.name << ": " << kept_view(got);
    }
}

TEST(KeptValuesInFiles, RoadTypesAreReadAndWrittenBackAsTheFileHoldsThem) {
    for (const KeptValue& c : kept_values()) {
        if (c.value.is_null())
            continue; // a null road type leaves the record's own
        SCOPED_TRACE(c.name);
        const Json in_file = Json::parse(c.value.dump());
        const RoadbookRead r = read_note(R"("num": 1, "road_type_in": )" + c.value.dump() +
                                         R"(, "road_type_out": )" + c.value.dump());
        ASSERT_EQ(r.outcome, RoadbookRead::Outcome::opened);
        const TrackDb& db = r.content.track;
        EXPECT_TRUE(same_kept(db[1].road_type_in(), in_file)) << kept_view(db[1].road_type_in());
        EXPECT_TRUE(same_kept(db[1].road_type_out(), in_file)) << kept_view(db[1].road_type_out());
        const Json doc = roadbook_document(db, compute_waypoint_metrics(db), {"Giro", 1.0, {}});
        ASSERT_EQ(doc["notes"].size(), 1u);
        EXPECT_TRUE(same_kept(doc["notes"][0]["road_type_in"], in_file));
        EXPECT_TRUE(same_kept(doc["notes"][0]["road_type_out"], in_file));
        EXPECT_EQ(json_text(doc["notes"][0]["road_type_out"]), json_text(in_file));
    }
}

} // namespace
} // namespace marvane
