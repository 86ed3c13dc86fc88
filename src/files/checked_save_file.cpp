#include "files/checked_save_file.h"

#include "files/atomic_write.h"

#include <string_view>

namespace marvane {

CheckedSaveFile::CheckedSaveFile(const QString& path) : _file(path) {}

CheckedSaveFile::~CheckedSaveFile() {
    cancel();
}

std::optional<QString> CheckedSaveFile::open_for_writing() {
    // Unbuffered: a failing write and its reason come back from the write itself, never from a
    // final flush whose short count nobody looks at.
    if (!_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return _file.errorString();
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return std::nullopt;
}

qint64 CheckedSaveFile::readData(char*, qint64) {
    return -1;
}

qint64 CheckedSaveFile::writeData(const char* data, qint64 size) {
    if (_failure)
        return -1;
    _failure = write_all(_file, std::string_view(data, static_cast<std::size_t>(size)));
    if (_failure) {
        setErrorString(*_failure);
        return -1;
    }
    _written += size;
    return size;
}

std::optional<QString> CheckedSaveFile::commit() {
    if (_failure)
        return _failure;
    if (!_file.isOpen())
        return _file.errorString();
    if (_file.size() != _written) {
        // Bytes lost without a word from the system: no reason of its own to give.
        _failure = QString();
        return _failure;
    }
    QIODevice::close();
    if (!_file.commit())
        return _file.errorString();
    return std::nullopt;
}

void CheckedSaveFile::cancel() {
    if (isOpen())
        QIODevice::close();
    if (_file.isOpen())
        _file.cancelWriting();
}

} // namespace marvane
