#pragma once

namespace marvane {

class MainWindow;

// Stores the text of every note editor still open for editing into its record and closes it,
// before the rows go: a rebuild must not lose what the user typed.
void commit_open_note_edits(MainWindow& w);

} // namespace marvane
