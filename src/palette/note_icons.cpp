#include "app/mainwindow.h"

namespace marvane {

void MainWindow::_save_icons_for_note(int note_num, const SharedList& icons, const StepName& step_label) {
    const auto it = _note_idx_by_num.find(note_num);
    if (it == _note_idx_by_num.end() || it->second < 0 || it->second >= point_count(database_traccia))
        return;
    TrackPoint& record = (*database_traccia)[static_cast<std::size_t>(it->second)];
    // The diagram edits the record's own list: keeping that very object keeps later edits shared.
    if (!icons)
        record.note().icone = std::make_shared<JsonRefList>();
    else if (icons != record.icone())
        record.note().icone = std::make_shared<JsonRefList>(*icons);
    _document_changed(step_label);
}

} // namespace marvane
