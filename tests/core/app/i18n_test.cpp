/*
 * Checks text lookup and placeholder filling, the choice of language, the status line and the
 * rules that enable track commands. The table tests use non-fatal expectations and print the
 * failing case, so one bad row does not hide the others. The command table builds its tracks
 * through track_with, which numbers waypoints with the core's own renumbering. Expected texts are
 * literals, so rewording a translation means changing them here too.
 */
#include "app/command_rules.h"
#include "app/i18n.h"

#include <gtest/gtest.h>

#include <set>

namespace marvane {
namespace {

TEST(Translate, EveryLanguageHoldsTheSameKeys) {
    const auto it = i18n_keys(QStringLiteral("it"));
    // Walks the Italian keys, so a key found only in another language escapes this loop; the list
    // comparisons below catch it.
    for (const QString& lang : languages())
        for (const QString& key : it)
            EXPECT_FALSE(lookup_text(lang, key).trimmed().isEmpty())
                << lang.toStdString() << " " << key.toStdString();
    EXPECT_EQ(it, i18n_keys(QStringLiteral("es")));
    EXPECT_EQ(it, i18n_keys(QStringLiteral("en")));
    // A set drops repeats, so the sizes differ as soon as one key occurs twice.
    EXPECT_EQ(std::set<QString>(it.begin(), it.end()).size(), it.size());
}

// An unknown key comes back as itself, while the fr row expects a real text and not the key.
TEST(Translate, PlaceholdersAndFallbacks) {
    struct Case {
        const char* lang;
        const char* key;
        NamedValues values;
        QString expected;
    };
    const Case cases[] = {
        {"es", "status.notes", {{"n", "7"}}, QStringLiteral("Notas: 7")},
        {"es", "status.notes", {}, QStringLiteral("Notas: {n}")},
        // values the text does not name are ignored
        {"it", "status.opened", {{"name", "giro.json"}, {"n", "3"}}, QStringLiteral("Aperto: giro.json")},
        // a placeholder without a value leaves the text unreplaced
        {"en", "status.pdf_saved", {{"other", "x"}}, QStringLiteral("PDF saved to: {path}")},
        {"it", "no.such.key", {}, QStringLiteral("no.such.key")},
        {"fr", "menu.file", {}, QStringLiteral("File")},
        {"es", "menu.track", {}, QStringLiteral("Ruta")},
        {"en",
         "updates.text",
         {{"ver", "2.2.9"}},
         QStringLiteral(
             "Installed version: 2.2.9\n\nTo check whether a newer version exists, open the official page.")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(translate(QString::fromLatin1(c.lang), QString::fromLatin1(c.key), c.values), c.expected)
            << c.lang << " " << c.key;
}

// Doubled braces give one literal brace while a single pair is replaced, so with n = 5 the first
// text becomes "{n} = 5". An unclosed brace, a stray closing one or a name without a value gives
// nullopt for the whole text, not a partly filled one.
TEST(Translate, DoubledBracesAndUnbalancedText) {
    const NamedValues v{{QStringLiteral("n"), QStringLiteral("5")}};
    EXPECT_EQ(fill_placeholders(QStringLiteral("{{n}} = {n}"), v), QStringLiteral("{n} = 5"));
    EXPECT_EQ(fill_placeholders(QStringLiteral("a }} b"), v), QStringLiteral("a } b"));
    EXPECT_EQ(fill_placeholders(QStringLiteral("open {n"), v), std::nullopt);
    EXPECT_EQ(fill_placeholders(QStringLiteral("close n}"), v), std::nullopt);
    EXPECT_EQ(fill_placeholders(QStringLiteral("{m}"), v), std::nullopt);
}

// A stored en or es beats the locale: en with it_IT gives en. A stored fr gives en although the
// locale is Italian, so the locale is not a second try. The IT_ch row expects it, so the locale's
// letter case must not matter.
TEST(ChooseLanguage, SettingThenLocale) {
    struct Case {
        const char* stored;
        const char* locale;
        const char* expected;
    };
    const Case cases[] = {
        {"", "es_AR", "es"},   {"", "pt_BR", "en"},   {"", "it_IT", "it"},   {"", "IT_ch", "it"},
        {"en", "it_IT", "en"}, {"fr", "it_IT", "en"}, {"es", "en_US", "es"}, {"", "C", "en"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(choose_language(QString::fromLatin1(c.stored), QString::fromLatin1(c.locale)),
                  QString::fromLatin1(c.expected))
            << c.stored << "/" << c.locale;
}

// Only the word for the count follows the language, Italian when none is passed; the message
// itself goes in as given.
TEST(StatusLine, NameCountText) {
    EXPECT_EQ(status_line(QStringLiteral("giro"), 250, QStringLiteral("Salvata traccia GPX")),
              QString::fromUtf8("giro — 250 punti — Salvata traccia GPX"));
    // A null name shows as a dash, which together with the separator puts two dashes in a row.
    EXPECT_EQ(status_line(QString(), 0, QStringLiteral("x")), QString::fromUtf8("— — 0 punti — x"));
    EXPECT_EQ(status_line(QStringLiteral("giro"), 3, QStringLiteral("x"), QStringLiteral("es")),
              QString::fromUtf8("giro — 3 puntos — x"));
    EXPECT_EQ(status_line(QStringLiteral("giro"), 3, QStringLiteral("x"), QStringLiteral("en")),
              QString::fromUtf8("giro — 3 points — x"));
}

// Builds a track along one meridian, 0.001 degrees between points. Waypoint positions must be
// below points, because db[w] is not range checked.
TrackDb track_with(int points, std::initializer_list<int> waypoints) {
    TrackDb db;
    for (int i = 0; i < points; ++i)
        db.push_back(TrackPoint::plain(i, 45.0 + i * 0.001, 9.0));
    // Any non-null number marks a waypoint, so 0 will do until renumbering: track_with(4, {0, 1,
    // 3}) ends with 1, 2 and 3 at those positions.
    for (int w : waypoints)
        db[w].set_waypoint_nota(0);
    renumber_waypoints(db);
    return db;
}

TEST(TrackCommandStates, RuleTable) {
    struct Case {
        const char* what;
        std::optional<TrackDb> db;
        bool modified;
        TrackCommandStates expected; // inverti riduci wp muovi intermedio linea wp_to_tp cancella pdf
    };
    // Neighbouring rows isolate one cause. Going from two points to three turns riduci and
    // cancella_punto on, and the modified flag alone turns riduci off again. inverti is expected
    // only where the two ends are the only waypoints, and wp_to_tp only in the row with three
    // waypoints.
    const Case cases[] = {
        {"no track", std::nullopt, false, {false, false, false, false, false, false, false, false, false}},
        {"empty", TrackDb{}, false, {false, false, false, false, false, false, false, false, false}},
        {"one point",
         track_with(1, {0}),
         false,
         {false, false, true, true, false, false, false, false, true}},
        {"two points",
         track_with(2, {0, 1}),
         false,
         {true, false, true, true, true, true, false, false, true}},
        {"three points",
         track_with(3, {0, 2}),
         false,
         {true, true, true, true, true, true, false, true, true}},
        {"three points modified",
         track_with(3, {0, 2}),
         true,
         {true, false, true, true, true, true, false, true, true}},
        {"three waypoints",
         track_with(4, {0, 1, 3}),
         false,
         {false, true, true, true, true, true, true, true, true}},
        {"one waypoint of three points",
         track_with(3, {1}),
         false,
         {false, true, true, true, true, true, false, true, true}},
    };
    for (const auto& c : cases) {
        // A null pointer means no track, and must give the same all-false states as a track with
        // no points.
        const auto s = track_command_states(c.db ? &*c.db : nullptr, c.modified);
        const auto& e = c.expected;
        EXPECT_EQ(s.inverti, e.inverti) << c.what;
        EXPECT_EQ(s.riduci, e.riduci) << c.what;
        EXPECT_EQ(s.aggiungi_waypoint, e.aggiungi_waypoint) << c.what;
        EXPECT_EQ(s.muovi_punto, e.muovi_punto) << c.what;
        EXPECT_EQ(s.aggiungi_intermedio, e.aggiungi_intermedio) << c.what;
        EXPECT_EQ(s.aggiungi_su_linea, e.aggiungi_su_linea) << c.what;
        EXPECT_EQ(s.wp_to_tp, e.wp_to_tp) << c.what;
        EXPECT_EQ(s.cancella_punto, e.cancella_punto) << c.what;
        EXPECT_EQ(s.crea_pdf, e.crea_pdf) << c.what;
    }
}

} // namespace
} // namespace marvane
