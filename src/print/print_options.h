#pragma once

#include <QString>

#include <optional>

class QSettings;

namespace marvane {

// The papers roadbook holders take: A5 booklets, A4 binders and the strip of a roll holder.
enum class Paper { a5, a4, roll };
// A roll comes as one page per group of rows, each page as tall as its rows, or as one long page.
enum class RollOutput { pages, continuous };
// On a sheet, either the rows per page are chosen (their height follows) or their height is.
enum class RowSizing { rows_per_page, row_height };

// Everything the print layout dialog chooses. Lengths are in millimetres, thresholds in metres,
// shares are fractions of the row's width.
struct PrintOptions {
    Paper paper = Paper::a5;
    double roll_width_mm = 148.0;
    RollOutput roll_output = RollOutput::pages;
    RowSizing sizing = RowSizing::rows_per_page;
    int rows_per_page = 5;
    double row_height_mm = 35.0;
    double margin_mm = 5.0;
    bool cut_marks = false;
    bool colour = true;
    double distance_share = 0.25; // the distance box; the tulip follows, the notes take the rest
    double tulip_share = 0.375;
    bool green_when_near = true; // a green distance box when the next note is nearer than this
    double green_near_m = 300.0;
    bool join_when_near = true; // no rule between two notes nearer than this
    double join_near_m = 200.0;

    bool operator==(const PrintOptions&) const = default;
};

// Limits the dialog and the settings keep to.
inline constexpr double kMinRollWidthMm = 50.0;
inline constexpr double kMaxRollWidthMm = 300.0;
inline constexpr int kMaxRowsPerPage = 40;
inline constexpr double kMinRowHeightMm = 10.0;
inline constexpr double kMaxRowHeightMm = 150.0;
inline constexpr double kMaxMarginMm = 30.0;
inline constexpr double kMinShare = 0.1;

// The rows per page a paper starts with: A5 5, A4 8, a roll's pages 5.
int default_rows_per_page(Paper paper);
// The same options with every value inside its limits (values read from settings or typed).
PrintOptions clamped(PrintOptions options);

// Applies a paper named as on the command line: "a5", "a4", "roll145", "roll148", "roll150".
// A paper other than the one the options had takes its own default rows per page. False for an
// unknown name, the options unchanged.
bool apply_paper_name(PrintOptions& options, const QString& name);

// The options saved under "print/" in the settings, defaults where a value is missing or unusable.
PrintOptions read_print_options(const QSettings& settings);
void write_print_options(QSettings& settings, const PrintOptions& options);

} // namespace marvane
