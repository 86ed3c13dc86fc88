#pragma once

#include "track/track_point.h"

#include <cstdint>

namespace marvane {

// What a frozen record holds beyond its coordinates, in one word: a plain point's two road type codes,
// or a handle to an unchangeable copy of the whole record that copies of the handle share (counted;
// the last one to go deletes it).
class FrozenRest {
public:
    // A plain point whose road types are both the signed 0 of a new record.
    FrozenRest() : _word(new_point_word()) {}
    // A plain point; neither code is boxed.
    static FrozenRest plain(JsonCode road_in, JsonCode road_out) {
        return FrozenRest(plain_word(road_in, road_out));
    }
    // A shared copy of record.
    static FrozenRest shared(TrackPoint record);

    FrozenRest(const FrozenRest& other) noexcept;
    FrozenRest(FrozenRest&& other) noexcept;
    FrozenRest& operator=(const FrozenRest& other) noexcept;
    FrozenRest& operator=(FrozenRest&& other) noexcept;
    ~FrozenRest();

    // The shared record; null for a plain point.
    const TrackPoint* record() const;
    // A plain point's road type codes (the shared record holds its own).
    JsonCode road_in() const { return JsonCode::from_bits(static_cast<std::uint16_t>(_word >> 1)); }
    JsonCode road_out() const { return JsonCode::from_bits(static_cast<std::uint16_t>(_word >> 17)); }
    // How many handles share the record (0 for a plain point).
    long use_count() const;

private:
    struct Shared;
    explicit FrozenRest(std::uintptr_t word) : _word(word) {}
    static constexpr std::uintptr_t plain_word(JsonCode road_in, JsonCode road_out) {
        return 1u | std::uintptr_t{road_in.bits()} << 1 | std::uintptr_t{road_out.bits()} << 17;
    }
    static constexpr std::uintptr_t new_point_word() {
        return plain_word(JsonCode::signed_number(0), JsonCode::signed_number(0));
    }
    Shared* shared_part() const;
    void release() noexcept;

    // A plain point: 1 | road_in << 1 | road_out << 17. A shared record: the address of its Shared,
    // whose alignment leaves the lowest bit 0.
    std::uintptr_t _word;
};

} // namespace marvane
