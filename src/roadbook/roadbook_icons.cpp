#include "roadbook/roadbook_icons.h"

#include "files/json_members.h"

#include <algorithm>

namespace marvane {

namespace {

// "file", or "path" when that is absent or empty.
QString icon_source(const Json& entry) {
    const QString file = text_member(entry, "file");
    return file.isEmpty() ? text_member(entry, "path") : file;
}

Json icon_for_file(const Json& entry) {
    Json copy = entry;
    const QString name = path_file_name(icon_source(entry));
    copy["name"] = name.toStdString();
    copy["file"] = name.isEmpty() ? std::string() : (QStringLiteral("icons/") + name).toStdString();
    return copy;
}

// The name an icon is looked up by. A name holding folder parts is cut to its last one, so that a
// file cannot point the lookup outside the icon folders.
QString lookup_name(const Json& entry) {
    QString name = text_member(entry, "name");
    if (name.isEmpty())
        name = path_file_name(icon_source(entry));
    name = path_file_name(name.trimmed()).trimmed();
    return name == QLatin1String("..") || name == QLatin1String(".") ? QString() : name;
}

Json icon_from_file(const Json& entry, const IconLookup& lookup) {
    Json copy = entry;
    const QString name = lookup_name(entry);
    copy["name"] = name.toStdString();
    if (!name.isEmpty() && lookup)
        if (const auto path = lookup(name))
            copy["file"] = path->toStdString();
    return copy;
}

} // namespace

QString path_file_name(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

Json icons_for_file(const SharedList& icone) {
    Json out = Json::array();
    if (!icone)
        return out;
    for (const auto& entry : *icone)
        if (entry && entry->is_object())
            out.push_back(icon_for_file(*entry));
    return out;
}

SharedList icons_from_file(const Json& icons, const IconLookup& lookup) {
    auto out = std::make_shared<JsonRefList>();
    if (!icons.is_array())
        return out;
    out->reserve(icons.size());
    for (const auto& entry : icons)
        out->push_back(make_ref(entry.is_object() ? icon_from_file(entry, lookup) : entry));
    return out;
}

} // namespace marvane
