/*
 * Checks what happens when the desktop cannot open a file or address, at two levels. The first
 * test drives window commands with scripted dialogs, whose open result is set by hand, and reads
 * the warning box. The fixture then tests launch_on_desktop() itself against a fake xdg-open,
 * which records its argument and exits with a chosen code. Both change environment variables of
 * the whole process while they run.
 */
#include "app/desktop_launch.h"
#include "support/test_paths.h"
#include "support/window_fixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::TestWindow;

// When no program opens a guide, the page or a viewer's file or address, a box says so and names it.
TEST(DesktopOpeners, NoProgramForItIsSaidNamingWhatWasToOpen) {
    struct Case {
        const char* what;
        std::function<void(MainWindow&)> run;
        QString names; // what the box must name
        QString says;
    };
    const QString guide = QDir::toNativeSeparators(QDir(test::program_dir()).absoluteFilePath("Help.pdf"));
    // Coordinates arrive longitude first: [9.25, 45.5] becomes query=45.5,9.25 for Google Maps,
    // latitude first, while the Wayback address keeps 9.25 before 45.5 and encodes its commas as
    // %2C.
    const Case cases[] = {
        {"help guide", [](MainWindow& w) { w.act_help_en->trigger(); }, guide,
         QStringLiteral("No program could open the guide. You can open it yourself, it is here:\n")},
        {"product page", [](MainWindow& w) { w.controlla_aggiornamenti(); }, QStringLiteral("/marvane.html"),
         QStringLiteral("No program could open the address:\n")},
        {"Google Maps", [](MainWindow& w) { w._on_ext_coords(QStringLiteral("[9.25, 45.5]"), "gmaps"); },
         QStringLiteral("query=45.5,9.25"), QStringLiteral("No program could open the address:\n")},
        {"ArcGIS Wayback", [](MainWindow& w) { w._on_ext_coords(QStringLiteral("[9.25, 45.5]"), "wayback"); },
         QStringLiteral("mapCenter=9.25%2C45.5%2C17"),
         QStringLiteral("No program could open the address:\n")},
        {"Google Earth Pro", [](MainWindow& w) { w._on_ext_coords(QStringLiteral("[9.25, 45.5]"), "earth"); },
         QStringLiteral(".kml"), QStringLiteral("No program could open the file:\n")},
    };
    QTemporaryDir tmp; // where the KML for Google Earth Pro is written
    const QByteArray old_tmpdir = qgetenv("TMPDIR");
    // On Unix Qt finds its temporary folder through TMPDIR, so the KML goes into tmp and is
    // deleted with it.
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    for (const Case& c : cases) {
        // The successful run shows that no box appears when something opens; a fresh window each
        // time keeps the dialog records apart.
        for (const bool opens : {true, false}) {
            TestWindow w;
            w->set_language(QStringLiteral("en"));
            w.dialogs->open_url_result = opens;
            w.dialogs->choices = {true}; // the updates box: open the page
            c.run(*w);
            // The attempt is recorded whether or not it succeeds, and opened[0] below needs it.
            ASSERT_EQ(w.dialogs->opened.size(), 1u) << c.what;
            if (opens) {
                EXPECT_EQ(w.dialogs->count(QStringLiteral("tell")), 0) << c.what;
                continue;
            }
            ASSERT_EQ(w.dialogs->count(QStringLiteral("tell")), 1) << c.what;
            const auto* box = w.dialogs->last(QStringLiteral("tell"));
            EXPECT_EQ(box->icon, QMessageBox::Warning) << c.what;
            EXPECT_EQ(box->title, QStringLiteral("Cannot open")) << c.what;
            EXPECT_TRUE(box->text.startsWith(c.says)) << c.what << ": " << box->text.toStdString();
            EXPECT_TRUE(box->text.contains(c.names)) << c.what << ": " << box->text.toStdString();
            const QUrl opened = w.dialogs->opened[0];
            // The box shows a local file as a native path and an address fully encoded, so %2C
            // stays %2C.
            const QString shown = opened.isLocalFile() ? QDir::toNativeSeparators(opened.toLocalFile())
                                                       : opened.toString(QUrl::FullyEncoded);
            EXPECT_TRUE(box->text.endsWith(shown)) << c.what << ": " << box->text.toStdString();
        }
    }
    qputenv("TMPDIR", old_tmpdir);
}

// The desktop's launcher decides: what it reports is what the window is told.
class DesktopLauncher : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bin.isValid());
        old_path = qgetenv("PATH");
        // The folder goes in front so that the fake is found before a real xdg-open; the old
        // entries stay because the script needs dirname.
        qputenv("PATH", QFile::encodeName(bin.path()) + ":" + old_path);
    }
    void TearDown() override { qputenv("PATH", old_path); }
    // An xdg-open that writes its argument to a file and exits with code.
    void launcher_exiting(int code) {
        const QString script = bin.filePath(QStringLiteral("xdg-open"));
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // $0 lets the script put arg beside itself, where argument() reads it; printf '%s' adds no
        // newline and leaves a % in an address as it is.
        f.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/arg\"\nexit " +
                QByteArray::number(code) + "\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString argument() const {
        QFile f(bin.filePath(QStringLiteral("arg")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QTemporaryDir bin;
    QByteArray old_path;
};

TEST_F(DesktopLauncher, ExitStatusOfTheLauncherIsTheAnswer) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // The file need not exist, since the fake only records its argument; a local file must reach
    // it as a plain path, not as a file: address.
    const QUrl pdf = QUrl::fromLocalFile(QStringLiteral("/opt/Marvane/Help.pdf"));
    launcher_exiting(3); // xdg-open: "no method available"
    EXPECT_FALSE(launch_on_desktop(pdf));
    EXPECT_EQ(argument(), QStringLiteral("/opt/Marvane/Help.pdf"));
    launcher_exiting(0);
    // This differs from the first argument, so a record left by the first launch could not pass; &
    // and %2C must arrive unchanged.
    const QUrl page(QStringLiteral("https://example.com/marvane.html?a=1&b=%2C"));
    EXPECT_TRUE(launch_on_desktop(page));
    EXPECT_EQ(argument(), QStringLiteral("https://example.com/marvane.html?a=1&b=%2C"));
#else
    GTEST_SKIP() << "the desktop opens files without xdg-open here";
#endif
}

} // namespace
} // namespace marvane
