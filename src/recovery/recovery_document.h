#pragma once

#include "files/regular_file.h"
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
    // Why the file itself was not read (see regular_file_failure_key), when that was the failure.
    RegularFileRead::Failure file_failure = RegularFileRead::Failure::none;
    RecoveryInfo info;
    RoadbookContent content;
};
RecoveryRead parse_recovery(const QByteArray& text, const QString& file_path, const IconLookup& lookup);
// Far above any real roadbook (a million points make about 70 MB): a larger copy is not read.
inline constexpr qint64 kMaxRecoveryFileBytes = qint64(256) * 1024 * 1024;
// The copy at path; only a regular file, not a symbolic link, of at most kMaxRecoveryFileBytes.
RecoveryRead read_recovery_file(const QString& path, const IconLookup& lookup);

} // namespace marvane
