/*
 * Hands recovery copies from the owner's thread to one worker thread. write() leaves a text maker
 * in a single place under _state and wakes run(), which makes the text with no lock held and
 * writes it under _disk. discard() marks the generations queued so far as dropped, and run()
 * compares against that mark before writing. Where both mutexes are held, _disk is taken first.
 */
#include "recovery/recovery_writer.h"

#include "files/atomic_write.h"
#include "files/replace_file.h"
#include "recovery/recovery_files.h"

#include <QFile>

namespace marvane {

RecoveryWriter::RecoveryWriter(std::unique_ptr<RecoverySlot> slot, QObject* parent)
    : QObject(parent), _slot(std::move(slot)) {
    // Started in the body, once the fields run() uses are initialised.
    _thread = std::thread([this] { run(); });
}

RecoveryWriter::~RecoveryWriter() {
    discard();
    {
        std::lock_guard lock(_state);
        _stop = true;
    }
    _wake.notify_one();
    _thread.join();
}

const QString& RecoveryWriter::file_path() const {
    return _slot->file_path();
}

void RecoveryWriter::write(TextMaker make_text) {
    {
        std::lock_guard lock(_state);
        _waiting = std::move(make_text);
        ++_queued;
    }
    _wake.notify_one();
}

void RecoveryWriter::write(std::string text) {
    write([text = std::move(text)] { return text; });
}

void RecoveryWriter::discard() {
    {
        std::lock_guard lock(_state);
        _waiting = nullptr;
        _discarded = _queued;
    }
    // Waits for a write under way, so the removal comes after it; a text made later finds its
    // generation already marked.
    std::lock_guard disk(_disk);
    QFile::remove(_slot->file_path());
}

std::optional<QString> RecoveryWriter::adopt(const QString& other_file) {
    discard();
    std::lock_guard disk(_disk);
    if (auto failure = _slot->claim())
        return failure;
    return replace_file(other_file, _slot->file_path());
}

void RecoveryWriter::run() {
    std::unique_lock lock(_state);
    while (true) {
        _wake.wait(lock, [this] { return _stop || static_cast<bool>(_waiting); });
        if (_stop)
            return;
        const TextMaker make_text = std::move(_waiting);
        // A moved-from std::function has an unspecified state, so it is cleared for the wait
        // condition to read as empty.
        _waiting = nullptr;
        const std::uint64_t generation = _queued;
        lock.unlock();
        const std::string text = make_text();
        std::optional<QString> failure;
        {
            std::lock_guard disk(_disk);
            bool dropped = false;
            {
                // Checked with _disk held: otherwise discard() could remove the file between check
                // and write, and the write would bring it back.
                std::lock_guard state(_state);
                dropped = generation <= _discarded;
            }
            if (dropped) {
                lock.lock();
                continue;
            }
            failure = write_now(text);
        }
        const QString reason = failure.value_or(QString());
        // Delivered on the writer's own thread; the destructor joins this thread before the object
        // goes, and Qt drops the events still posted to it then.
        QMetaObject::invokeMethod(
            this, [this, reason] { emit written(reason); }, Qt::QueuedConnection);
        lock.lock();
    }
}

std::optional<QString> RecoveryWriter::write_now(const std::string& text) {
    if (auto failure = _slot->claim())
        return failure;
    return write_file_atomically(_slot->file_path(), text);
}

} // namespace marvane
