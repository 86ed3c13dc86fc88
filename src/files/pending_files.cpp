// Window operations of this folder that are not built yet: each empty body is replaced by the
// real operation (in its own file) and removed from here.
#include "app/mainwindow.h"

namespace marvane {

void MainWindow::carica_gpx() {}
void MainWindow::salva_gpx() {}
bool MainWindow::salva_roadbook() {
    return false;
}
void MainWindow::apri_roadbook() {}

} // namespace marvane
