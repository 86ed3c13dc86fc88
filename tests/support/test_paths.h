#pragma once

#include "track/track_point.h"

#include <QByteArray>
#include <QString>

namespace marvane::test {

// The shared real-world test data (GPX files, schemas); empty when the folder is absent.
QString testdata_dir();
// The project's own small fixtures (tests/data).
QString fixtures_dir();
// The built program folder (mappa.html, icons, guides).
QString program_dir();
// The whole content of a file; empty when it cannot be read.
QByteArray file_bytes(const QString& path);
// The JSON a file holds; a failed expectation when it cannot be opened, an exception when it is no JSON.
Json read_json(const QString& path);
// Points XDG_CONFIG_HOME, XDG_DATA_HOME and APPDATA at fresh temporary folders for the whole test run.
void use_temporary_home();

} // namespace marvane::test

// Skips the current test when the shared test data is not available.
#define MARVANE_REQUIRE_TESTDATA()                                                                           \
    do {                                                                                                     \
        if (marvane::test::testdata_dir().isEmpty())                                                         \
            GTEST_SKIP() << "shared test data not available";                                                \
    } while (0)
