#pragma once

#include <QLayout>
#include <QList>

namespace marvane {

// Lays its items out left to right, wrapping to a new line when the width runs out.
class FlowLayout final : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr, int margin = 0, int h_spacing = 6, int v_spacing = 6);
    // Margins given one by one replace the uniform margin.
    FlowLayout(QWidget* parent, const QMargins& margins, int h_spacing = 6, int v_spacing = 6);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int horizontalSpacing() const { return _h_space; }
    int verticalSpacing() const { return _v_space; }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    int count() const override { return static_cast<int>(_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    QSize sizeHint() const override { return minimumSize(); }
    QLayoutItem* takeAt(int index) override;

private:
    int do_layout(const QRect& rect, bool test_only) const;
    QList<QLayoutItem*> _items; // owned: a layout deletes its items
    int _h_space;
    int _v_space;
};

} // namespace marvane
