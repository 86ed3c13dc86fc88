#pragma once

#include <QString>

#include <array>
#include <optional>

namespace marvane {

// The style of one vector line of a diagram.
struct LineStyle {
    int type = -1; // index into road_types(), -1 for the canvas's own default style
    QString name;
    QString color = QStringLiteral("#dcdcdc");
    double thickness = 2.0;
    int lines = 1;
    std::optional<double> center_thickness;
    bool dashed = false;
};

// The five road types 0..4, indexed by their type number.
const std::array<LineStyle, 5>& road_types();
// The canvas's default style: "#dcdcdc", 2 px.
const LineStyle& default_line_style();
// The row for a road type code, or nullptr when the code is not 0..4.
const LineStyle* road_type_style(long long code);

} // namespace marvane
