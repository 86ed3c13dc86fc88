#pragma once

#include <QtGlobal>

namespace marvane::test {

// Whether the real web view can run: the web-view tests are started as such (MARVANE_WEB_TESTS=1)
// and there is a display for it.
inline bool web_tests_enabled() {
    return qEnvironmentVariableIntValue("MARVANE_WEB_TESTS") == 1 && !qEnvironmentVariableIsEmpty("DISPLAY");
}

} // namespace marvane::test
