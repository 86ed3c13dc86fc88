#pragma once

#include <QLabel>

namespace marvane {

// A one-line label whose font shrinks (keeping its weight) just enough for the whole text to fit
// the width the layout gives it, never above the size it was made with. It refits when its text
// is set through this class or when it is resized. A label whose width is known when it is made
// fits at once, so that laying out a new row measures nothing again.
class FitLabel final : public QLabel {
public:
    FitLabel(const QString& text, const QFont& font, QWidget* parent, int known_width = -1);

    void setText(const QString& text); // hides QLabel::setText so that every caller refits
    int max_point_size() const { return _max_font.pointSize(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _refit(int width);

    QFont _max_font;
    int _fitted_width = -1; // the width the current font was chosen for; -1: none yet
    QString _fitted_text;
};

// The largest point size, at most that of `font`, at which `text` takes no more than `width` px.
int fitting_point_size(const QFont& font, const QString& text, int width);

} // namespace marvane
