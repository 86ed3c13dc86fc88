#pragma once

#include "print/print_document.h"
#include "print/print_options.h"

#include <QString>

#include <functional>

namespace marvane {

class IconImageCache;

// Told after each row is painted, with the rows done and the rows in all; false stops the print.
using PrintProgress = std::function<bool(int done, int total)>;

struct PrintOutcome {
    enum class Kind { written, cancelled, failed };
    Kind kind = Kind::failed;
    QString reason; // the file system's words, or which step failed, when failed
    int pages = 0;
};

// The print's resolution: lines and text are vectors; the icons are images at this resolution.
inline constexpr int kPrintDpi = 300;

// Writes the roadbook to path as a PDF laid out by the options: the rows drawn as vectors, the text
// as text in an embedded font, each icon image stored once. The file is replaced only once it is
// complete: cancelled or failed, nothing is left at path and a file already there stays as it was.
PrintOutcome write_roadbook_print(const QString& path, const PrintDocument& doc, const PrintOptions& options,
                                  IconImageCache& cache, const PrintProgress& progress = {});

} // namespace marvane
