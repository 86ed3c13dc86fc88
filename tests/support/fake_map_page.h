#pragma once

#include "map/map_page.h"

#include <QJsonArray>
#include <QStringList>
#include <QVariant>

class QWidget;

namespace marvane::test {

// A map page double for widget tests: it answers the window's scripts (map/page_scripts.h) from
// the state a test sets, asynchronously through the event loop as the web page does.
class FakeMapPage final : public MapPage {
public:
    explicit FakeMapPage(QWidget* parent);
    QWidget* view() const override { return _view; }
    void run_script(const QString& script, Reply reply) override;

    QVariant selected;    // the selected track position (a number), or an invalid QVariant for none
    QVariant cursor;      // JSON text "[lng, lat]" or an invalid QVariant
    QVariant move_target; // JSON text "[lng, lat]" or an invalid QVariant
    QVariant lnglat_at;   // answer of readLngLatAt; invalid: falls back to cursor
    QJsonArray track;     // the last track sent (loadTrack or loadTrackPacked), as {lat, lon, flag}
    QStringList scripts;  // every script run, in order
    int selection_queries = 0;
    bool move_mode = false;

    // The page's own reports, as the web page sends them through its channel.
    void push_selection(const QVariant& position) const {
        if (events().selection_changed)
            events().selection_changed(position);
    }
    void push_move_target(const QVariant& target) const {
        if (events().move_target_set)
            events().move_target_set(target);
    }

    int count(const QString& script) const { return static_cast<int>(scripts.count(script)); }

private:
    QVariant answer(const QString& script);
    QWidget* _view;
};

} // namespace marvane::test
