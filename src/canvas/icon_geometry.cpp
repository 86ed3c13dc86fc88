/*
 * Works out the size, position and hit rectangles of the icons on a diagram. icon_target_size and
 * scaled_icon_size turn an image's natural size into the drawn box, icon_placement joins that box
 * with the record's position, angle and mirroring, and icon_transform maps it to diagram
 * coordinates. Painting and hit rectangles both rest on that one transform, so a change to it
 * moves them together.
 */
#include "canvas/icon_geometry.h"

#include "canvas/junction_geometry.h"
#include "files/json_members.h"
#include "track/rounding.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace marvane {

namespace {
constexpr int kMinIconSize = 28;
constexpr double kAnchorInset = 8.0;
constexpr int kHandleHalf = 5;

int rounded(double v) {
    return static_cast<int>(round_half_even(v));
}

// The name test ignores case, and the artwork may be up to 2 px off square: "S12.png" at 200 x 199
// passes, at 200 x 190 it does not.
bool is_square_sign(const QString& file_name, QSize natural) {
    static const QRegularExpression sign(QStringLiteral("^s\\d"));
    return sign.match(file_name.toLower()).hasMatch() && std::abs(natural.width() - natural.height()) <= 2;
}

// The left factor applies first: the icon's own mirroring, turn and move, then the shift from the
// canvas centre to the widget's corner.
QTransform widget_transform(const IconPlacement& icon, QSizeF canvas) {
    return icon_transform(icon) * QTransform::fromTranslate(canvas.width() / 2.0, canvas.height() / 2.0);
}

// The hit square of a handle drawn at centre (widget coordinates).
QRect handle_square(QPointF centre) {
    return {static_cast<int>(centre.x() - kHandleHalf), static_cast<int>(centre.y() - kHandleHalf),
            2 * kHandleHalf, 2 * kHandleHalf};
}

} // namespace

QString icon_file_name(const QString& path) {
    // Without a separator both searches give -1, so cut + 1 is 0 and the whole text is the name.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

bool is_drawing_image(const QString& file_name) {
    static const QRegularExpression drawing(QStringLiteral("^drawing_[0-9a-f]{16}\\.png$"));
    return drawing.match(file_name).hasMatch();
}

int icon_target_size(const QString& file_name, QSize natural, QSizeF canvas) {
    if (is_drawing_image(file_name)) {
        // The result is the shorter side of the fitted image: 400 x 200 on a 200 x 200 canvas fits
        // as 200 x 100 and gives 100, from which scaled_icon_size restores 200 x 100.
        const QSizeF fit = QSizeF(natural).scaled(canvas, Qt::KeepAspectRatio);
        return rounded(std::min(fit.width(), fit.height()));
    }
    // 12 % of the canvas's shorter side, at least 28: a side of 300 gives 36, one of 200 gives 24
    // and so 28. The factors below come after the minimum, so a railway sign there ends at 17 and
    // a square sign at 34.
    int s = std::max(kMinIconSize, rounded(0.12 * std::min(canvas.width(), canvas.height())));
    if (file_name == QLatin1String("P06_ferrovia.png"))
        s = rounded(0.6 * s);
    if (is_square_sign(file_name, natural))
        s = rounded(1.2 * s);
    return s;
}

QSize scaled_icon_size(QSize natural, int target) {
    const int shorter = std::min(natural.width(), natural.height());
    // An empty image would divide by zero; the invalid size returned makes the cache's scaled()
    // give a null image.
    if (shorter <= 0)
        return {};
    const double factor = static_cast<double>(target) / shorter;
    return {rounded(natural.width() * factor), rounded(natural.height() * factor)};
}

QPointF default_icon_anchor(QSizeF canvas) {
    return {-canvas.width() / 2.0 + kAnchorInset, -canvas.height() / 2.0 + kAnchorInset};
}

QRectF IconPlacement::local_box() const {
    return {mirrored ? -size.width() : 0.0, 0.0, static_cast<double>(size.width()),
            static_cast<double>(size.height())};
}

QPointF IconPlacement::local_handle() const {
    // For a mirrored icon the box spans -W to 0, so this corner is (0, 0), the anchor itself.
    return local_box().topRight();
}

QPointF IconPlacement::local_resize_handle() const {
    const QRectF box = local_box();
    // Mirroring turns x = -W into +W, so the local left corner is the right one on screen before
    // rotation.
    return mirrored ? box.bottomLeft() : box.bottomRight();
}

IconPlacement icon_placement(const Json& record, QSize size, QSizeF canvas) {
    IconPlacement icon;
    icon.size = size;
    const Json* pos = find_member(record, "pos");
    const auto anchor = pos ? json_point(*pos) : std::nullopt;
    icon.anchor = anchor.value_or(default_icon_anchor(canvas));
    // A drawing ignores its stored position: at 200 x 100 its anchor is (-100, -50), which centres
    // it.
    if (is_drawing_image(icon_file_name(icon_file(record))))
        icon.anchor = QPointF(-size.width() / 2.0, -size.height() / 2.0);
    const bool number_pair =
        pos && pos->is_array() && pos->size() == 2 && (*pos)[0].is_number() && (*pos)[1].is_number();
    // Only a pair of numbers that json_point rejects hides the icon; a missing or otherwise
    // malformed pos falls back to the default anchor.
    icon.drawable = anchor || !number_pair;
    const Json* angle = find_member(record, "angle");
    if (angle && angle->is_number() && std::isfinite(angle->get<double>()))
        icon.angle = angle->get<double>();
    icon.mirrored = json_truthy(find_member(record, "flipX"));
    return icon;
}

QString icon_file(const Json& record) {
    const Json* file = find_member(record, "file");
    if (!file || !file->is_string())
        return {};
    return QString::fromStdString(file->get<std::string>());
}

// QTransform applies the last call first: a point is mirrored, then rotated, then moved, which
// makes the anchor the pivot of both.
QTransform icon_transform(const IconPlacement& icon) {
    QTransform t;
    t.translate(icon.anchor.x(), icon.anchor.y());
    if (icon.angle != 0.0)
        t.rotate(icon.angle);
    if (icon.mirrored)
        t.scale(-1.0, 1.0);
    return t;
}

QRect icon_bounding_rect(const IconPlacement& icon, QSizeF canvas) {
    // For a turned icon this is the upright rectangle around it, so presses just outside its
    // slanted edges still hit.
    return widget_transform(icon, canvas).mapRect(icon.local_box()).toRect();
}

QRect icon_handle_rect(const IconPlacement& icon, QSizeF canvas) {
    return handle_square(widget_transform(icon, canvas).map(icon.local_handle()));
}

QRect icon_resize_rect(const IconPlacement& icon, QSizeF canvas) {
    return handle_square(widget_transform(icon, canvas).map(icon.local_resize_handle()));
}

QPointF icon_anchor_in_widget(const IconPlacement& icon, QSizeF canvas) {
    // The anchor is the origin of the rotation and mirroring, so neither moves it and the shift
    // alone is enough.
    return icon.anchor + QPointF(canvas.width() / 2.0, canvas.height() / 2.0);
}

} // namespace marvane
