/*
 * Checks the language of Qt's own button texts, which come from translations installed for the
 * whole application rather than for one window. Each check reads a newly made message box, so it
 * sees the translation active at that moment. Both tests are skipped without Qt's Italian and
 * Spanish files, since the buttons would then stay English.
 */
#include "support/window_fixture.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::TestWindow;

bool qt_translations_installed() {
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    return QFileInfo::exists(dir + QStringLiteral("/qtbase_it.qm")) &&
           QFileInfo::exists(dir + QStringLiteral("/qtbase_es.qm"));
}

// The box is never shown; its buttons have their texts as soon as it is built.
QString yes_no_texts() {
    QMessageBox box(QMessageBox::Question, QStringLiteral("x"), QStringLiteral("x"),
                    QMessageBox::Yes | QMessageBox::No);
    return box.button(QMessageBox::Yes)->text() + u'/' + box.button(QMessageBox::No)->text();
}

// The message boxes' own buttons follow the language menu, back and forth.
TEST(QtLanguage, MessageBoxButtonsFollowTheLanguage) {
    if (!qt_translations_installed())
        GTEST_SKIP() << "Qt's translations are not installed";
    TestWindow w;
    // Spanish comes twice so that it is also loaded after English; only the accent tells Sí from
    // the Italian Sì.
    const struct {
        const char* lang;
        QString buttons;
    } cases[] = {{"es", QStringLiteral("&Sí/&No")},
                 {"it", QStringLiteral("&Sì/&No")},
                 {"en", QStringLiteral("&Yes/&No")},
                 {"es", QStringLiteral("&Sí/&No")}};
    for (const auto& c : cases) {
        w->set_language(QString::fromLatin1(c.lang));
        EXPECT_EQ(yes_no_texts(), c.buttons) << c.lang;
    }
    w->set_language(QStringLiteral("en"));
}

// A window gone takes its translation with it: Qt speaks English again.
TEST(QtLanguage, ClosedWindowLeavesQtInEnglish) {
    if (!qt_translations_installed())
        GTEST_SKIP() << "Qt's translations are not installed";
    {
        TestWindow w;
        w->set_language(QStringLiteral("es"));
        ASSERT_EQ(yes_no_texts(), QStringLiteral("&Sí/&No"));
        // With a second language set before closing, a translation left over from either would
        // show below.
        w->set_language(QStringLiteral("it"));
    }
    EXPECT_EQ(yes_no_texts(), QStringLiteral("&Yes/&No"));
}

} // namespace
} // namespace marvane
