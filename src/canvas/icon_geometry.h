#pragma once

#include "track/track_point.h"

#include <QPointF>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QTransform>

namespace marvane {

// The file name of a path, whether its folders are separated by "/" or "\".
QString icon_file_name(const QString& path);
// Length of the shorter side an icon is drawn at: 28 px on a row's canvas, less for the railway
// sign, more for the square "s<digit>" signs, whose artwork has wide margins.
int icon_target_size(const QString& file_name, QSize natural, QSizeF canvas);
// The natural size scaled so that its shorter side becomes target (halves to even).
QSize scaled_icon_size(QSize natural, int target);
// Whether a file name is one the program gives a drawing kept from another editor's roadbook
// ("drawing_" + 16 lower-case hex digits + ".png"): such an image is drawn as large as the canvas
// holds it, centred.
bool is_drawing_image(const QString& file_name);
// Where an icon without a position is drawn: 8 px in from the canvas's top-left corner.
QPointF default_icon_anchor(QSizeF canvas);

// Where and how one placed icon is drawn, in diagram coordinates.
struct IconPlacement {
    QPointF anchor; // top-left corner of the box before rotation; the rotation pivot
    double angle = 0.0;
    bool mirrored = false;
    QSize size;
    bool drawable = true; // false when the record places the icon far off any canvas

    // The image's box in the icon's own coordinates (after rotation and mirroring): mirrored
    // images are drawn at (-W, 0) so that they fill the same box on screen.
    QRectF local_box() const;
    // The image's own top-right corner in the icon's coordinates: the rotation handle.
    QPointF local_handle() const;
    // The corner across the box from the anchor (the bottom-right one on screen before rotation,
    // mirrored or not): the resize handle.
    QPointF local_resize_handle() const;
};

// The placement of an icon record drawn at size: pos (else the default anchor), angle, flipX. A pos
// of two numbers too far off for any canvas makes it not drawable.
IconPlacement icon_placement(const Json& record, QSize size, QSizeF canvas);
// The record's image path; empty when file is absent or not text.
QString icon_file(const Json& record);

// From the icon's coordinates to diagram coordinates (origin at the canvas centre).
QTransform icon_transform(const IconPlacement& icon);
// Hit rectangles in widget coordinates: the bounding box of the drawn icon and the 10 x 10
// square around its rotation handle.
QRect icon_bounding_rect(const IconPlacement& icon, QSizeF canvas);
QRect icon_handle_rect(const IconPlacement& icon, QSizeF canvas);
// The 10 x 10 square around the resize handle, in widget coordinates.
QRect icon_resize_rect(const IconPlacement& icon, QSizeF canvas);
// The anchor in widget coordinates: the point that stays put while the icon is resized.
QPointF icon_anchor_in_widget(const IconPlacement& icon, QSizeF canvas);

} // namespace marvane
