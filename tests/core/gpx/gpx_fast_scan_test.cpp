// The quick scan must agree with QXmlStreamReader: whenever it takes a file, the full reader takes
// it too and gives the very same points; when in doubt it must leave the file to the full reader.
#include "gpx/gpx_fast_scan.h"
#include "gpx/gpx_import.h"
#include "support/test_paths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <random>

namespace marvane {
namespace {

std::optional<std::vector<GpxPoint>> scan(const QByteArray& doc) {
    return scan_common_gpx(std::string_view(doc.constData(), static_cast<size_t>(doc.size())));
}

bool same_points(const std::vector<GpxPoint>& a, const std::vector<GpxPoint>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].lat != b[i].lat || a[i].lon != b[i].lon)
            return false;
    return true;
}

// Empty when both readers agree, else what went wrong.
std::string disagreement(const QByteArray& doc) {
    const auto quick = scan(doc);
    // Without track points read_gpx hands the file to the full reader, which may take its route.
    if (!quick || quick->empty())
        return {};
    const GpxImport full = read_gpx_with_stream_reader(doc);
    if (!full.ok())
        return "quick scan took a file the full reader refuses: " + full.error->message.toStdString();
    if (!same_points(*quick, full.points))
        return "different points: " + std::to_string(quick->size()) + " vs " +
               std::to_string(full.points.size());
    return {};
}

const QByteArray kSample =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<!-- exported -->\n<?pi data?>\n"
    "<gpx version=\"1.1\" creator=\"t &amp; u\" xmlns=\"http://www.topografix.com/GPX/1/1\"\n"
    "     xmlns:x=\"urn:ext\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation='a "
    "b'>\n"
    "  <metadata><name>Giro &lt;1&gt; &#233;&#x20AC; \xC3\xA8 \xF0\x9F\x9A\xB4</name></metadata>\n"
    "  <trk><name><![CDATA[a <b> & c]]></name><trkseg>\n"
    "    <trkpt lat=\"45.1\" lon='9.1'><ele>1</ele><extensions><x:hr>120</x:hr></extensions></trkpt>\n"
    "    <trkpt lon=\"9.2\" lat=\"+45.2\"/><x:trkpt lat=\"0\" lon=\"0\"/>\n"
    "    <trkpt lat=\" -45.3 \" lon=\"-9.3e0\" x:note=\"n\" ></trkpt >\n"
    "  </trkseg></trk>\n"
    "</gpx>\n<!-- end -->\n";

TEST(GpxFastScan, TakesTheCommonFormAndAgrees) {
    const auto quick = scan(kSample);
    ASSERT_TRUE(quick.has_value());
    EXPECT_EQ(quick->size(), 3u);
    EXPECT_EQ(disagreement(kSample), "");
}

// Files it must hand over: legal ones it does not read itself and broken ones.
TEST(GpxFastScan, LeavesUnusualOrBrokenFilesToTheFullReader) {
    const char* docs[] = {
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><gpx/>",
        "<!DOCTYPE gpx><gpx/>",
        "<gpx><trkpt lat=\"&#52;5\" lon=\"1\"/></gpx>",
        "<gpx><name>&nbsp;</name></gpx>",
        "<gpx><trkpt lat=\"undefined\" lon=\"1\"/></gpx>",
        "<gpx><trkpt lat=\"1\"/></gpx>",
        "<gpx><trk>",
        "<gpx></trk>",
        "<gpx/><gpx/>",
        "<gpx/>text",
        "text<gpx/>",
        "",
        "<gpx a=\"1\" a=\"2\"/>",
        "<gpx xmlns:p=\"u\" xmlns:q=\"u\" p:a=\"1\" q:a=\"2\"/>",
        "<gpx a=\"1\"b=\"2\"/>",
        "<p:gpx/>",
        "<gpx p:a=\"1\"/>",
        "<gpx xmlns:p=\"\"/>",
        "<gpx><name>]]></name></gpx>",
        "<gpx><!-- a -- b --></gpx>",
        "<gpx><?xml x?></gpx>",
        " <?xml version=\"1.0\"?><gpx/>",
        "<?xml version=\"1.1\"?><gpx/>",
        "<?xml encoding=\"UTF-8\" version=\"1.0\"?><gpx/>",
        "<?xml version=\"1.0\" standalone=\"maybe\"?><gpx/>",
        "<gpx>\x01</gpx>",
        "<gpx>\xff</gpx>",
        "<gpx>\xC3</gpx>",
        "<gpx>\xED\xA0\x80</gpx>",
        "<gpx>\xEF\xBF\xBE</gpx>",
        "<gpx>&#0;</gpx>",
        "<gpx>&#x110000;</gpx>",
        "<gpx a=\"<\"/>",
        "<gpx><![CDATA[x</gpx>",
        "<![CDATA[x]]><gpx/>",
        "<a:b:c xmlns:a=\"u\"/>",
        "<\xC3\xA9/>",
    };
    for (const char* doc : docs) {
        EXPECT_FALSE(scan(QByteArray(doc)).has_value()) << doc;
        EXPECT_EQ(disagreement(QByteArray(doc)), "") << doc;
    }
}

// The characters are checked where they are read: each place that skips over text (text, attribute
// values, comments, processing instructions, CDATA, the declaration) refuses a byte that is not
// well-formed UTF-8 or not an XML character, and takes a well-formed one.
TEST(GpxFastScan, ChecksCharactersInEveryPartOfTheDocument) {
    const char* places[] = {
        "<gpx>%</gpx>",         "<gpx><name>a%b</name></gpx>", "<gpx creator=\"%\"/>",
        "<gpx creator='a%b'/>", "<gpx><!-- %--></gpx>",        "<!--%--><gpx/>",
        "<gpx><?pi %?></gpx>",  "<gpx><![CDATA[%]]></gpx>",    "<?xml version=\"1.0\"?><!-- % --><gpx/>",
    };
    const char* bad[] = {"\x01", "\xff", "\xC3", "\xC3(", "\xED\xA0\x80", "\xEF\xBF\xBE", "\xF4\x90\x80\x80"};
    const char* good[] = {"\xC3\xA8", "\xE2\x82\xAC", "\xF0\x9F\x9A\xB4", "\t"};
    for (const char* place : places) {
        for (const char* b : bad) {
            const QByteArray doc = QByteArray(place).replace('%', b);
            EXPECT_FALSE(scan(doc).has_value()) << doc.toHex().toStdString();
        }
        for (const char* g : good) {
            const QByteArray doc = QByteArray(place).replace('%', g);
            EXPECT_TRUE(scan(doc).has_value()) << doc.toStdString();
            EXPECT_EQ(disagreement(doc), "") << doc.toStdString();
        }
    }
}

// Random damage to good files: every version the quick scan takes must read the same in full.
void check_mutations(const QByteArray& base, unsigned seed, int rounds, int& taken, int& left) {
    static const QByteArray snippets[] = {
        "<",
        ">",
        "&",
        "&amp;",
        "&#65;",
        "&#x0;",
        "&foo;",
        "\"",
        "'",
        "=",
        "/",
        "/>",
        "</trkpt>",
        "<trkpt lat=\"1\" lon=\"2\"/>",
        "]]>",
        "<!--",
        "--",
        "-->",
        "<?",
        "?>",
        "<![CDATA[",
        " ",
        "\n",
        "\x01",
        "\xff",
        "\xC3\xA8",
        "xmlns=\"\"",
        " xmlns:x=\"urn:y\"",
        " x:a=\"1\"",
        " lat=\"3\"",
        ":",
        "trkpt",
        "<!DOCTYPE gpx>",
        "\xEF\xBB\xBF",
    };
    std::mt19937 rng(seed);
    for (int round = 0; round < rounds; ++round) {
        QByteArray doc = base;
        const int edits = 1 + static_cast<int>(rng() % 3);
        for (int e = 0; e < edits; ++e) {
            const auto at = static_cast<qsizetype>(rng() % static_cast<unsigned>(doc.size() + 1));
            switch (rng() % 3) {
            case 0:
                doc.remove(at, 1 + static_cast<qsizetype>(rng() % 4));
                break;
            case 1:
                doc.insert(at, snippets[rng() % std::size(snippets)]);
                break;
            default: // a copy of a nearby stretch, as in a badly cut and pasted file
                doc.insert(at, doc.mid(static_cast<qsizetype>(rng() % static_cast<unsigned>(doc.size() + 1)),
                                       static_cast<qsizetype>(rng() % 40)));
            }
        }
        const std::string problem = disagreement(doc);
        ASSERT_EQ(problem, "") << "seed " << seed << " round " << round << ":\n" << doc.toStdString();
        (scan(doc) ? taken : left)++;
    }
}

TEST(GpxFastScan, AgreesOnDamagedFiles) {
    int taken = 0, left = 0;
    check_mutations(kSample, 1, 20000, taken, left);
    // Both branches must have been exercised for the check to mean anything.
    EXPECT_GT(taken, 1000);
    EXPECT_GT(left, 1000);
}

TEST(GpxFastScan, AgreesOnDamagedRealFiles) {
    MARVANE_REQUIRE_TESTDATA();
    const QDir dir(test::testdata_dir() + QStringLiteral("/gpx"));
    unsigned seed = 100;
    for (const QString& name : dir.entryList({QStringLiteral("*.gpx")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(disagreement(bytes), "") << name.toStdString();
        if (bytes.size() > 40000) // the big ones cost time, not coverage
            continue;
        int taken = 0, left = 0;
        check_mutations(bytes, seed++, 300, taken, left);
    }
}

} // namespace
} // namespace marvane
