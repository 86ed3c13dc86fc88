#pragma once

#include <QString>

namespace marvane {

// text as XML 1.0 can hold it: the characters it cannot (U+0000 to U+001F other than tab, line
// feed and carriage return; U+FFFE and U+FFFF) are left out, and each carriage return, alone or
// before a line feed, becomes one line feed, as an XML reader would read it. dropped grows by the
// number of characters left out.
QString xml_safe_text(const QString& text, int& dropped);

} // namespace marvane
