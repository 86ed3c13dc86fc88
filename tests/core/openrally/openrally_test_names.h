#pragma once

#include "openrally/openrally_document.h"

#include <QString>

namespace marvane::test {

// The namespace of OpenRally's own elements, as the XML readers of the tests look them up.
inline const QString kRally = QString::fromLatin1(OPENRALLY_NAMESPACE);

} // namespace marvane::test
