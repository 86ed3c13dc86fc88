/*
 * Pins the string rules behind the names used when a GPX file is loaded and saved. Tables of
 * inputs and expected strings go through four functions: one takes a name out of a path, one
 * builds the proposed save path, one completes a chosen path and one picks the track name. The
 * tests share no state and touch no file, so the paths need not exist.
 */
#include "gpx/gpx_paths.h"

#include <gtest/gtest.h>

namespace marvane {
namespace {

TEST(GpxPaths, LoadedNameDropsFolderAndLastExtensionOnly) {
    // The cut is at the last dot of the file name, so giro.2024.gpx keeps its 2024 and the dot in
    // the folder a.b does not count. A dot that opens the name cuts nothing: .gpx stays whole.
    const std::pair<const char*, const char*> cases[] = {
        {"/tracks/giro.2024.gpx", "giro.2024"},
        {"/tracks/Giro.GPX", "Giro"},
        {"giro", "giro"},
        {"/a.b/giro", "giro"},
        {"/tracks/.gpx", ".gpx"},
        {"/tracks/..x.gpx", "..x"},
        {"C:/Users/me/tappa 1.gpx", "tappa 1"},
        {"/tracks/giro.", "giro"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(gpx_name_from_path(QString::fromUtf8(path)), QString::fromUtf8(name)) << path;
}

TEST(GpxPaths, ProposedFileComesFromTitleThenGpxNameThenTraccia) {
    struct Case {
        const char* last_roadbook;
        const char* title;
        const char* gpx_name;
        const char* proposed;
    };
    // The folder is that of the last roadbook, or /work when there is none. A blank title counts
    // as missing, but "?!" does not: it wins over the name giro, leaves no usable character and
    // ends as roadbook.
    const Case cases[] = {
        {"", "Giro d'Italia è bello", "x", "/work/giro-d-italia-bello.gpx"},
        {"", "", "", "/work/traccia.gpx"},
        {"", "   ", "giro.2024", "/work/giro-2024.gpx"},
        {"", "?!", "giro", "/work/roadbook.gpx"},
        {"/rb/2024/tappa.json", "  Tappa 3 ", "", "/rb/2024/tappa-3.gpx"},
        {"/rb/2024/tappa.json", "", "", "/rb/2024/traccia.gpx"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(proposed_gpx_path(QString::fromUtf8(c.last_roadbook), QStringLiteral("/work"),
                                    QString::fromUtf8(c.title), QString::fromUtf8(c.gpx_name)),
                  QString::fromUtf8(c.proposed))
            << c.title;
}

TEST(GpxPaths, ExtensionIsAddedUnlessPresentInAnyCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"/t/a.gpx", "/t/a.gpx"}, {"/t/a.GPX", "/t/a.GPX"},     {"/t/a.Gpx", "/t/a.Gpx"},
        {"/t/a", "/t/a.gpx"},     {"/t/a.xml", "/t/a.xml.gpx"}, {"/t/a.gpx.bak", "/t/a.gpx.bak.gpx"},
    };
    for (const auto& [chosen, written] : cases)
        EXPECT_EQ(with_gpx_extension(QString::fromUtf8(chosen)), QString::fromUtf8(written)) << chosen;
}

TEST(GpxPaths, TrackNameFallsBackToTraccia) {
    // A null string counts as no name. A real name keeps its dot here, while the proposed file
    // turns giro.2024 into giro-2024.
    EXPECT_EQ(gpx_track_name(QString()), QStringLiteral("traccia"));
    EXPECT_EQ(gpx_track_name(QStringLiteral("giro.2024")), QStringLiteral("giro.2024"));
}

} // namespace
} // namespace marvane
