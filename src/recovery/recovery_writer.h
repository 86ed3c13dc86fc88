#pragma once

#include <QObject>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace marvane {

class RecoverySlot;

// Makes and writes one instance's recovery copy on a thread of its own, so the window never waits
// for the text or the disk. Only the newest copy waiting counts; each is written atomically. Lives
// on the thread that made it, where `written` is delivered.
class RecoveryWriter : public QObject {
    Q_OBJECT

public:
    explicit RecoveryWriter(std::unique_ptr<RecoverySlot> slot, QObject* parent = nullptr);
    // A clean end: the copy is deleted, after a write under way has finished.
    ~RecoveryWriter() override;

    const QString& file_path() const;
    // Queues a copy, replacing any copy still waiting: make_text runs on the writer's thread, on data
    // of its own, and gives the copy's text.
    using TextMaker = std::function<std::string()>;
    void write(TextMaker make_text);
    void write(std::string text);
    // Drops the text waiting and deletes the copy; returns once no write can bring it back.
    void discard();
    // Takes over another copy (a stale one being recovered) as this instance's own; the reason when
    // it cannot be moved.
    std::optional<QString> adopt(const QString& other_file);

signals:
    // After each write: empty on success, else the reason.
    void written(const QString& failure);

private:
    void run();
    std::optional<QString> write_now(const std::string& text);

    std::unique_ptr<RecoverySlot> _slot;
    std::mutex _state; // guards the fields below
    std::condition_variable _wake;
    TextMaker _waiting;
    std::uint64_t _queued = 0;    // generation of the newest text queued
    std::uint64_t _discarded = 0; // texts up to this generation must never reach the disk
    bool _stop = false;
    std::mutex _disk; // held while the copy is written or deleted
    std::thread _thread;
};

} // namespace marvane
