/*
 * Fits the placement computed by flow_walk to Qt's layout protocol. Height queries and real
 * placement both go through do_layout, which passes the items' size hints to the walk, so the
 * height reported for a width agrees with the rectangles handed out at that width. The list owns
 * its items until takeAt gives one away.
 */
#include "palette/flow_layout.h"

#include "palette/flow_walk.h"

#include <QWidget>

namespace marvane {

FlowLayout::FlowLayout(QWidget* parent, int margin, int h_spacing, int v_spacing)
    : QLayout(parent), _h_space(h_spacing), _v_space(v_spacing) {
    setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::FlowLayout(QWidget* parent, const QMargins& margins, int h_spacing, int v_spacing)
    : QLayout(parent), _h_space(h_spacing), _v_space(v_spacing) {
    setContentsMargins(margins);
}

FlowLayout::~FlowLayout() {
    // Each takeAt shortens the list, so index 0 is the next item until nullptr ends the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item) {
    _items.append(item);
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    return index >= 0 && index < _items.size() ? _items.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    return index >= 0 && index < _items.size() ? _items.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const {
    return do_layout(QRect(0, 0, width, 0), true);
}

QSize FlowLayout::minimumSize() const {
    QSize size;
    // Width and height grow independently: minimums of 40x10 and 20x30 give 40x30, room for either
    // item alone, before the margins are added.
    for (const QLayoutItem* item : _items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    do_layout(rect, false);
}

int FlowLayout::do_layout(const QRect& rect, bool test_only) const {
    std::vector<QSize> sizes;
    sizes.reserve(_items.size());
    for (const QLayoutItem* item : _items)
        sizes.push_back(item->sizeHint());
    const FlowPlacement placement = flow_walk(rect, contentsMargins(), _h_space, _v_space, sizes);
    // A height query must leave the items where they are.
    if (!test_only)
        for (qsizetype i = 0; i < _items.size(); ++i)
            _items[i]->setGeometry(placement.rects[static_cast<std::size_t>(i)]);
    return placement.height;
}

} // namespace marvane
