/*
 * Turns a roadbook document and its recovery info into the text of a recovery copy, and reads such
 * a copy back. Reading goes from the file's bytes through the roadbook parser to the "recovery"
 * member, and the first step that fails fills in failure and ends it. Content and info are set
 * only when all steps succeed, so callers must test failure first.
 */
#include "recovery/recovery_document.h"

#include "files/json_members.h"
#include "roadbook/json_text.h"

namespace marvane {

namespace {

// Only a value that is not an object is refused; the members are read leniently, so one flawed
// member does not cost the user the whole copy.
std::optional<RecoveryInfo> info_from(const Json& recovery) {
    if (!recovery.is_object())
        return std::nullopt;
    RecoveryInfo info;
    info.title = text_member(recovery, "title");
    info.roadbook_path = text_member(recovery, "roadbook_path");
    info.gpx_name = text_member(recovery, "gpx_name");
    const auto loaded = recovery.find("roadbook_loaded");
    // The type is tested before get, which throws on anything but a boolean. A missing or odd
    // value counts as false.
    info.roadbook_loaded = loaded != recovery.end() && loaded->is_boolean() && loaded->get<bool>();
    // A text that is no date gives an invalid QDateTime, not a failure.
    info.saved_at = QDateTime::fromString(text_member(recovery, "saved_at"), Qt::ISODateWithMs);
    return info;
}

} // namespace

// Takes the document by value, so the added member goes into its own copy.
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
    // Taken by the same single reading as the roadbook: a copy is never parsed twice.
    const auto info = info_from(read.recovery);
    // A roadbook can parse well and still be no recovery copy.
    if (!info) {
        out.failure = QStringLiteral("non è una copia di recupero");
        return out;
    }
    out.info = *info;
    out.content = std::move(read.content);
    return out;
}

RecoveryRead read_recovery_file(const QString& path, const IconLookup& lookup) {
    // A copy is a regular file this program wrote: a link is not followed, and a size no roadbook
    // comes near is refused before anything is read.
    RegularFileRead file = read_regular_file(path, kMaxRecoveryFileBytes, SymbolicLinks::refuse);
    if (!file.ok()) {
        RecoveryRead out;
        out.failure = file.system_reason;
        // Lets the window pick a translated message; the system's reason serves when there is
        // none.
        out.file_failure = file.failure;
        return out;
    }
    return parse_recovery(file.bytes, path, lookup);
}

} // namespace marvane
