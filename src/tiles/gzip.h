#pragma once

#include <QByteArray>

#include <optional>

namespace marvane {

// Whether data starts as a gzip stream does (vector tiles are usually kept so in map files).
bool is_gzip(const QByteArray& data);
// The unpacked bytes of a gzip stream; nullopt when it is damaged or would unpack past max_bytes.
std::optional<QByteArray> gunzip(const QByteArray& data, qsizetype max_bytes = 64 << 20);

} // namespace marvane
