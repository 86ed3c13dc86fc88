#pragma once

#include "app/startup.h"

#include <QApplication>
#include <QTemporaryDir>

// The application a window benchmark runs in: offscreen unless told otherwise, with its settings
// and user icons in a temporary folder, never in the real home.
class UiBenchApp {
public:
    UiBenchApp(int& argc, char** argv) : _app(argc, argv) {}

private:
    struct Environment {
        QTemporaryDir home;
        Environment() {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
            qputenv("APPDATA", home.path().toUtf8());
            marvane::prepare_web_engine();
        }
    };
    Environment _env; // set up before the application object exists
    QApplication _app;
};
