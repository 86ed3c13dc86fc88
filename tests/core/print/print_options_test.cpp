// The print's choices: paper names of the command line, limits, and the settings they live in.
#include "print/print_document.h"
#include "print/print_options.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace marvane {
namespace {

// Each case starts from a5, 150 mm and 7 rows, so a kept value can be told from a set one. A
// change of paper brings that paper's own row count: A4 turns 7 into 8, a roll turns it into 5.
// Case and surrounding spaces in the name don't matter, but a roll needs its width: plain "roll"
// is refused like an unknown name, and a refused name leaves the options as they were.
TEST(PrintOptions, PaperNamesSetPaperWidthAndTheirRows) {
    const struct {
        const char* name;
        bool known;
        Paper paper;
        double width;
        int rows;
    } cases[] = {
        {"a5", true, Paper::a5, 150, 7}, // the paper it had: its rows stay
        {"A4", true, Paper::a4, 150, 8},        {"roll145", true, Paper::roll, 145, 5},
        {"roll148", true, Paper::roll, 148, 5}, {" roll150 ", true, Paper::roll, 150, 5},
        {"roll", false, Paper::a5, 150, 7},     {"letter", false, Paper::a5, 150, 7},
    };
    for (const auto& c : cases) {
        PrintOptions o;
        o.roll_width_mm = 150;
        o.rows_per_page = 7;
        EXPECT_EQ(apply_paper_name(o, QString::fromLatin1(c.name)), c.known) << c.name;
        EXPECT_EQ(o.paper, c.paper) << c.name;
        EXPECT_EQ(o.roll_width_mm, c.width) << c.name;
        EXPECT_EQ(o.rows_per_page, c.rows) << c.name;
    }
}

// Three rounds on one file: the choices come back equal, then spoiled values are repaired one by
// one, then a file that doesn't exist gives the defaults.
TEST(PrintOptions, SettingsKeepTheChoicesAndRefuseUnusableValues) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("print.conf"));
    PrintOptions chosen;
    chosen.paper = Paper::roll;
    chosen.roll_width_mm = 146.5;
    chosen.roll_output = RollOutput::continuous;
    chosen.sizing = RowSizing::row_height;
    chosen.rows_per_page = 6;
    chosen.row_height_mm = 42;
    chosen.margin_mm = 3;
    chosen.cut_marks = true;
    chosen.colour = false;
    chosen.distance_share = 0.3;
    chosen.tulip_share = 0.35;
    chosen.green_when_near = false;
    chosen.green_near_m = 250;
    chosen.join_when_near = false;
    chosen.join_near_m = 150;
    {
        // The inner scope matters: the destructor of QSettings writes pending changes to the file
        // before the next block opens it.
        QSettings s(file, QSettings::IniFormat);
        write_print_options(s, chosen);
    }
    {
        const QSettings s(file, QSettings::IniFormat);
        EXPECT_EQ(read_print_options(s), chosen);
    }
    {
        QSettings s(file, QSettings::IniFormat);
        // Numbers out of range go to the nearest limit: 0 rows become 1, a margin of -4 becomes 0,
        // a width of 1000 becomes kMaxRollWidthMm. A value with no usable meaning, such as paper 9
        // or the height "tall", gives the default instead.
        s.setValue(QStringLiteral("print/paper"), 9);
        s.setValue(QStringLiteral("print/rows_per_page"), 0);
        s.setValue(QStringLiteral("print/row_height_mm"), QStringLiteral("tall"));
        s.setValue(QStringLiteral("print/margin_mm"), -4);
        s.setValue(QStringLiteral("print/roll_width_mm"), 1000);
    }
    const QSettings s(file, QSettings::IniFormat);
    const PrintOptions read = read_print_options(s);
    EXPECT_EQ(read.paper, Paper::a5);
    EXPECT_EQ(read.rows_per_page, 1);
    EXPECT_EQ(read.row_height_mm, PrintOptions().row_height_mm);
    EXPECT_EQ(read.margin_mm, 0);
    EXPECT_EQ(read.roll_width_mm, kMaxRollWidthMm);
    const QSettings empty(dir.filePath(QStringLiteral("none.conf")), QSettings::IniFormat);
    EXPECT_EQ(read_print_options(empty), PrintOptions());
}

// The field's habits: the distance box turns green when the next note is nearer than 300 m, and
// no rule parts two notes nearer than 200 m; both thresholds strict, both can be turned off.
TEST(PrintOptions, NearNotesAreMarkedByTheDistanceToTheNextNote) {
    // A row is marked by the partial distance of the row after it, in km against thresholds in
    // metres. With the defaults row 1 looks at 0.2999 (299.9 m) and turns green, while row 2 looks
    // at 0.3 (300 m) and doesn't; row 3 sees 199.9 m and is also joined, row 4 sees 200 m and
    // isn't. The last row has no next note and stays unmarked.
    const std::vector<double> partials{0.0, 0.35, 0.2999, 0.3, 0.1999, 0.2, 1.0};
    const struct {
        const char* what;
        bool green_on, join_on;
        double green_m, join_m;
        // Expected marks, one entry for each entry of partials; a new partial needs a new entry in
        // both lists of each case.
        std::vector<bool> green, joined;
    } cases[] = {
        {"defaults",
         true,
         true,
         300,
         200,
         {false, true, false, true, true, false, false},
         {false, false, false, true, false, false, false}},
        {"thresholds moved",
         true,
         true,
         400,
         350,
         {true, true, true, true, true, false, false},
         {false, true, true, true, true, false, false}},
        {"both off",
         false,
         false,
         300,
         200,
         {false, false, false, false, false, false, false},
         {false, false, false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        std::vector<PrintRow> rows(partials.size());
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i].km_parz = partials[i];
        PrintOptions o;
        o.green_when_near = c.green_on;
        o.join_when_near = c.join_on;
        o.green_near_m = c.green_m;
        o.join_near_m = c.join_m;
        mark_near_notes(rows, o);
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].green, c.green[i]) << c.what << " row " << i;
            EXPECT_EQ(rows[i].joined_to_next, c.joined[i]) << c.what << " row " << i;
        }
    }
}

} // namespace
} // namespace marvane
