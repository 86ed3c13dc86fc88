/*
 * Exports a synthetic track whose notes carry rally data, then checks the OpenRally elements found
 * in the resulting GPX bytes. The tests share one track builder; three of them read the export
 * back through the same XML reader, and the last passes the written files to a schema checker.
 * Note positions matter throughout: note k sits at track point 3k, the kinds come first in
 * rally_kinds() order and two notes without a kind follow. The fixed indexes in the expectations
 * depend on that layout.
 */
#include "canvas/icon_image_cache.h"
#include "openrally/openrally_document.h"
#include "openrally/openrally_rally.h"
#include "openrally_test_names.h"
#include "support/schema_check.h"
#include "support/test_paths.h"
#include "track/metrics.h"
#include "track/rally_distances.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::kRally;

// One note per kind (and one speed marker, one neutralization), a reset at the sixth note.
TrackDb every_kind() {
    TrackDb db;
    const auto& kinds = rally_kinds();
    // The two extra notes have no kind: the first of them carries only a speed, the last a
    // neutralization with its coordinates shown.
    const int notes = static_cast<int>(kinds.size()) + 2;
    for (int i = 0; i < notes * 3; ++i)
        db.push_back(TrackPoint::plain(i, 45.0 + i * 0.002, 9.0 + (i % 5) * 0.0004));
    for (int k = 0; k < notes; ++k) {
        // Waypoints fall on points 0, 3, 6 and so on, so two plain points separate consecutive
        // notes and give them a distance.
        TrackPoint& p = db[static_cast<std::size_t>(k * 3)];
        set_placeholder_waypoint(p);
        RallyFields f;
        if (k < static_cast<int>(kinds.size()))
            f = with_kind({}, kinds[static_cast<std::size_t>(k)]);
        // A speed is tested both together with a kind (dz) and alone, on the first note past the
        // kinds.
        if (f.kind == RallyKind::dz || k == notes - 2)
            f.speed = 50;
        if (k == notes - 1) {
            f.neutralization = 600;
            f.show_coordinates = true;
        }
        f.reset = k == 5;
        p.note().rally = f;
    }
    renumber_waypoints(db);
    return db;
}

// An absent open or clear attribute reads as an empty string, which compares equal to QString().
struct ReadElement {
    QString name, text, open, clear;
};

// The OpenRally elements of each wpt's extensions, in document order.
std::vector<std::vector<ReadElement>> wpt_elements(const QByteArray& bytes) {
    std::vector<std::vector<ReadElement>> out;
    QXmlStreamReader xml(bytes);
    // Keeps out OpenRally elements that stand outside a wpt, such as those of the metadata.
    bool in_wpt = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("wpt")) {
            in_wpt = true;
            out.emplace_back();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("wpt")) {
            in_wpt = false;
        } else if (in_wpt && xml.isStartElement() && xml.namespaceUri() == kRally) {
            // The attributes are copied first because readElementText moves the reader to the end
            // tag, where they are no longer available.
            ReadElement e{xml.name().toString(),
                          {},
                          xml.attributes().value(QLatin1String("open")).toString(),
                          xml.attributes().value(QLatin1String("clear")).toString()};
            // Nested markup is flattened into the text instead of raising an error, and its
            // elements do not get entries of their own.
            e.text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            out.back().push_back(e);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return out;
}

// Gives the first match or nullptr. The pointer goes into the vector, so it must not outlive it.
const ReadElement* find(const std::vector<ReadElement>& elements, const char* name) {
    for (const ReadElement& e : elements)
        if (e.name == QLatin1String(name))
            return &e;
    return nullptr;
}

TEST(OpenRallyRally, EveryKindIsWrittenWithItsRadiiInTheSchemasOrder) {
    const TrackDb db = every_kind();
    IconImageCache cache;
    const auto bytes = openrally_document(db, QStringLiteral("Speciale"), DrawingFormat::svg, cache);
    ASSERT_TRUE(bytes);
    const auto wpts = wpt_elements(*bytes);
    const auto& kinds = rally_kinds();
    ASSERT_EQ(wpts.size(), kinds.size() + 2);
    for (std::size_t k = 0; k < wpts.size(); ++k) {
        const auto& elements = wpts[k];
        // Ranks must rise strictly between neighbours, so a repeated element fails here as well as
        // a misplaced one.
        for (std::size_t i = 1; i < elements.size(); ++i)
            EXPECT_LT(schema_rank(elements[i - 1].name), schema_rank(elements[i].name))
                << "note " << k + 1 << ": " << elements[i].name.toStdString();
        if (k >= kinds.size())
            continue;
        const RallyKind kind = kinds[k];
        const ReadElement* e = find(elements, rally_kind_name(kind).toLatin1().constData());
        ASSERT_TRUE(e) << rally_kind_name(kind).toStdString();
        const RallyRadii usual = default_radii(kind);
        // A kind without a default radius must not get a value: the expected string is then empty,
        // as for a missing attribute.
        EXPECT_EQ(e->open, usual.open ? QString::number(*usual.open) : QString());
        EXPECT_EQ(e->clear, usual.clear ? QString::number(*usual.clear) : QString());
    }
    const auto dz = std::find(kinds.begin(), kinds.end(), RallyKind::dz) - kinds.begin();
    ASSERT_TRUE(find(wpts[static_cast<std::size_t>(dz)], "speed"));
    EXPECT_EQ(find(wpts[static_cast<std::size_t>(dz)], "speed")->text, QStringLiteral("50"));
    EXPECT_EQ(find(wpts[kinds.size()], "speed")->text, QStringLiteral("50"));
    EXPECT_TRUE(find(wpts[5], "reset"));
    EXPECT_FALSE(find(wpts[6], "reset"));
    EXPECT_EQ(find(wpts.back(), "neutralization")->text, QStringLiteral("600"));
    EXPECT_TRUE(find(wpts.back(), "show_coordinates"));
}

TEST(OpenRallyRally, DistanceIsTheOneTheRowShows) {
    const TrackDb db = every_kind();
    const auto metrics = compute_waypoint_metrics(db);
    // Expected values come from shown_progress, which takes resets into account: the sixth note
    // restarts at 0.00.
    const auto shown = shown_progress(db, metrics);
    IconImageCache cache;
    const auto wpts = wpt_elements(*openrally_document(db, {}, DrawingFormat::svg, cache));
    ASSERT_EQ(wpts.size(), shown.size());
    for (std::size_t i = 0; i < wpts.size(); ++i)
        EXPECT_EQ(find(wpts[i], "distance")->text, QString::number(shown[i], 'f', 2)) << "note " << i + 1;
    EXPECT_EQ(find(wpts[5], "distance")->text, QStringLiteral("0.00"));
    // The note before the reset must not be zero, otherwise the 0.00 above would prove nothing.
    EXPECT_NE(find(wpts[4], "distance")->text, QStringLiteral("0.00"));
}

TEST(OpenRallyRally, AKindAlsoGivenByAnIconIsWrittenOnceWithItsRadii) {
    TrackDb db = every_kind();
    const auto dz = static_cast<std::size_t>(
        std::find(rally_kinds().begin(), rally_kinds().end(), RallyKind::dz) - rally_kinds().begin());
    Json icon = Json::object();
    icon["file"] = "/icons/i03_inizio_zona_velocita.png";
    // dz is the index of the kind and so of its note; times 3 it gives the track point. That note
    // now asks for dz twice, by its kind and by this icon.
    db[dz * 3].note().icone = std::make_shared<JsonRefList>(JsonRefList{make_ref(icon)});
    IconImageCache cache;
    const auto wpts = wpt_elements(*openrally_document(db, {}, DrawingFormat::svg, cache));
    const auto& elements = wpts[dz];
    EXPECT_EQ(std::count_if(elements.begin(), elements.end(),
                            [](const ReadElement& e) { return e.name == QLatin1String("dz"); }),
              1);
    // The clear radius shows that the one dz element left is the one carrying the radii.
    EXPECT_EQ(find(elements, "dz")->clear, QStringLiteral("90"));
}

TEST(OpenRallyRally, EveryKindValidatesAgainstTheSchema) {
    MARVANE_REQUIRE_TESTDATA();
    const QString schema = test::testdata_dir() + QStringLiteral("/openrally/test_wrapper.xsd");
    if (!QFile::exists(schema))
        GTEST_SKIP() << "OpenRally schema not available";
    QTemporaryDir dir;
    IconImageCache cache;
    QStringList files;
    for (const DrawingFormat format : {DrawingFormat::svg, DrawingFormat::png}) {
        const auto bytes = openrally_document(every_kind(), QStringLiteral("Speciale"), format, cache);
        ASSERT_TRUE(bytes);
        // The size is read before the append, so the SVG export becomes kinds0.gpx and the PNG one
        // kinds1.gpx.
        files << dir.filePath(QStringLiteral("kinds%1.gpx").arg(files.size()));
        QFile f(files.back());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(*bytes);
    }
    const auto errors = test::schema_errors(schema, files);
    // No value means the check could not run; an empty string means it ran and found no errors.
    ASSERT_TRUE(errors) << "xmllint (libxml2-utils) is needed: scripts/setup installs it";
    EXPECT_EQ(*errors, QString());
}

} // namespace
} // namespace marvane
