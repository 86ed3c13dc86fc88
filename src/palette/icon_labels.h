#pragma once

#include <QString>

#include <map>

namespace marvane {

// The shipped icons' labels in the other languages, read from Icons/labels.json beside them: by
// file name without its extension, a label per language code. Italian is the label in the file's
// own name, as the naming rule needs, and is not listed.
using IconLabels = std::map<QString, std::map<QString, QString>>;

// The table at path; empty when the file is missing or not a JSON object of objects.
IconLabels read_icon_labels(const QString& path);

// The label of the icon file to show in lang: the listed one, else the file's own label.
QString icon_label_in(const IconLabels& labels, const QString& file, const QString& own_label,
                      const QString& lang);

} // namespace marvane
