#pragma once

#include "roadbook/roadbook_reader.h"
#include "track/track_point.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <string>

namespace marvane {

// What a recovery copy holds beside the roadbook itself: enough to give the window back as it was.
struct RecoveryInfo {
    QString title;         // the title field's text as it was
    QString roadbook_path; // the roadbook file the work belongs to; empty when it was never saved
    QString gpx_name;
    bool roadbook_loaded = false;
    QDateTime saved_at; // when the copy was made
};

// The recovery copy's text: the roadbook document in the roadbook file's form with one more member,
// "recovery", holding the info. Line feeds, as every platform reads them.
std::string recovery_text(Json roadbook_document, const RecoveryInfo& info);

// A recovery copy as read back: the roadbook content as the roadbook reader gives it, and the info.
struct RecoveryRead {
    std::optional<QString> failure;
    RecoveryInfo info;
    RoadbookContent content;
};
RecoveryRead parse_recovery(const QByteArray& text, const QString& file_path, const IconLookup& lookup);
RecoveryRead read_recovery_file(const QString& path, const IconLookup& lookup);

} // namespace marvane
