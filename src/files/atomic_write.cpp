#include "files/atomic_write.h"

#include <QSaveFile>

namespace marvane {

std::optional<QString> write_all(QIODevice& device, std::string_view bytes) {
    const auto size = static_cast<qint64>(bytes.size());
    qint64 written = 0;
    while (written < size) {
        const qint64 n = device.write(bytes.data() + written, size - written);
        if (n <= 0)
            return device.errorString();
        written += n;
    }
    return std::nullopt;
}

std::optional<QString> write_file_atomically(const QString& path, std::string_view bytes) {
    QSaveFile file(path);
    // Unbuffered: every write reaches the system at once, so its failure and reason come back from
    // the write itself rather than from a flush that only knows that fewer bytes went out.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    if (auto reason = write_all(file, bytes)) {
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace marvane
