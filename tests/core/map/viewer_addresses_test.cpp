/*
 * Pins the exact text of the addresses that wayback_url and gmaps_url build from a host and a
 * place, and of the text copied for a place. The sample point has different longitude and
 * latitude, so a swap of the two shows up in every test that uses it.
 */
#include "build_settings.h"
#include "map/viewer_addresses.h"

#include <gtest/gtest.h>

namespace marvane {
namespace {

const LngLat kMilan{9.25, 45.5};

TEST(ViewerAddresses, WaybackCentresOnLongitudeThenLatitudeAtZoom17) {
    const QString host = QString::fromUtf8(build::kWaybackHost);
    const QUrl url = wayback_url(host, kMilan);
    ASSERT_TRUE(url.isValid()) << url.errorString().toStdString();
    // Compared fully encoded because the commas in this fragment must stay %2C, while the query of
    // gmaps_url keeps plain commas.
    EXPECT_EQ(url.toString(QUrl::FullyEncoded),
              host + QStringLiteral("/wayback/#mapCenter=9.25%2C45.5%2C17"));
    EXPECT_EQ(url.fragment(QUrl::FullyEncoded), QStringLiteral("mapCenter=9.25%2C45.5%2C17"));
    // A host that already ends in a slash gives the same address, not a doubled slash.
    EXPECT_EQ(wayback_url(host + QStringLiteral("/"), kMilan), url);
}

TEST(ViewerAddresses, GoogleMapsSearchesLatitudeFirst) {
    const QString host = QString::fromUtf8(build::kGmapsHost);
    const QUrl url = gmaps_url(host, kMilan);
    ASSERT_TRUE(url.isValid()) << url.errorString().toStdString();
    EXPECT_EQ(url.path(), QStringLiteral("/maps/search/"));
    EXPECT_EQ(url.query(QUrl::FullyEncoded), QStringLiteral("api=1&query=45.5,9.25"));
    EXPECT_EQ(url.toString(QUrl::FullyEncoded), host + QStringLiteral("/maps/search/?api=1&query=45.5,9.25"));
}

TEST(ViewerAddresses, NegativeAndTinyValuesStayPlainNumbers) {
    // -0.00001 is small enough for general number formatting to write it as -1e-05, which must not
    // reach an address.
    const LngLat p{-0.00001, -33.5};
    EXPECT_EQ(wayback_url(QStringLiteral("https://w.example"), p).fragment(QUrl::FullyEncoded),
              QStringLiteral("mapCenter=-0.00001%2C-33.5%2C17"));
    EXPECT_EQ(gmaps_url(QStringLiteral("https://g.example"), p).query(QUrl::FullyEncoded),
              QStringLiteral("api=1&query=-33.5,-0.00001"));
}

TEST(CopyText, SixDecimalsLatitudeFirst) {
    EXPECT_EQ(copy_coordinates_text(kMilan), QStringLiteral("45.500000,9.250000"));
    EXPECT_EQ(copy_coordinates_text({151.2092954, -33.8688197}), QStringLiteral("-33.868820,151.209295"));
}

} // namespace
} // namespace marvane
