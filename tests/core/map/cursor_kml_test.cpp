/*
 * Checks the KML text that cursor_kml makes for one longitude and latitude. The first two tests
 * flatten the XML with elements() into a list of paths and texts, so structure, order and number
 * format are compared as plain data. The last test writes the output to disk and has xmllint judge
 * it against the KML 2.2 schema; it is skipped where the schema or the tool is absent.
 */
#include "map/cursor_kml.h"
#include "support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace marvane {
namespace {

const QString kKmlNs = QStringLiteral("http://www.opengis.net/kml/2.2");

// Element paths ("kml/Document/LookAt/longitude") with their text, in document order.
std::vector<std::pair<QString, QString>> elements(const QByteArray& kml) {
    std::vector<std::pair<QString, QString>> out;
    QXmlStreamReader xml(kml);
    // A stack of the open elements: a start tag pushes its name and records the joined path, an
    // end tag pops it.
    QStringList path;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            EXPECT_EQ(xml.namespaceUri().toString(), kKmlNs) << xml.name().toString().toStdString();
            path << xml.name().toString();
            out.emplace_back(path.join(QLatin1Char('/')), QString());
        } else if (xml.isCharacters() && !xml.isWhitespace()) {
            // Text goes to the element started last, which is right as long as only leaf elements
            // hold text. It is appended because the reader may deliver one text in several pieces.
            out.back().second += xml.text().toString();
        } else if (xml.isEndElement()) {
            path.removeLast();
        }
    }
    // atEnd() is also true after a parse error, so broken XML ends the loop quietly and shows only
    // here.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return out;
}

TEST(CursorKml, HoldsTheDocumentViewAndPlacemark) {
    const QByteArray kml = cursor_kml({9.25, 45.5});
    EXPECT_TRUE(kml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << kml.left(60).toStdString();
    const std::vector<std::pair<QString, QString>> expected = {
        {"kml", ""},
        {"kml/Document", ""},
        {"kml/Document/name", "RB Cursor"},
        {"kml/Document/LookAt", ""},
        {"kml/Document/LookAt/longitude", "9.25"},
        {"kml/Document/LookAt/latitude", "45.5"},
        {"kml/Document/LookAt/heading", "0"},
        {"kml/Document/LookAt/tilt", "0"},
        {"kml/Document/LookAt/range", "2000"},
        {"kml/Document/Placemark", ""},
        {"kml/Document/Placemark/name", "Cursor"},
        {"kml/Document/Placemark/Point", ""},
        {"kml/Document/Placemark/Point/coordinates", "9.25,45.5,0"},
    };
    EXPECT_EQ(elements(kml), expected);
}

TEST(CursorKml, NumbersAreShortestPlainDecimals) {
    // In exponent form the first would read -1e-05; the sum is the double just above 0.3 and needs
    // 17 digits to read back.
    const auto e = elements(cursor_kml({-0.00001, 0.1 + 0.2}));
    // Stops before the fixed indexes below can run past the list: 4 is the longitude, 5 the
    // latitude, 12 the coordinates.
    ASSERT_EQ(e.size(), 13u);
    EXPECT_EQ(e[4].second, QStringLiteral("-0.00001"));
    EXPECT_EQ(e[5].second, QStringLiteral("0.30000000000000004"));
    EXPECT_EQ(e[12].second, QStringLiteral("-0.00001,0.30000000000000004,0"));
}

TEST(CursorKml, ValidatesAgainstTheKml22Schema) {
    MARVANE_REQUIRE_TESTDATA();
    const QString schemas = test::testdata_dir() + QStringLiteral("/schemas");
    if (!QFile::exists(schemas + QStringLiteral("/ogckml22.xsd")))
        GTEST_SKIP() << "KML schema not available";
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        GTEST_SKIP() << "xmllint not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("cursor.kml"));
    for (const LngLat& p : {LngLat{9.25, 45.5}, LngLat{-179.5, -89.99999999999999}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(cursor_kml(p));
        // Closing flushes the buffered bytes, so xmllint reads a complete file.
        file.close();
        QProcess lint;
        // Lets the bare schema name below resolve.
        lint.setWorkingDirectory(schemas);
        lint.start(xmllint, {QStringLiteral("--nonet"), QStringLiteral("--noout"), QStringLiteral("--schema"),
                             QStringLiteral("ogckml22.xsd"), path});
        ASSERT_TRUE(lint.waitForFinished(30000));
        EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
    }
}

} // namespace
} // namespace marvane
