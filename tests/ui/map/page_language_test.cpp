/*
 * Checks that the map page gets the window's language together with its own texts, at start and
 * after each set_language. The helper searches the scripts recorded by the fake page and parses
 * the arguments back from JSON, so the tests compare values rather than script text. The last test
 * fixes the exact script, including how quotes are escaped.
 */
#include "map/page_scripts.h"
#include "support/window_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::TestWindow;

// The page's own texts follow the window's language: told at start and at every change.
// The arguments of the last setLanguage script the page received: the language and the texts.
std::pair<QString, QJsonObject> last_language(const TestWindow& w) {
    // Walks from the newest script backwards, because other scripts may have followed the last
    // language change.
    for (auto it = w.page->scripts.crbegin(); it != w.page->scripts.crend(); ++it) {
        const qsizetype start = it->indexOf(u'[');
        if (!it->startsWith(QLatin1String("window.setLanguage")) || start < 0)
            continue;
        // Cuts from the first opening to the last closing bracket: a script ending in
        // apply(window, ["it",{...}]); yields ["it",{...}], which parses as an array of two.
        const QJsonArray args =
            QJsonDocument::fromJson(it->mid(start, it->lastIndexOf(u']') - start + 1).toUtf8()).array();
        return {args.at(0).toString(), args.at(1).toObject()};
    }
    // With no such script the language is empty, so a comparison with a real language code fails.
    return {};
}

TEST(PageLanguage, TheWindowTellsThePageItsLanguageAndTexts) {
    TestWindow w;
    EXPECT_EQ(last_language(w).first, w->current_lang) << "told at start";
    // The expected texts hold accented letters in UTF-8, hence fromUtf8 in the comparisons, while
    // the plain language codes get by with fromLatin1.
    const struct {
        const char* lang;
        const char* notice;
        const char* outdoor;
        const char* point;
        const char* hint;
    } cases[] = {
        {"es", "Mapa no disponible sin conexión: se ve el mapa del mundo integrado", "Topográfico", "Punto ",
         "Carga un GPX (Ctrl+X) o abre un roadbook (Ctrl+O)"},
        {"en", "Map not available offline: showing the built-in world map", "Topographic", "Point ",
         "Load a GPX (Ctrl+X) or open a roadbook (Ctrl+O)"},
        {"it", "Mappa non disponibile offline: si vede la mappa del mondo integrata", "Topografica", "Punto ",
         "Carica un GPX (Ctrl+X) o apri un roadbook (Ctrl+O)"},
    };
    for (const auto& c : cases) {
        w->set_language(QString::fromLatin1(c.lang));
        const auto [lang, texts] = last_language(w);
        EXPECT_EQ(lang, QString::fromLatin1(c.lang));
        EXPECT_EQ(texts.value(QStringLiteral("offlineNotice")).toString(), QString::fromUtf8(c.notice));
        EXPECT_EQ(texts.value(QStringLiteral("outdoor")).toString(), QString::fromUtf8(c.outdoor));
        EXPECT_EQ(texts.value(QStringLiteral("point")).toString(), QString::fromUtf8(c.point));
        EXPECT_EQ(texts.value(QStringLiteral("startHint")).toString(), QString::fromUtf8(c.hint));
        // Goes over every text sent, not just the four compared above, so a key left in place of
        // its translation is noticed for the others too.
        for (auto it = texts.begin(); it != texts.end(); ++it)
            EXPECT_FALSE(it.value().toString().startsWith(QLatin1String("page.")))
                << it.key().toStdString() << " has a text in the table";
    }
}

TEST(PageLanguage, ScriptCarriesTheTextsAsJson) {
    // The quotes inside the text arrive escaped, so they cannot end the JSON string early. The
    // part before && makes the call do nothing on a page that has not defined window.setLanguage
    // yet.
    EXPECT_EQ(page::set_language(QStringLiteral("it"), QStringLiteral("a \"b\" </script>")),
              QStringLiteral("window.setLanguage && window.setLanguage.apply(window, "
                             "[\"it\",{\"offlineNotice\":\"a \\\"b\\\" </script>\"}]);"));
}

} // namespace
} // namespace marvane
