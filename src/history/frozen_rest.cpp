/*
 * Manages the single word that is either a tagged plain value or the address of a counted record.
 * Copying a handle raises the count, destroying one lowers it, and the last one deletes the
 * record. A plain word owns nothing, so these operations pass over the counting for it.
 */
#include "history/frozen_rest.h"

#include <atomic>
#include <utility>

namespace marvane {

struct FrozenRest::Shared {
    explicit Shared(TrackPoint p) : record(std::move(p)) {}
    // Starts at 1 for the handle that shared() returns.
    std::atomic<long> count{1};
    const TrackPoint record;
};

static_assert(sizeof(std::uintptr_t) >= 5, "a plain point's word holds a tag bit and two 16-bit codes");

FrozenRest FrozenRest::shared(TrackPoint record) {
    return FrozenRest(reinterpret_cast<std::uintptr_t>(new Shared(std::move(record))));
}

FrozenRest::FrozenRest(const FrozenRest& other) noexcept : _word(other._word) {
    if (Shared* s = shared_part())
        s->count.fetch_add(1, std::memory_order_relaxed);
}

// The source is left as a plain point, so its destructor has no count to lower.
FrozenRest::FrozenRest(FrozenRest&& other) noexcept : _word(std::exchange(other._word, new_point_word())) {}

FrozenRest& FrozenRest::operator=(const FrozenRest& other) noexcept {
    // The old word leaves with the local copy, after the new one is held, so self-assignment works
    // too.
    FrozenRest copy(other);
    std::swap(_word, copy._word);
    return *this;
}

FrozenRest& FrozenRest::operator=(FrozenRest&& other) noexcept {
    FrozenRest taken(std::move(other));
    std::swap(_word, taken._word);
    return *this;
}

FrozenRest::~FrozenRest() {
    release();
}

const TrackPoint* FrozenRest::record() const {
    const Shared* s = shared_part();
    return s ? &s->record : nullptr;
}

long FrozenRest::use_count() const {
    const Shared* s = shared_part();
    return s ? s->count.load(std::memory_order_relaxed) : 0;
}

FrozenRest::Shared* FrozenRest::shared_part() const {
    static_assert(alignof(Shared) >= 2, "the lowest bit of a shared record's address tells it apart");
    return (_word & 1u) ? nullptr : reinterpret_cast<Shared*>(_word);
}

void FrozenRest::release() noexcept {
    Shared* s = shared_part();
    // fetch_sub returns the count before the subtraction, so 1 means this was the last handle.
    if (s && s->count.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete s;
}

} // namespace marvane
