#include "map/page_scripts.h"
#include "support/window_fixture.h"

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::TestWindow;

// The page's own texts follow the window's language: told at start and at every change.
TEST(PageLanguage, TheWindowTellsThePageItsLanguageAndTexts) {
    TestWindow w;
    const QString at_start = page::set_language(w->current_lang, w->t(QStringLiteral("map.offline_notice")),
                                                w->t(QStringLiteral("hint.start")));
    EXPECT_TRUE(w.page->scripts.contains(at_start));
    const struct {
        const char* lang;
        const char* notice;
        const char* hint;
    } cases[] = {
        {"es", "Mapa no disponible sin conexión: solo se ve la ruta",
         "Carga un GPX (Ctrl+X) o abre un roadbook (Ctrl+O)"},
        {"en", "Map not available offline: only the track is shown",
         "Load a GPX (Ctrl+X) or open a roadbook (Ctrl+O)"},
        {"it", "Mappa non disponibile offline: si vede solo la traccia",
         "Carica un GPX (Ctrl+X) o apri un roadbook (Ctrl+O)"},
    };
    for (const auto& c : cases) {
        w->set_language(QString::fromLatin1(c.lang));
        EXPECT_EQ(w.page->scripts.last(),
                  page::set_language(QString::fromLatin1(c.lang), QString::fromUtf8(c.notice),
                                     QString::fromUtf8(c.hint)));
    }
}

TEST(PageLanguage, ScriptCarriesTheTextsAsJson) {
    EXPECT_EQ(page::set_language(QStringLiteral("it"), QStringLiteral("a \"b\" </script>")),
              QStringLiteral("window.setLanguage && window.setLanguage.apply(window, "
                             "[\"it\",{\"offlineNotice\":\"a \\\"b\\\" </script>\"}]);"));
}

} // namespace
} // namespace marvane
