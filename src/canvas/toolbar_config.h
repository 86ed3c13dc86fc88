#pragma once

#include "track/track_point.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace marvane {

// The toolbar config (toolbar_buttons.json in the program folder): an object of button keys, each
// an entry object with optional "position", "order", "off", "on" and "tooltip". Entries that are
// not objects and fields of the wrong type count as absent; an empty text counts as absent.

// The nine buttons of the strip, in their default order.
const QStringList& toolbar_default_keys();
// The tooltip used before the translated one: the known ones in Italian, else the key with blanks
// for underscores.
QString toolbar_fallback_tooltip(const QString& key);

// The config read from file text; an empty object when it is not valid JSON or not an object.
// Fields holding an array or object are dropped, so no file can make later copies or writes recurse
// deeply; only the first 64 entries are read, the rest of the text is not.
Json parse_toolbar_config(const QByteArray& text);

// One button to place: its images (as written in the config, else the default under
// "Icons/BOTTONI/") and tooltip.
struct ToolbarButtonSpec {
    QString key;
    QString off_image;
    QString on_image;
    QString tooltip;
};

// The buttons of the strip, in order, each key at most once. A config that is not an object or
// holds no entry gives the nine default buttons. Otherwise, of the entries for the strip
// (position "barra", the default): when one has an order, all of them sorted by order (absent:
// 1000000; equal orders keep file order); when none has one, the nine known keys that the config
// names, in the default order, whatever their position.
std::vector<ToolbarButtonSpec> toolbar_buttons(const Json& config);

} // namespace marvane
