#include "palette/icon_listing.h"

#include "palette/icon_names.h"

#include <QDir>
#include <QSet>

#include <algorithm>

namespace marvane {

std::vector<IconFile> tab_icon_files(const QString& prefix, const std::vector<FolderListing>& folders) {
    std::vector<IconFile> files;
    QSet<QString> taken;
    const IconNameRule rule(prefix);
    for (const FolderListing& listing : folders) {
        const QDir dir(listing.folder);
        // Names are taken only by earlier folders: two files of one folder whose names differ only
        // in case are two icons, and both hide their name in the folders after.
        QSet<QString> here;
        for (const QString& name : listing.names) {
            const std::optional<IconName> parsed = rule.parse(name);
            if (!parsed || taken.contains(name.toLower()))
                continue;
            here.insert(name.toLower());
            files.push_back({dir.filePath(name), name, parsed->num, parsed->label});
        }
        taken.unite(here);
    }
    std::stable_sort(files.begin(), files.end(), [](const IconFile& a, const IconFile& b) {
        if (a.num != b.num)
            return a.num < b.num;
        return a.label.compare(b.label, Qt::CaseInsensitive) < 0;
    });
    return files;
}

std::vector<FolderListing> list_icon_folders(const QStringList& folders) {
    std::vector<FolderListing> listings;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        if (dir.exists())
            listings.push_back({folder, dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)});
    }
    return listings;
}

} // namespace marvane
