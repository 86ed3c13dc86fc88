/*
 * Reads a file into memory if it is a regular file within a size limit, and reports problems as a
 * value instead of throwing. On Unix the checks run on the opened descriptor, elsewhere on the
 * path and the QFile; both branches then meet in read_open_file, which checks the size again on
 * the bytes it got.
 */
#include "files/regular_file.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace marvane {
namespace {

RegularFileRead failed(RegularFileRead::Failure failure, QString reason = {}) {
    RegularFileRead out;
    out.failure = failure;
    out.system_reason = std::move(reason);
    return out;
}

RegularFileRead read_open_file(QFile& file, qint64 max_bytes) {
    RegularFileRead out;
    // One byte more than the file held when it was checked tells a file that grew since.
    out.bytes = file.read(std::min(max_bytes, file.size()) + 1);
    // A read that breaks off partway gives no partial bytes, because failed starts from a fresh
    // result.
    if (file.error() != QFileDevice::NoError)
        return failed(RegularFileRead::Failure::cannot_read, file.errorString());
    // With max_bytes 100 and a file of 100 bytes, up to 101 are requested, so getting 101 shows
    // the growth.
    if (out.bytes.size() > max_bytes) // it grew after the check
        return failed(RegularFileRead::Failure::too_large);
    return out;
}

} // namespace

RegularFileRead read_regular_file(const QString& path, qint64 max_bytes, SymbolicLinks links) {
    QFile file;
#ifdef Q_OS_UNIX
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == SymbolicLinks::refuse ? O_NOFOLLOW : 0);
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0) {
        // Saved at once, since later calls may overwrite errno.
        const int error = errno;
        // O_NOFOLLOW makes the open fail with ELOOP on a final link. When links are followed,
        // ELOOP is an ordinary open error with the system's text.
        if (error == ELOOP && links == SymbolicLinks::refuse)
            return failed(RegularFileRead::Failure::not_regular);
        return failed(RegularFileRead::Failure::cannot_open, QString::fromLocal8Bit(std::strerror(error)));
    }
    struct stat st {};
    const bool checked = ::fstat(fd, &st) == 0;
    // st is meaningful only after fstat succeeded, so that is tested first. A directory gives
    // not_regular, and a file of exactly max_bytes passes.
    const RegularFileRead::Failure failure = !checked || !S_ISREG(st.st_mode)
                                                 ? RegularFileRead::Failure::not_regular
                                             : st.st_size > max_bytes ? RegularFileRead::Failure::too_large
                                                                      : RegularFileRead::Failure::none;
    // Once this open succeeds, AutoCloseHandle leaves closing the descriptor to file; on either
    // failure it is closed here by hand.
    if (failure != RegularFileRead::Failure::none ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        // A failure of none means the checks passed and the QFile open was what failed.
        return failed(failure == RegularFileRead::Failure::none ? RegularFileRead::Failure::cannot_open
                                                                : failure);
    }
#else
    file.setFileName(path);
    if (links == SymbolicLinks::refuse && file.symLinkTarget().size() > 0)
        return failed(RegularFileRead::Failure::not_regular);
    if (!file.open(QIODevice::ReadOnly))
        return failed(RegularFileRead::Failure::cannot_open, file.errorString());
    if (file.size() > max_bytes)
        return failed(RegularFileRead::Failure::too_large);
#endif
    return read_open_file(file, max_bytes);
}

QImage read_regular_image(const QString& path) {
    const RegularFileRead read = read_regular_file(path, kMaxImageFileBytes);
    // Bytes that do not decode also end as a null image.
    return read.ok() ? QImage::fromData(read.bytes) : QImage();
}

QString regular_file_failure_key(RegularFileRead::Failure failure) {
    switch (failure) {
    case RegularFileRead::Failure::not_regular:
        return QStringLiteral("file.not_regular");
    case RegularFileRead::Failure::too_large:
        return QStringLiteral("file.too_large");
    case RegularFileRead::Failure::none:
    case RegularFileRead::Failure::cannot_open:
    case RegularFileRead::Failure::cannot_read:
        break;
    }
    return {};
}

} // namespace marvane
