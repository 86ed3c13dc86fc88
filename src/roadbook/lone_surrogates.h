#pragma once

#include <QByteArray>

namespace marvane {

// Replaces every \u escape of a lone surrogate in the strings of a JSON text (a high half not
// followed by an escaped low half, or a low half not preceded by a high one) with \ufffd, the
// replacement character; the text keeps its length. Returns how many strings were changed. Other
// faults are left for the parser to report.
int repair_lone_surrogates(QByteArray& text);

} // namespace marvane
