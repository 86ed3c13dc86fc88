/*
 * Checks the text that json_text and python_float_repr produce, which follows the form of Python's
 * own JSON output. Floats are compared with fixed texts and also read back; strings and layouts
 * are compared as whole outputs, so blanks, line ends and member order all count. Without a line
 * end argument the tests cover scalars and an empty array, and with one they expect indented
 * output.
 */
#include "roadbook/json_text.h"

#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace marvane {
namespace {

struct FloatCase {
    double value;
    const char* python;
};

// Expected texts are what Python's repr() gives for the same doubles.
TEST(JsonTextFloat, WritesPythonRepr) {
    // Plain notation runs from 0.0001 up to just below 1e16, and outside it the exponent has at
    // least two digits, as in 1e-05. Whole values keep ".0", and the digits are the fewest that
    // still give the same double.
    const FloatCase cases[] = {
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {1.0, "1.0"},
        {100.0, "100.0"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {45.123456, "45.123456"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {1e-07, "1e-07"},
        {-1.5e-10, "-1.5e-10"},
        {123456789.0, "123456789.0"},
        {1e15, "1000000000000000.0"},
        {9999999999999998.0, "9999999999999998.0"},
        {1e16, "1e+16"},
        {1.5e20, "1.5e+20"},
        {12345678901234567890.0, "1.2345678901234567e+19"},
        {1e100, "1e+100"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(python_float_repr(c.value), c.python) << "for " << c.python;
}

TEST(JsonTextFloat, EveryWrittenFloatReadsBackExactly) {
    // Walk a spread of magnitudes, including values next to the fixed/exponent boundaries.
    for (double base : {1e-5, 1e-4, 0.1, 1.0, 7.0, 1e15, 1e16, 1e17}) {
        for (double v = base; v < base * 10; v += base * 0.37) {
            // The neighbouring double often needs all 17 digits, so a writer that drops one would
            // read back as another value.
            const double next = std::nextafter(v, 1e300);
            for (double x : {v, next, -v}) {
                const std::string text = python_float_repr(x);
                EXPECT_EQ(std::stod(text), x) << text;
                // Without a point or an exponent the text would read back as an integer. 1e+16 has
                // no point, so either sign is enough.
                EXPECT_TRUE(text.find_first_of(".e") != std::string::npos) << text;
            }
        }
    }
}

TEST(JsonTextString, EscapesAsPythonDoes) {
    // Controls below 0x20, the quote and the backslash are escaped, with short forms where JSON
    // has them. 0x7f, the slash and characters outside ASCII pass through unchanged.
    const Json value = std::string("è\x01\x1f\x7f\"\\\n\r\t\b\f/😀ñ");
    EXPECT_EQ(json_text(value), "\"è\\u0001\\u001f\x7f\\\"\\\\\\n\\r\\t\\b\\f/😀ñ\"");
}

TEST(JsonTextLayout, IndentsTwoBlanksPerLevel) {
    Json doc = Json::object();
    doc["a"] = Json::array();
    doc["b"] = Json::object();
    doc["c"] = Json::array({1, Json::object({{"d", true}, {"e", nullptr}}), -7, 2.5});
    doc["clé"] = "x";
    // Empty arrays and objects stay on one line, and no line end follows the last brace.
    const std::string expected = "{\n"
                                 "  \"a\": [],\n"
                                 "  \"b\": {},\n"
                                 "  \"c\": [\n"
                                 "    1,\n"
                                 "    {\n"
                                 "      \"d\": true,\n"
                                 "      \"e\": null\n"
                                 "    },\n"
                                 "    -7,\n"
                                 "    2.5\n"
                                 "  ],\n"
                                 "  \"clé\": \"x\"\n"
                                 "}";
    EXPECT_EQ(json_text(doc, "\n"), expected);
}

TEST(JsonTextLayout, KeepsMemberOrderAndUsesTheGivenLineEnd) {
    Json doc = Json::object();
    doc["z"] = 1;
    // This is 2^64 - 1, which fits neither a signed 64-bit integer nor a double exactly.
    doc["a"] = std::uint64_t{18446744073709551615ULL};
    EXPECT_EQ(json_text(doc, "\r\n"), "{\r\n  \"z\": 1,\r\n  \"a\": 18446744073709551615\r\n}");
}

TEST(JsonTextLayout, ScalarsAtTopLevel) {
    EXPECT_EQ(json_text(Json()), "null");
    EXPECT_EQ(json_text(Json(false)), "false");
    // Written as a subtraction because 9223372036854775808 does not fit a long long before the
    // minus sign applies.
    EXPECT_EQ(json_text(Json(-9223372036854775807LL - 1)), "-9223372036854775808");
    EXPECT_EQ(json_text(Json::array()), "[]");
}

// The writer keeps its place in an explicit list, not on the call stack: a deep document is written
// whole on a thread whose stack would not hold a recursion through it.
TEST(JsonTextLayout, DeepDocumentsNeedNoStack) {
    constexpr int depth = 3000;
    Json deep = Json::array({1});
    // Starts at 1 because the innermost array exists already, which makes 3000 arrays in all.
    for (int i = 1; i < depth; ++i)
        deep = Json::array({std::move(deep)});
    deep = Json::object({{"a", std::move(deep)}, {"b", Json::object({{"c", nullptr}})}});
    std::string text;
    std::unique_ptr<QThread> thread(QThread::create([&] { text = json_text(deep, "\n"); }));
    // The size only takes effect if it is set before start().
    thread->setStackSize(64 * 1024);
    thread->start();
    ASSERT_TRUE(thread->wait());
    // The innermost 1 lies inside 3000 arrays and the outer object, so it is indented by 3001
    // levels, or 6002 blanks.
    const std::string indent(2 * (depth + 1), ' ');
    EXPECT_TRUE(text.starts_with("{\n  \"a\": [\n    [\n")) << text.substr(0, 40);
    EXPECT_NE(text.find("\n" + indent + "1\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("\n  ],\n  \"b\": {\n    \"c\": null\n  }\n}"))
        << text.substr(text.size() - 40);
}

} // namespace
} // namespace marvane
