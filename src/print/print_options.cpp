/*
 * Converts print options to and from settings entries and applies paper names to them. Reading
 * collects the raw values first and passes them through clamped at the end, while writing stores
 * the options as they are, so the limits apply on the way in. Nothing is kept between calls; the
 * settings object is the only state.
 */
#include "print/print_options.h"

#include <QSettings>

#include <algorithm>
#include <cmath>

namespace marvane {

namespace {

double within(double v, double lo, double hi, double fallback) {
    // Tests isfinite first because std::clamp hands NaN back unchanged; an infinity also takes the
    // fallback rather than the nearest limit.
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

template <class E> E enum_in(int v, E last, E fallback) {
    // Works for enumerators numbered from 0 without gaps. With Paper::roll (2) as last, 2 is
    // accepted while 3 and -1 give the fallback.
    return v >= 0 && v <= static_cast<int>(last) ? static_cast<E>(v) : fallback;
}

} // namespace

int default_rows_per_page(Paper paper) {
    return paper == Paper::a4 ? 8 : 5;
}

PrintOptions clamped(PrintOptions o) {
    const PrintOptions d;
    o.roll_width_mm = within(o.roll_width_mm, kMinRollWidthMm, kMaxRollWidthMm, d.roll_width_mm);
    o.rows_per_page = std::clamp(o.rows_per_page, 1, kMaxRowsPerPage);
    o.row_height_mm = within(o.row_height_mm, kMinRowHeightMm, kMaxRowHeightMm, d.row_height_mm);
    o.margin_mm = within(o.margin_mm, 0.0, kMaxMarginMm, d.margin_mm);
    o.distance_share = within(o.distance_share, kMinShare, 1.0 - 2 * kMinShare, d.distance_share);
    o.tulip_share = within(o.tulip_share, kMinShare, 1.0 - kMinShare - o.distance_share, d.tulip_share);
    o.green_near_m = within(o.green_near_m, 0.0, 100000.0, d.green_near_m);
    o.join_near_m = within(o.join_near_m, 0.0, 100000.0, d.join_near_m);
    return o;
}

bool apply_paper_name(PrintOptions& options, const QString& name) {
    const QString n = name.trimmed().toLower();
    Paper paper = Paper::roll;
    // Sheet names leave this as it is, so the roll width survives a change to A5 and back.
    double width = options.roll_width_mm;
    if (n == QLatin1String("a5"))
        paper = Paper::a5;
    else if (n == QLatin1String("a4"))
        paper = Paper::a4;
    else if (n == QLatin1String("roll145") || n == QLatin1String("roll148") || n == QLatin1String("roll150"))
        width = n.mid(4).toDouble();
    else
        return false;
    // Compares before options.paper is overwritten. Going from roll145 to roll150 keeps a chosen
    // row count, while A5 to A4 sets it to 8.
    if (paper != options.paper)
        options.rows_per_page = default_rows_per_page(paper);
    options.paper = paper;
    options.roll_width_mm = width;
    return true;
}

PrintOptions read_print_options(const QSettings& s) {
    const PrintOptions d;
    auto num = [&s](const char* key, double fallback) {
        bool ok = false;
        const double v = s.value(QStringLiteral("print/") + QLatin1String(key)).toDouble(&ok);
        return ok ? v : fallback;
    };
    auto flag = [&s](const char* key, bool fallback) {
        return s.value(QStringLiteral("print/") + QLatin1String(key), fallback).toBool();
    };
    PrintOptions o;
    o.paper = enum_in(static_cast<int>(num("paper", 0)), Paper::roll, d.paper);
    o.roll_width_mm = num("roll_width_mm", d.roll_width_mm);
    o.roll_output = enum_in(static_cast<int>(num("roll_output", 0)), RollOutput::continuous, d.roll_output);
    o.sizing = enum_in(static_cast<int>(num("sizing", 0)), RowSizing::row_height, d.sizing);
    // Needs o.paper read first: with no saved count, A4 gets 8 rows and the other papers 5.
    o.rows_per_page = static_cast<int>(num("rows_per_page", default_rows_per_page(o.paper)));
    o.row_height_mm = num("row_height_mm", d.row_height_mm);
    o.margin_mm = num("margin_mm", d.margin_mm);
    o.cut_marks = flag("cut_marks", d.cut_marks);
    o.colour = flag("colour", d.colour);
    o.distance_share = num("distance_share", d.distance_share);
    o.tulip_share = num("tulip_share", d.tulip_share);
    o.green_when_near = flag("green_when_near", d.green_when_near);
    o.green_near_m = num("green_near_m", d.green_near_m);
    o.join_when_near = flag("join_when_near", d.join_when_near);
    o.join_near_m = num("join_near_m", d.join_near_m);
    return clamped(o);
}

void write_print_options(QSettings& s, const PrintOptions& o) {
    auto put = [&s](const char* key, const QVariant& v) {
        s.setValue(QStringLiteral("print/") + QLatin1String(key), v);
    };
    // Enumerators are stored as their numbers, so reordering them or inserting one changes what
    // saved settings mean.
    put("paper", static_cast<int>(o.paper));
    put("roll_width_mm", o.roll_width_mm);
    put("roll_output", static_cast<int>(o.roll_output));
    put("sizing", static_cast<int>(o.sizing));
    put("rows_per_page", o.rows_per_page);
    put("row_height_mm", o.row_height_mm);
    put("margin_mm", o.margin_mm);
    put("cut_marks", o.cut_marks);
    put("colour", o.colour);
    put("distance_share", o.distance_share);
    put("tulip_share", o.tulip_share);
    put("green_when_near", o.green_when_near);
    put("green_near_m", o.green_near_m);
    put("join_when_near", o.join_when_near);
    put("join_near_m", o.join_near_m);
}

} // namespace marvane
