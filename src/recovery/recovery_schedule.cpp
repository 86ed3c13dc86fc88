/*
 * Reads the autosave setting as whole seconds and works out the wait before the next recovery
 * copy, with no state kept between calls.
 */
#include "recovery/recovery_schedule.h"

#include <QtGlobal>

#include <algorithm>

namespace marvane {

int autosave_interval_seconds(const QByteArray& setting) {
    bool ok = false;
    const int seconds = setting.trimmed().toInt(&ok);
    return ok && seconds >= 0 ? seconds : AUTOSAVE_DEFAULT_SECONDS;
}

int autosave_interval_seconds() {
    return autosave_interval_seconds(qgetenv("MARVANE_AUTOSAVE_SECONDS"));
}

int autosave_delay_ms(std::optional<long long> since_last_copy_ms, int interval_seconds) {
    const long long interval_ms = static_cast<long long>(interval_seconds) * 1000;
    // Capped at the interval because std::clamp needs its low bound no higher than its high one: 1
    // s gives 1000.
    const long long settle = std::min<long long>(AUTOSAVE_SETTLE_MS, interval_ms);
    if (!since_last_copy_ms)
        return static_cast<int>(settle);
    const long long left = interval_ms - *since_last_copy_ms;
    return static_cast<int>(std::clamp(left, settle, interval_ms));
}

} // namespace marvane
