#pragma once

#include "app/mainwindow.h"
#include "map/map_page.h"
#include "support/window_fixture.h"

#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

namespace marvane::test {

// The page's answer to a script, waited for up to 10 s (a failed expectation when none comes). The
// answer lives apart from the caller's frame: a page answering after the wait gave up finds it still there.
inline QVariant eval_in_page(MainWindow& w, const QString& js) {
    struct Answer {
        bool done = false;
        QVariant value;
    };
    const auto answer = std::make_shared<Answer>();
    w.map_page().run_script(js, [answer](const QVariant& v) {
        answer->value = v;
        answer->done = true;
    });
    EXPECT_TRUE(TestWindow::wait_until([&] { return answer->done; }, 10000)) << js.toStdString();
    return answer->value;
}

} // namespace marvane::test
