/*
 * Recognises gzip data by its two leading bytes and unpacks it through zlib in chunks, up to a
 * size limit.
 */
#include "tiles/gzip.h"

#include <zlib.h>

namespace marvane {

bool is_gzip(const QByteArray& data) {
    // The casts matter where char is signed: 0x8b would otherwise compare as a negative number.
    return data.size() >= 2 && uchar(data[0]) == 0x1f && uchar(data[1]) == 0x8b;
}

std::optional<QByteArray> gunzip(const QByteArray& data, qsizetype max_bytes) {
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) // 16: a gzip header, not zlib's
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    QByteArray out;
    char chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        out.append(chunk, qsizetype(sizeof chunk - stream.avail_out));
        // Tested after each chunk, so out passes max_bytes by at most one chunk before the loop
        // ends. The error codes set here only end the loop and lead to nullopt.
        if (out.size() > max_bytes)
            status = Z_MEM_ERROR;
        else if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)
            status = Z_DATA_ERROR; // the stream ends before its end mark
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END)
        return std::nullopt;
    return out;
}

} // namespace marvane
