#pragma once

#include <QIODevice>
#include <QSaveFile>
#include <QString>

#include <optional>

namespace marvane {

// A file written by a writer that only knows a QIODevice (QPdfWriter, image writers), with every
// write checked: each one reaches the system at once (write_all), the first failure's reason is
// kept, and later writes are refused. commit() replaces the file at path only when every byte went
// out and the file holds them all; otherwise the file already there stays as it was.
class CheckedSaveFile final : public QIODevice {
public:
    explicit CheckedSaveFile(const QString& path);
    ~CheckedSaveFile() override;

    // Opens the temporary file beside path; returns the reason when it cannot.
    std::optional<QString> open_for_writing();
    // The reason of the first failed write, if any.
    const std::optional<QString>& failure() const { return _failure; }
    // Makes the new file the one at path; returns the reason when it cannot (empty when the system
    // gave none).
    std::optional<QString> commit();
    // Drops what was written; the file at path stays as it was.
    void cancel();

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 max_size) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    QSaveFile _file;
    qint64 _written = 0;
    std::optional<QString> _failure;
};

} // namespace marvane
