#pragma once

#include <QString>
#include <QVariant>

#include <functional>

class QWidget;

namespace marvane {

// The map as the window sees it: a widget to show and a page that runs scripts. The program uses
// the web view with mappa.html; widget tests use a page double that answers the same scripts.
class MapPage {
public:
    using Reply = std::function<void(const QVariant&)>;
    virtual ~MapPage() = default;
    // The widget shown on the left of the window (owned by its Qt parent).
    virtual QWidget* view() const = 0;
    // Runs a script in the page's main world; reply, when given, receives its result later.
    virtual void run_script(const QString& script, Reply reply = {}) = 0;
};

} // namespace marvane
