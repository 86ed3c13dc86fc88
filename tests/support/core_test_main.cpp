/*
 * Runs the GoogleTest tests under a QGuiApplication, choosing the offscreen platform by default
 * and a temporary home before Qt starts.
 */
#include "support/test_paths.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    marvane::test::use_temporary_home();
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
