/*
 * Loads a JSON table of icon labels into nested maps and looks labels up there, falling back to
 * the icon's own label when the table has none.
 */
#include "palette/icon_labels.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace marvane {

IconLabels read_icon_labels(const QString& path) {
    QFile file(path);
    IconLabels labels;
    if (!file.open(QIODevice::ReadOnly))
        return labels;
    // Malformed JSON gives a null document, whose object is empty.
    const QJsonObject table = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = table.begin(); it != table.end(); ++it) {
        const QJsonObject by_lang = it.value().toObject();
        // A value that is not a string reads as empty and is dropped too, so the lookup falls back
        // instead of showing a blank.
        for (auto lang = by_lang.begin(); lang != by_lang.end(); ++lang)
            if (const QString text = lang.value().toString(); !text.isEmpty())
                labels[it.key()][lang.key()] = text;
    }
    return labels;
}

QString icon_label_in(const IconLabels& labels, const QString& file, const QString& own_label,
                      const QString& lang) {
    const auto icon = labels.find(QFileInfo(file).completeBaseName());
    if (icon == labels.end())
        return own_label;
    const auto text = icon->second.find(lang);
    return text == icon->second.end() ? own_label : text->second;
}

} // namespace marvane
