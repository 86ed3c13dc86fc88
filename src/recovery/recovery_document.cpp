#include "recovery/recovery_document.h"

#include "roadbook/json_text.h"

#include <QFile>

namespace marvane {

namespace {

QString text_member(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get_ref<const std::string&>())
                                                 : QString();
}

std::optional<RecoveryInfo> info_from(const QByteArray& text) {
    Json doc;
    try {
        doc = Json::parse(text.cbegin(), text.cend());
    } catch (const Json::exception&) {
        return std::nullopt; // the roadbook reader has said why already
    }
    const auto it = doc.is_object() ? doc.find("recovery") : doc.end();
    if (it == doc.end() || !it->is_object())
        return std::nullopt;
    RecoveryInfo info;
    info.title = text_member(*it, "title");
    info.roadbook_path = text_member(*it, "roadbook_path");
    info.gpx_name = text_member(*it, "gpx_name");
    const auto loaded = it->find("roadbook_loaded");
    info.roadbook_loaded = loaded != it->end() && loaded->is_boolean() && loaded->get<bool>();
    info.saved_at = QDateTime::fromString(text_member(*it, "saved_at"), Qt::ISODateWithMs);
    return info;
}

} // namespace

std::string recovery_text(Json roadbook_document, const RecoveryInfo& info) {
    roadbook_document["recovery"] = {
        {"title", info.title.toStdString()},
        {"roadbook_path", info.roadbook_path.toStdString()},
        {"gpx_name", info.gpx_name.toStdString()},
        {"roadbook_loaded", info.roadbook_loaded},
        {"saved_at", info.saved_at.toUTC().toString(Qt::ISODateWithMs).toStdString()},
    };
    return json_text(roadbook_document, "\n");
}

RecoveryRead parse_recovery(const QByteArray& text, const QString& file_path, const IconLookup& lookup) {
    RecoveryRead out;
    RoadbookRead read = parse_roadbook(text, file_path, lookup);
    if (read.outcome == RoadbookRead::Outcome::failed) {
        out.failure = read.error;
        return out;
    }
    if (read.outcome == RoadbookRead::Outcome::no_track) {
        out.failure = QStringLiteral("Roadbook senza traccia.");
        return out;
    }
    const auto info = info_from(text);
    if (!info) {
        out.failure = QStringLiteral("non è una copia di recupero");
        return out;
    }
    out.info = *info;
    out.content = std::move(read.content);
    return out;
}

RecoveryRead read_recovery_file(const QString& path, const IconLookup& lookup) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        RecoveryRead out;
        out.failure = file.errorString();
        return out;
    }
    return parse_recovery(file.readAll(), path, lookup);
}

} // namespace marvane
