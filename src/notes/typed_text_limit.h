#pragma once

class QPlainTextEdit;

namespace marvane {

// While a note's text is typed it stays one paragraph, within max_len characters and, when the
// editor is shown, within its visible height. What does not fit of the characters just typed or
// pasted is taken back (never characters typed before), and blanks left at the end then go too.
// Every change is made through the editor's document as part of the typing's own step, so the
// editor's undo keeps working. True when something had to be taken back: the limit is reached.
bool hold_typed_text(QPlainTextEdit& editor, int max_len);

// The editor's text as it now stands is the accepted one, which the next change is compared with.
void accept_typed_text(QPlainTextEdit& editor);

} // namespace marvane
