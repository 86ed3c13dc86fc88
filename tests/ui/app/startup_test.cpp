/*
 * Checks two startup steps that depend on the machine: finding a readable map page and choosing
 * whether the web engine runs sandboxed. The effective user matters to both, because root bypasses
 * file permissions and has the sandbox turned off.
 */
#include "app/startup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace marvane {
namespace {

TEST(Startup, MissingOrUnreadableMapPageIsNamedWithTheProgramFolder) {
    QTemporaryDir dir;
    const QString missing = map_page_problem(dir.path());
    EXPECT_TRUE(missing.contains(QStringLiteral("mappa.html")));
    EXPECT_TRUE(missing.contains(QDir::toNativeSeparators(dir.path())));

    QFile page(dir.filePath(QStringLiteral("mappa.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html></html>");
    page.close();
    EXPECT_TRUE(map_page_problem(dir.path()).isEmpty());

    if (::geteuid() != 0) { // root reads files whatever their permissions say
        // An empty permission set lets no ordinary user read the page, though it still exists.
        page.setPermissions(QFileDevice::Permissions());
        EXPECT_TRUE(map_page_problem(dir.path()).contains(QStringLiteral("mappa.html")));
    }
}

TEST(Startup, WebEngineSandboxIsOffOnlyForRootOrOnRequest) {
    const QByteArray saved = qgetenv("MARVANE_DISABLE_SANDBOX");
    // Cleared first, so the value checked comes from the call below and not from the environment.
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qunsetenv("MARVANE_DISABLE_SANDBOX");
    prepare_web_engine();
    EXPECT_EQ(qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"), ::geteuid() == 0);
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qputenv("MARVANE_DISABLE_SANDBOX", "1");
    prepare_web_engine();
    EXPECT_EQ(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), QByteArray("1"));
    // A null value means the variable was unset, which differs from set but empty.
    if (saved.isNull())
        qunsetenv("MARVANE_DISABLE_SANDBOX");
    else
        qputenv("MARVANE_DISABLE_SANDBOX", saved);
}

} // namespace
} // namespace marvane
