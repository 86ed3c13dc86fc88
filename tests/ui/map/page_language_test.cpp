#include "map/page_scripts.h"
#include "support/window_fixture.h"

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::TestWindow;

// The page's own texts follow the window's language: told at start and at every change.
TEST(PageLanguage, TheWindowTellsThePageItsLanguageAndTexts) {
    TestWindow w;
    const QString at_start = page::set_language(w->current_lang, w->t(QStringLiteral("map.offline_notice")));
    EXPECT_TRUE(w.page->scripts.contains(at_start));
    const std::pair<const char*, const char*> cases[] = {
        {"es", "Mapa no disponible sin conexión: se ve el mapa del mundo integrado"},
        {"en", "Map not available offline: showing the built-in world map"},
        {"it", "Mappa non disponibile offline: si vede la mappa del mondo integrata"},
    };
    for (const auto& [lang, notice] : cases) {
        w->set_language(QString::fromLatin1(lang));
        EXPECT_EQ(w.page->scripts.last(),
                  page::set_language(QString::fromLatin1(lang), QString::fromUtf8(notice)));
    }
}

TEST(PageLanguage, ScriptCarriesTheTextsAsJson) {
    EXPECT_EQ(page::set_language(QStringLiteral("it"), QStringLiteral("a \"b\" </script>")),
              QStringLiteral("window.setLanguage && window.setLanguage.apply(window, "
                             "[\"it\",{\"offlineNotice\":\"a \\\"b\\\" </script>\"}]);"));
}

} // namespace
} // namespace marvane
