// Whole documents read in one pass with the depth checked: the same value as the library's parser.
#include "files/bounded_json.h"

#include <gtest/gtest.h>

#include <string>

namespace marvane {
namespace {

// Opens as many arrays as asked and closes them again, so nested(2) gives "[[]]".
std::string nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(BoundedJson, ReadsWhatTheLibraryReadsAndRefusesWhatIsTooDeep) {
    for (const std::string& text :
         {std::string(R"({"meta": {"titolo": "Giro è"}, "notes": [{"num": 1, "idx": 0}], "track": []})"),
          std::string(R"({"a": 1, "b": [true, null, 1.5e300, -3, 18446744073709551615], "a": {"x": "y"}})"),
          std::string("[[[]]]"), std::string("\"text\""), std::string("0"), nested(kMaxJsonDepth)}) {
        const BoundedJson read = parse_bounded_json(text);
        ASSERT_FALSE(read.failure) << text << ": " << read.failure->message.toStdString();
        // The repeated key "a" and 18446744073709551615, the largest unsigned 64-bit value, must
        // come out as the library has them. Comparing the dumps also catches a number that changed
        // its kind.
        EXPECT_EQ(read.value.dump(), Json::parse(text).dump()) << text;
    }
    // The object adds one level around kMaxJsonDepth arrays, which makes this one level too many,
    // while the loop above takes exactly kMaxJsonDepth.
    const BoundedJson deep = parse_bounded_json(R"({"x": )" + nested(kMaxJsonDepth) + "}");
    ASSERT_TRUE(deep.failure);
    EXPECT_TRUE(deep.failure->too_deep);
    const BoundedJson broken = parse_bounded_json(R"({"meta": )");
    ASSERT_TRUE(broken.failure);
    EXPECT_FALSE(broken.failure->too_deep);
    EXPECT_FALSE(broken.failure->message.isEmpty());
    // A message that opens with a bracketed tag fails here.
    EXPECT_FALSE(broken.failure->message.startsWith(u'['));
}

} // namespace
} // namespace marvane
