#include "support/window_fixture.h"

#include <QToolButton>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::TestWindow;

// The shipped icons' tooltips follow the language menu; the file names stay as they are.
TEST(PaletteLanguage, ShippedIconTooltipsFollowTheLanguage) {
    TestWindow w;
    w->_load_tab_icons(QStringLiteral("t"));
    auto* tile = w->findChild<QToolButton*>(QStringLiteral("icon_t02_dune_grandi"));
    ASSERT_NE(tile, nullptr) << "the shipped terrain icons are in the program folder";
    const std::pair<const char*, const char*> cases[] = {
        {"es", "T02 · dunas grandes"}, {"en", "T02 · big dunes"}, {"it", "T02 · dune grandi"}};
    for (const auto& [lang, tip] : cases) {
        w->set_language(QString::fromLatin1(lang));
        EXPECT_EQ(tile->toolTip(), QString::fromUtf8(tip)) << lang;
    }
}

} // namespace
} // namespace marvane
