#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace marvane {

// Answers whether a file name is already taken in the folder a new name is made for.
using NameTaken = std::function<bool(const QString& file_name)>;

// The number of a pasted icon: one more than the largest number of the tab's PNG files among
// user_file_names (the user folder's files), 1 when there is none.
int next_paste_number(const QString& prefix, const QStringList& user_file_names);

// "s04_icona.png", or "s04_icona_1.png", "s04_icona_2.png", ... while the name is taken.
QString paste_file_name(const QString& prefix, int num, const NameTaken& taken);

// A label typed by the user as it goes into a file name: trimmed, lower case, every run of
// characters other than a-z, 0-9 and "_" as one "_", no "_" at either end; "icona" when nothing
// is left.
QString clean_icon_label(const QString& text);

// The new file name of a renamed PNG icon: prefix and number of the old name, "_", label (as
// clean_icon_label gives it), ".png"; "_1", "_2", ... before the extension while the name is taken. Nothing
// when the old name is not a palette PNG name (other formats keep their names).
std::optional<QString> renamed_icon_file_name(const QString& old_name, const QString& label,
                                              const NameTaken& taken);

} // namespace marvane
