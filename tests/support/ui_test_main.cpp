#include "app/startup.h"
#include "support/test_paths.h"

#include <QApplication>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

// Every widget test starts with the interface in Italian, the language its expected texts are
// written in; a test about languages chooses its own.
class ItalianAtStart final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        QSettings settings(QStringLiteral("Oskel"), QStringLiteral("Marvane"));
        settings.setValue(QStringLiteral("lang"), QStringLiteral("it"));
        settings.sync();
    }
};

} // namespace

// Widget tests run offscreen. The web-view tests (tests/web) need a real display: under xvfb-run
// DISPLAY is set and MARVANE_WEB_TESTS=1 selects the xcb platform with software GL.
int main(int argc, char** argv) {
    const bool web =
        qEnvironmentVariableIntValue("MARVANE_WEB_TESTS") == 1 && !qEnvironmentVariableIsEmpty("DISPLAY");
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || QByteArray(argv[i]).startsWith("--gtest_list_tests");
    if (web && !listing) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--ignore-gpu-blocklist");
    } else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || listing) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    marvane::test::use_temporary_home();
    marvane::prepare_web_engine();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ItalianAtStart); // owned by gtest
    return RUN_ALL_TESTS();
}
