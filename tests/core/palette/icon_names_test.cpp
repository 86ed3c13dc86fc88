/*
 * Checks the rules for palette icon files, whose names hold a tab prefix, a number and an optional
 * label. Names are parsed into number and label, which then order the tiles and make up their
 * tooltips. Folder listings are merged into one list per tab, where an earlier folder hides equal
 * names in later ones. New names for pasted and renamed files are built in the same pattern, with
 * a callback telling which names are taken.
 */
#include "palette/icon_file_names.h"
#include "palette/icon_listing.h"
#include "palette/icon_names.h"

#include <QSet>

#include <gtest/gtest.h>

namespace marvane {
namespace {

TEST(IconNames, NameRuleGivesNumberAndLabel) {
    struct Case {
        const char* prefix;
        const char* name;
        bool accepted;
        int num;
        const char* label;
    };
    // The extension and the prefix match in either case, and the whole name must fit, so a
    // trailing ".bak" or a leading "x" refuses it. The separator after the number may be "_", "-"
    // or absent. The 11-digit number is above what a 32-bit int holds and is refused rather than
    // wrapped round.
    const Case cases[] = {
        {"t", "t01_curva_stretta.png", true, 1, "curva stretta"},
        {"t", "t7.png", true, 7, ""},
        {"t", "T12-Dune.PNG", true, 12, "Dune"},
        {"t", "t003__sabbia_ .jpeg", true, 3, "sabbia"}, // one "_" is the separator, the rest blanks
        {"a", "a5pericolo.webp", true, 5, "pericolo"},
        {"s", "s10_limite 50.jpg", true, 10, "limite 50"},
        {"t", "tx.png", false, 0, ""},
        {"t", "t01.gif", false, 0, ""},
        {"t", "a01_pericolo.png", false, 0, ""}, // another tab's prefix
        {"t", "t01_x.png.bak", false, 0, ""},
        {"t", "xt01_x.png", false, 0, ""},
        {"t", "t99999999999_x.png", false, 0, ""}, // a number no tile can have
    };
    for (const Case& c : cases) {
        const auto parsed = parse_icon_name(QString::fromLatin1(c.prefix), QString::fromLatin1(c.name));
        // This must stop the test on a mismatch, and the values are read only when a result
        // exists.
        ASSERT_EQ(parsed.has_value(), c.accepted) << c.name;
        if (parsed) {
            EXPECT_EQ(parsed->num, c.num) << c.name;
            EXPECT_EQ(parsed->label, QString::fromLatin1(c.label)) << c.name;
        }
    }
}

TEST(IconNames, TooltipsAndNumbers) {
    // The prefix is upper-cased and the number padded to at least two digits, never cut. Without a
    // label the dot separator goes too, leaving just "T07".
    EXPECT_EQ(tile_tooltip(QStringLiteral("t"), 1, QStringLiteral("curva stretta")),
              QString::fromUtf8("T01 · curva stretta"));
    EXPECT_EQ(tile_tooltip(QStringLiteral("t"), 7, QString()), QStringLiteral("T07"));
    EXPECT_EQ(tile_tooltip(QStringLiteral("s"), 123, QStringLiteral("icona")),
              QString::fromUtf8("S123 · icona"));
    EXPECT_EQ(tile_number_text(0), QStringLiteral("00"));
    EXPECT_EQ(tile_number_text(123), QStringLiteral("123"));
}

TEST(IconNames, TileWidthScalesToTheTileHeight) {
    struct Case {
        QSize image;
        int width;
    };
    // The width is the image width times 35 over its height, rounded, then held between 24 and
    // 120. So 53 x 70 gives 26.5 and 26, 10 x 100 gives 3.5 and is raised to 24, and 30 x 0 counts
    // as 30 x 1, gives 1050 and is lowered to 120.
    const Case cases[] = {
        {{53, 70}, 26},                     // 26.5 halves to even
        {{55, 70}, 28},                     // 27.5 halves to even, upwards
        {{35, 35}, 35},    {{10, 100}, 24}, // at least 24
        {{1000, 35}, 120},                  // at most 120
        {{30, 0}, 120},                     // a height below 1 counts as 1
        {{200, 70}, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tile_icon_width(c.image), c.width) << c.image.width() << "x" << c.image.height();
}

// Reduces the files to their names, so that a whole ordering can be compared at once.
std::vector<QString> names_of(const std::vector<IconFile>& files) {
    std::vector<QString> names;
    for (const IconFile& f : files)
        names.push_back(f.name);
    return names;
}

TEST(IconListing, SortedByNumberThenLabel) {
    const std::vector<FolderListing> folders{
        {QStringLiteral("/u"),
         {"t02_a.png", "t01_b.png", "t01_a.png", "t10_a.png", "T01_Aa.png", "readme.txt"}}};
    // Numbers compare as numbers and labels without regard to case: "a", "Aa", "b". A
    // case-sensitive order would put "Aa" first. The text file does not fit the name rule and
    // drops out.
    EXPECT_EQ(names_of(tab_icon_files(QStringLiteral("t"), folders)),
              (std::vector<QString>{"t01_a.png", "T01_Aa.png", "t01_b.png", "t02_a.png", "t10_a.png"}));
}

TEST(IconListing, EarlierFolderHidesTheSameNameIgnoringCase) {
    // The folders stand in order of priority. "T01_DUNE.png" is hidden by the user's
    // "t01_dune.png", the second "t02_sassi.png" by the first, and "a01_x.png" belongs to another
    // tab.
    const std::vector<FolderListing> folders{
        {QStringLiteral("/user"), {"t01_dune.png"}},
        {QStringLiteral("/prog/Icons"), {"T01_DUNE.png", "t02_sassi.png", "a01_x.png"}},
        {QStringLiteral("/prog/_internal/Icons"), {"t02_sassi.png", "t03_guado.png"}}};
    const auto files = tab_icon_files(QStringLiteral("t"), folders);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].file, QStringLiteral("/user/t01_dune.png"));
    EXPECT_EQ(files[1].file, QStringLiteral("/prog/Icons/t02_sassi.png"));
    EXPECT_EQ(files[2].file, QStringLiteral("/prog/_internal/Icons/t03_guado.png"));
    EXPECT_EQ(files[2].label, QStringLiteral("guado"));
    EXPECT_EQ(files[2].num, 3);
}

TEST(IconListing, NamesDifferingInCaseInOneFolderAreTwoIcons) {
    // Names hide each other only across folders: both user files stay although they differ just in
    // case, while the "t04_A.png" of the later folder is hidden.
    const std::vector<FolderListing> folders{{QStringLiteral("/user"), {"T04_A.png", "t04_a.png"}},
                                             {QStringLiteral("/prog/Icons"), {"t04_A.png", "t05_b.png"}}};
    std::vector<QString> files;
    for (const IconFile& f : tab_icon_files(QStringLiteral("t"), folders))
        files.push_back(f.file);
    EXPECT_EQ(files, (std::vector<QString>{"/user/T04_A.png", "/user/t04_a.png", "/prog/Icons/t05_b.png"}));
}

TEST(IconFileNames, PasteNumberCountsTheUserFolderPngsOfTheTab) {
    struct Case {
        const char* prefix;
        QStringList names;
        int num;
    };
    // The result is one more than the highest number among PNG names with the tab's prefix, in
    // either case. In the first case the .jpg with 7 is passed over, so 3 gives 4; in the third
    // "S02.PNG" gives 3. With no match it is 1.
    const Case cases[] = {
        {"s", {"s03_x.png", "s07_y.jpg"}, 4},
        {"s", {}, 1},
        {"s", {"t09_x.png", "S02.PNG", "s1-a.png"}, 3},
        {"t", {"t09_x.webp", "t02_x.png"}, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(next_paste_number(QString::fromLatin1(c.prefix), c.names), c.num) << c.prefix;
}

TEST(IconFileNames, PasteNameAvoidsTakenNames) {
    QSet<QString> existing;
    // The set is captured by reference, so the names assigned to it further down are seen by the
    // same callback.
    const NameTaken taken = [&](const QString& name) { return existing.contains(name); };
    EXPECT_EQ(paste_file_name(QStringLiteral("s"), 4, taken), QStringLiteral("s04_icona.png"));
    existing = {"s04_icona.png", "s04_icona_1.png"};
    // The plain name and "_1" are both taken, so the suffix counts on to "_2".
    EXPECT_EQ(paste_file_name(QStringLiteral("s"), 4, taken), QStringLiteral("s04_icona_2.png"));
    EXPECT_EQ(paste_file_name(QStringLiteral("a"), 123, taken), QStringLiteral("a123_icona.png"));
}

TEST(IconFileNames, RenameCleansTheLabel) {
    struct Case {
        const char* text;
        const char* label;
    };
    // Letters are lower-cased, and each run of other characters or underscores becomes one "_",
    // trimmed at the ends. The accented letter of "città" is not kept, which leaves "citt". When
    // nothing remains the label is "icona".
    const Case cases[] = {
        {"Curva  Stretta!", "curva_stretta"},
        {"  __dune__ ", "dune"},
        {"Guado (30 cm)", "guado_30_cm"},
        {"!!!", "icona"},
        {"", "icona"},
        {"ponte_stretto", "ponte_stretto"},
        {"città", "citt"},
        {"a - b", "a_b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clean_icon_label(QString::fromUtf8(c.text)), QString::fromLatin1(c.label)) << c.text;
}

TEST(IconFileNames, RenameKeepsPrefixAndNumberAndAvoidsCollisions) {
    QSet<QString> existing;
    const NameTaken taken = [&](const QString& name) { return existing.contains(name); };
    // The number is written afresh with at least two digits and the prefix in lower case: "t5"
    // becomes "t05" and "S012" becomes "s12". The old label is dropped.
    EXPECT_EQ(renamed_icon_file_name(QStringLiteral("t5_x.png"), QStringLiteral("curva_stretta"), taken),
              QStringLiteral("t05_curva_stretta.png"));
    EXPECT_EQ(renamed_icon_file_name(QStringLiteral("S012-a.PNG"), QStringLiteral("stop"), taken),
              QStringLiteral("s12_stop.png"));
    existing = {"t05_dune.png", "t05_dune_1.png"};
    EXPECT_EQ(renamed_icon_file_name(QStringLiteral("t05_x.png"), QStringLiteral("dune"), taken),
              QStringLiteral("t05_dune_2.png"));
    // Only palette PNG names are renamed.
    EXPECT_FALSE(renamed_icon_file_name(QStringLiteral("t05_x.jpg"), QStringLiteral("dune"), taken));
    EXPECT_FALSE(renamed_icon_file_name(QStringLiteral("x05_x.png"), QStringLiteral("dune"), taken));
}

} // namespace
} // namespace marvane
