#include "pack/reader_pack_icons.h"

#include "files/json_members.h"
#include "roadbook/roadbook_icons.h"

#include <QDir>
#include <QFileInfo>

#include <set>
#include <string>

namespace marvane {

namespace {

// Calls visit(icon) for every object among the placed icons of every note object.
template <typename Document, typename Visit> void for_each_placed_icon(Document& document, Visit visit) {
    if (!document.is_object())
        return;
    const auto notes = document.find("notes");
    if (notes == document.end() || !notes->is_array())
        return;
    for (auto& note : *notes) {
        if (!note.is_object())
            continue;
        const auto icons = note.find("icons");
        if (icons == note.end() || !icons->is_array())
            continue;
        for (auto& icon : *icons)
            if (icon.is_object())
                visit(icon);
    }
}

bool inside(const QString& canonical_file, const QStringList& roots) {
    for (const QString& root : roots)
        if (canonical_file.startsWith(root))
            return true;
    return false;
}

// roots: the canonical icon folders, each ending with "/". A file is indexed by its own name, but
// only when what it resolves to is a regular file inside one of them: a link leading elsewhere
// would put any file of the user's into the pack.
void index_folder(const QString& folder, const QStringList& roots, IconIndex& index) {
    const QDir dir(folder);
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (!has_icon_image_extension(file.fileName()))
            continue;
        const QString resolved = file.canonicalFilePath();
        if (!resolved.isEmpty() && inside(resolved, roots) && QFileInfo(resolved).isFile())
            index.try_emplace(file.fileName().toLower(), resolved);
    }
    // Linked folders are not entered: a link back up the tree would never end.
    for (const QFileInfo& sub :
         dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden, QDir::Name))
        index_folder(sub.absoluteFilePath(), roots, index);
}

} // namespace

bool has_icon_image_extension(const QString& name) {
    qsizetype first = 0;
    while (first < name.size() && name[first] == u'.')
        ++first;
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < first)
        return false;
    const QString ext = name.mid(dot).toLower();
    for (const char* image : {".webp", ".svg", ".png", ".jpeg", ".jpg"})
        if (ext == QLatin1String(image))
            return true;
    return false;
}

QString referenced_icon_name(const Json& icon) {
    if (!icon.is_object())
        return {};
    QString source = text_member(icon, "file");
    if (source.isEmpty())
        source = text_member(icon, "name");
    return path_file_name(source).trimmed();
}

QStringList requested_icon_names(const Json& document) {
    std::set<std::string> names; // UTF-8 bytes sort in code point order
    for_each_placed_icon(document, [&names](const Json& icon) {
        const QString name = referenced_icon_name(icon);
        if (!name.isEmpty() && has_icon_image_extension(name))
            names.insert(name.toStdString());
    });
    QStringList out;
    out.reserve(static_cast<qsizetype>(names.size()));
    for (const std::string& name : names)
        out.push_back(QString::fromStdString(name));
    return out;
}

IconIndex build_icon_index(const QStringList& folders) {
    QStringList roots;
    for (const QString& folder : folders)
        if (const QString root = QFileInfo(folder).canonicalFilePath(); !root.isEmpty())
            roots << (root.endsWith(u'/') ? root : root + u'/');
    IconIndex index;
    for (const QString& folder : folders)
        if (QFileInfo(folder).isDir())
            index_folder(folder, roots, index);
    return index;
}

int rewrite_icon_references(Json& document) {
    int rewritten = 0;
    for_each_placed_icon(document, [&rewritten](Json& icon) {
        if (text_member(icon, "file").isEmpty() && text_member(icon, "name").isEmpty())
            return;
        const QString name = referenced_icon_name(icon);
        const QString lower = name.toLower();
        if (lower != name)
            ++rewritten;
        icon["file"] = (QStringLiteral("icons/") + lower).toStdString();
    });
    return rewritten;
}

} // namespace marvane
