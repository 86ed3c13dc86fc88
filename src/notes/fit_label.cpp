#include "notes/fit_label.h"

#include <QFontMetrics>
#include <QResizeEvent>

#include <algorithm>

namespace marvane {
namespace {

int advance_at(QFont font, int point_size, const QString& text) {
    font.setPointSize(point_size);
    return QFontMetrics(font).horizontalAdvance(text);
}

} // namespace

int fitting_point_size(const QFont& font, const QString& text, int width) {
    const int max_pt = font.pointSize();
    if (max_pt <= 1 || text.isEmpty())
        return max_pt;
    const int full = QFontMetrics(font).horizontalAdvance(text);
    if (full <= width)
        return max_pt;
    // The advance grows about in proportion to the size: start there and correct by a step or two.
    int pt = std::clamp(max_pt * std::max(width, 0) / full, 1, max_pt - 1);
    while (pt > 1 && advance_at(font, pt, text) > width)
        --pt;
    while (pt + 1 < max_pt && advance_at(font, pt + 1, text) <= width)
        ++pt;
    return pt;
}

FitLabel::FitLabel(const QString& text, const QFont& font, QWidget* parent, int known_width)
    : QLabel(text, parent), _max_font(font) {
    // The width comes from the layout alone: a long text shrinks instead of widening the row.
    setSizePolicy(QSizePolicy::Ignored, sizePolicy().verticalPolicy());
    if (known_width < 0) {
        setFont(font);
        return;
    }
    // One font change only: each one makes Qt resolve the label's font and style again.
    _fitted_width = known_width;
    _fitted_text = text;
    QFont fitted = font;
    fitted.setPointSize(fitting_point_size(font, text, known_width));
    setFont(fitted);
}

void FitLabel::setText(const QString& text) {
    QLabel::setText(text);
    // Before its first layout the label's width means nothing: the first resize fits it.
    if (_fitted_width >= 0)
        _refit(_fitted_width);
}

void FitLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    _refit(contentsRect().width() - 2 * margin());
}

void FitLabel::_refit(int width) {
    if (width == _fitted_width && text() == _fitted_text)
        return;
    _fitted_width = width;
    _fitted_text = text();
    const int pt = fitting_point_size(_max_font, _fitted_text, width);
    if (pt == font().pointSize())
        return;
    QFont f = _max_font;
    f.setPointSize(pt);
    setFont(f);
}

} // namespace marvane
