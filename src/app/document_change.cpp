#include "app/mainwindow.h"

namespace marvane {

void MainWindow::_document_changed(const QString&) {
    file_modificato_flag = true;
    _autosave_soon();
}

} // namespace marvane
