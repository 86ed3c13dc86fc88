#pragma once

namespace marvane {

// True while the keyboard focus is in a field that takes typed text (a note's text being edited,
// the title, a spin box): the window's own keys must leave the keys to it then.
bool text_editor_has_focus();

} // namespace marvane
