#pragma once

#include <QByteArray>

#include <optional>

namespace marvane {

// A change is copied this long after it, at the soonest, so a burst of edits makes one copy.
inline constexpr int AUTOSAVE_SETTLE_MS = 2000;
inline constexpr int AUTOSAVE_DEFAULT_SECONDS = 60;

// Seconds between recovery copies from the value of MARVANE_AUTOSAVE_SECONDS: a whole number of 0
// or more (0: no copies), else the default.
int autosave_interval_seconds(const QByteArray& setting);
// The same for this process's environment.
int autosave_interval_seconds();

// How long after a change its copy is made: a few seconds after a quiet interval (never more than
// the interval), else what is left of the interval since the last copy.
int autosave_delay_ms(std::optional<long long> since_last_copy_ms, int interval_seconds);

} // namespace marvane
