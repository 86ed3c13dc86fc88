#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace marvane {

// One icon file of a palette tab, as its tile shows it.
struct IconFile {
    QString file; // full path
    QString name; // file name
    int num = 0;
    QString label;
};

// The file names found in one icon folder.
struct FolderListing {
    QString folder;
    QStringList names;
};

// The icon files of the tab with that prefix, from folders given in search order: a name taken
// from an earlier folder hides the same name (ignoring case) in a later one; within one folder,
// names that differ only in case are different icons. Sorted by number,
// then by label ignoring case.
std::vector<IconFile> tab_icon_files(const QString& prefix, const std::vector<FolderListing>& folders);

// The files (no subfolders) of each folder that exists, in the order given.
std::vector<FolderListing> list_icon_folders(const QStringList& folders);

} // namespace marvane
