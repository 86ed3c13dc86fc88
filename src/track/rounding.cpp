#include "track/rounding.h"

#include <cmath>

namespace marvane {

double round_half_even(double v) {
    return std::nearbyint(v);
} // the default rounding mode is to-nearest-even

QString degrees_text(std::optional<double> bearing) {
    // A value too large for a whole number (a file can hold any) shows as no bearing.
    if (!bearing || !(std::abs(*bearing) < 1e15))
        return QString::fromUtf8("--º");
    return QString::number(static_cast<long long>(round_half_even(*bearing))) + QString::fromUtf8("º");
}

QString cap_header_text(double cap_hdr, std::optional<double> cap_km) {
    QString text = QStringLiteral("CAP ") + degrees_text(cap_hdr);
    if (cap_km)
        text += QStringLiteral("  km ") + QString::number(*cap_km, 'f', 2);
    return text;
}

} // namespace marvane
