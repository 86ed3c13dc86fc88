#pragma once

namespace marvane {

class MainWindow;

// The first steps, shown in the notes column while no track is loaded: load a GPX or open a
// roadbook. It goes with the rows at the next rebuild.
void add_start_hint(MainWindow& w);
void retranslate_start_hint(MainWindow& w);

} // namespace marvane
