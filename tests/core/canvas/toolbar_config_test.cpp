/*
 * Checks how the text of a toolbar config becomes an ordered list of buttons.
 * parse_toolbar_config() reads the text within limits on nesting and on the number of entries, and
 * toolbar_buttons() then picks, sorts and completes the buttons. Text that yields no usable entry
 * gives the default set, so a damaged config still leaves a full toolbar.
 */
#include "canvas/toolbar_config.h"

#include <gtest/gtest.h>

namespace marvane {
namespace {

QStringList keys_of(const std::vector<ToolbarButtonSpec>& buttons) {
    QStringList keys;
    for (const auto& b : buttons)
        keys << b.key;
    return keys;
}

// Runs both stages, so each case below covers the parser and the choice of buttons together.
QStringList keys_of(const char* config_text) {
    return keys_of(toolbar_buttons(parse_toolbar_config(QByteArray(config_text))));
}

TEST(ToolbarConfig, WhichButtonsAndInWhatOrder) {
    const QStringList all = toolbar_default_keys();
    struct Case {
        const char* what;
        const char* config;
        QStringList keys;
    };
    // One numeric order anywhere changes the rule. Without one, only known keys are placed, in the
    // default order, and position is ignored; an object holding only unknown keys therefore gives
    // an empty list, not the defaults. With one, unknown keys are placed too, entries without an
    // order follow those that have one, and a position of "menu" leaves the entry out while an
    // empty one keeps it. When a key is written twice the later value counts: cap_push_button gets
    // order 3, not 1, and so lands after text_push_button with 2.
    const Case cases[] = {
        {"no file", "", all},
        {"not JSON", "{\"delete_push_button\": {", all},
        {"not an object", "[1, 2, 3]", all},
        {"an empty object", "{}", all},
        {"only entries that are not objects", R"({"cap_push_button": 3, "text_push_button": "x"})", all},
        {"no order: the known keys named, in the default order, whatever their position",
         R"({"text_push_button": {}, "zz_extra": {}, "delete_push_button": {"position": "menu"}})",
         {"delete_push_button", "text_push_button"}},
        {"no order and none of the nine keys", R"({"zz_extra": {"position": "barra"}})", {}},
        {"partial order: those without go last, in file order",
         R"({"cap_push_button": {}, "text_push_button": {"order": 2}, "delete_push_button": {},
             "off_road_type": {"order": 1}})",
         {"off_road_type", "text_push_button", "cap_push_button", "delete_push_button"}},
        {"equal orders keep file order",
         R"({"cap_push_button": {"order": 5}, "bivio_push_button": {"order": 5}, "off_road_type": {"order": 4.5}})",
         {"off_road_type", "cap_push_button", "bivio_push_button"}},
        {"with an order, an unknown key is placed and other positions are left out",
         R"({"my_button": {"order": 1}, "cap_push_button": {"order": 2, "position": "menu"},
             "delete_push_button": {"order": 3, "position": ""}})",
         {"my_button", "delete_push_button"}},
        {"an order of the wrong type counts as absent",
         R"({"cap_push_button": {"order": "1"}, "text_push_button": {"order": 2},
             "delete_push_button": {"order": true}, "bivio_push_button": {"order": [1]}})",
         {"text_push_button", "cap_push_button", "delete_push_button", "bivio_push_button"}},
        {"no order of the right type: the known keys in the default order",
         R"({"cap_push_button": {"order": "1"}, "text_push_button": {"order": null},
             "delete_push_button": {"order": true}})",
         {"delete_push_button", "cap_push_button", "text_push_button"}},
        {"a position of the wrong type counts as the strip",
         R"({"cap_push_button": {"order": 2, "position": 7}, "text_push_button": {"order": 1}})",
         {"text_push_button", "cap_push_button"}},
        {"an entry that is not an object is not placed",
         R"({"cap_push_button": [1], "text_push_button": {"order": 1}})",
         {"text_push_button"}},
        {"a key written twice is placed once",
         R"({"cap_push_button": {"order": 1}, "cap_push_button": {"order": 3}, "text_push_button": {"order": 2}})",
         {"text_push_button", "cap_push_button"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keys_of(c.config), c.keys) << c.what;
}

TEST(ToolbarConfig, ImagesAndTooltipsFallBackFieldByField) {
    // The orders 1 to 3 fix which index each button has in the checks below.
    const auto buttons = toolbar_buttons(parse_toolbar_config(R"({
        "my_extra_button": {"order": 1},
        "cap_push_button": {"order": 2, "off": "/abs/cap.png", "on": "", "tooltip": "CAP!"},
        "text_push_button": {"order": 3, "off": 5, "on": ["x"], "tooltip": false}})"));
    ASSERT_EQ(buttons.size(), 3u);
    // A key with no tooltip of its own gets its name with the underscores turned into spaces, and
    // its image path is built from the key.
    EXPECT_EQ(buttons[0].tooltip, QStringLiteral("my extra button"));
    EXPECT_EQ(buttons[0].off_image, QStringLiteral("Icons/BOTTONI/my_extra_button_off.png"));
    EXPECT_EQ(buttons[1].off_image, QStringLiteral("/abs/cap.png"));
    // An empty path counts as absent, while the absolute path given for the other image is passed
    // on unchanged.
    EXPECT_EQ(buttons[1].on_image, QStringLiteral("Icons/BOTTONI/cap_push_button_on.png"));
    EXPECT_EQ(buttons[1].tooltip, QStringLiteral("CAP!"));
    // A number, an array and a boolean are each the wrong type here, so all three fields fall back
    // without affecting the button's place.
    EXPECT_EQ(buttons[2].off_image, QStringLiteral("Icons/BOTTONI/text_push_button_off.png"));
    EXPECT_EQ(buttons[2].on_image, QStringLiteral("Icons/BOTTONI/text_push_button_on.png"));
    EXPECT_EQ(buttons[2].tooltip, QStringLiteral("Inserisci testo"));
}

TEST(ToolbarConfig, DeeplyNestedFieldsAreDroppedNotFollowed) {
    // A reader that recursed once per bracket could run out of stack on 100000 levels. Only the
    // field x may be lost: the entry and its order must survive.
    const QByteArray deep = "{\"cap_push_button\": {\"order\": 1, \"x\": " + QByteArray(100000, '[') +
                            QByteArray(100000, ']') + "}}";
    const Json config = parse_toolbar_config(deep);
    ASSERT_TRUE(config.contains("cap_push_button"));
    EXPECT_FALSE(config["cap_push_button"].contains("x"));
    EXPECT_EQ(keys_of(toolbar_buttons(config)), QStringList{QStringLiteral("cap_push_button")});
}

// A config of thousands of entries is read up to the 64th entry; the rest of the text is not read.
TEST(ToolbarConfig, OnlyTheFirstSixtyFourEntriesAreRead) {
    QByteArray text = "{";
    for (int i = 0; i < 40000; ++i)
        text += "\"b" + QByteArray::number(i) + "\": {\"order\": " + QByteArray::number(-i) + "}, ";
    // The text ends in a stray word and its object is never closed, so read to the end it would
    // not be JSON. Getting 64 entries shows that reading stopped before that.
    const Json config = parse_toolbar_config(text + "oops");
    ASSERT_EQ(config.size(), 64u);
    EXPECT_TRUE(config.contains("b0"));
    EXPECT_TRUE(config.contains("b63"));
    EXPECT_FALSE(config.contains("b64"));
    const auto buttons = toolbar_buttons(config);
    ASSERT_EQ(buttons.size(), 64u);
    // The orders fall as the index rises, so b63, the last entry kept, has the lowest order, -63,
    // and sorts first.
    EXPECT_EQ(buttons.front().key, QStringLiteral("b63"));
    // A repeated key does not count twice.
    QByteArray repeated = "{";
    // If each repeat counted, 100 of them would use up the 64 entries and text_push_button would
    // be lost.
    for (int i = 0; i < 100; ++i)
        repeated += "\"cap_push_button\": {\"order\": 1}, ";
    EXPECT_EQ(
        keys_of(toolbar_buttons(parse_toolbar_config(repeated + "\"text_push_button\": {\"order\": 2}}"))),
        (QStringList{QStringLiteral("cap_push_button"), QStringLiteral("text_push_button")}));
}

} // namespace
} // namespace marvane
