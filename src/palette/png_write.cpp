/*
 * Encodes the image as PNG in memory and only then hands the bytes to the atomic file write, so a
 * failed encoding returns its reason before the path is touched.
 */
#include "palette/png_write.h"

#include "files/atomic_write.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>

namespace marvane {

std::optional<QString> write_png(const QString& path, const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        return writer.errorString();
    return write_file_atomically(path,
                                 std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace marvane
