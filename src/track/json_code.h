#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace marvane {

using Json = nlohmann::ordered_json;

// A JSON value that nearly every record holds, in two bytes: null or a small whole number, which keeps
// the kind it was stored as (a file's 3 is unsigned, a command's 3 signed: saving writes back what was
// read). Any other value has no code of its own: the record keeps it apart and its code says so.
class JsonCode {
public:
    static constexpr std::int64_t min_signed = -8192;
    static constexpr std::int64_t max_signed = 8191;
    static constexpr std::uint64_t max_unsigned = 16383;

    constexpr JsonCode() = default; // null

    // The code of value; none when it is neither null nor a whole number in range.
    static std::optional<JsonCode> of(const Json& value) {
        if (value.is_null())
            return JsonCode();
        if (value.is_number_unsigned()) {
            const auto n = value.get<std::uint64_t>();
            return n <= max_unsigned ? std::optional(JsonCode(Kind::unsigned_number, n)) : std::nullopt;
        }
        if (value.is_number_integer()) {
            const auto n = value.get<std::int64_t>();
            const bool fits = n >= min_signed && n <= max_signed;
            return fits ? std::optional(JsonCode(Kind::signed_number, static_cast<std::uint64_t>(n)))
                        : std::nullopt;
        }
        return std::nullopt;
    }
    static constexpr JsonCode signed_number(int n) {
        return JsonCode(Kind::signed_number, static_cast<std::uint64_t>(n));
    }
    // The code of a value kept apart.
    static constexpr JsonCode boxed() { return JsonCode(Kind::boxed, 0); }
    static constexpr JsonCode from_bits(std::uint16_t bits) { return JsonCode(bits); }

    constexpr bool is_null() const { return kind() == Kind::null; }
    constexpr bool is_boxed() const { return kind() == Kind::boxed; }
    // The value coded; null for a boxed one (its record holds it).
    Json value() const {
        switch (kind()) {
        case Kind::signed_number:
            return Json(static_cast<std::int64_t>(signed_payload()));
        case Kind::unsigned_number:
            return Json(static_cast<std::uint64_t>(payload()));
        default:
            return Json();
        }
    }
    constexpr std::uint16_t bits() const { return bits_; }

    // One code per value and kind: equal codes hold the same value stored the same way.
    friend constexpr bool operator==(JsonCode, JsonCode) = default;

private:
    enum class Kind : std::uint16_t { null = 0, signed_number = 1, unsigned_number = 2, boxed = 3 };
    static constexpr int payload_bits = 14;
    static constexpr std::uint16_t payload_mask = (1u << payload_bits) - 1;

    constexpr explicit JsonCode(std::uint16_t bits) : bits_(bits) {}
    constexpr JsonCode(Kind kind, std::uint64_t payload)
        : bits_(static_cast<std::uint16_t>((static_cast<unsigned>(kind) << payload_bits) |
                                           (payload & payload_mask))) {}

    constexpr Kind kind() const { return static_cast<Kind>(bits_ >> payload_bits); }
    constexpr int payload() const { return bits_ & payload_mask; }
    // The payload read as a 14-bit two's complement number.
    constexpr int signed_payload() const {
        const int n = payload();
        return n >= (1 << (payload_bits - 1)) ? n - (1 << payload_bits) : n;
    }

    std::uint16_t bits_ = 0;
};

} // namespace marvane
