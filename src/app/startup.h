#pragma once

#include <QString>

namespace marvane {

// Before the application object exists: lets the web engine start. Its sandbox is turned off only
// when running as root (Chromium refuses to start there otherwise) or when MARVANE_DISABLE_SANDBOX=1.
void prepare_web_engine();

// The map page's file in the program folder, and why it cannot be used (empty when it can).
QString map_page_path(const QString& program_dir);
QString map_page_problem(const QString& program_dir);

} // namespace marvane
