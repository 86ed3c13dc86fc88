#pragma once

#include <QString>

namespace marvane {

// A scripted run of the whole program without a person, for checking an installation: opens the
// roadbook at path in a window as the Open command does, saves it to a temporary file as the Save
// command does and reads that back. Prints what it did; 0 when the saved roadbook holds the same
// notes, 1 otherwise.
int run_self_test(const QString& program_dir, const QString& path);

} // namespace marvane
