/*
 * Checks how a roadbook PDF gets its file name, default folder and suffix, and when a title still
 * counts as a prompt for one. Each test passes plain strings to a single function and checks what
 * comes back. The tests share no state, so they can run in any order.
 */
#include "pdf/pdf_file_name.h"

#include <gtest/gtest.h>

namespace marvane {
namespace {

// A slash or backslash in the title becomes a hyphen, so "Tappa 1/2" stays one file name and is
// not split into a folder and a file.
TEST(PdfFileName, TheTitleElseTheGpxNameElseRoadbook) {
    const struct {
        QString title, gpx, name;
    } cases[] = {
        {QStringLiteral("Giro Sardegna"), QStringLiteral("sardegna_day1"),
         QStringLiteral("Giro Sardegna.pdf")},
        {QString(), QStringLiteral("sardegna_day1"), QStringLiteral("sardegna_day1.pdf")},
        {QString(), QString(), QStringLiteral("roadbook.pdf")},
        {QStringLiteral("Tappa 1/2"), QString(), QStringLiteral("Tappa 1-2.pdf")},
        {QStringLiteral("a\\b"), QString(), QStringLiteral("a-b.pdf")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(default_pdf_name(c.title, c.gpx), c.name) << c.title.toStdString();
}

TEST(PdfFileName, TheFolderOfTheLastRoadbookElseTheWorkingFolder) {
    EXPECT_EQ(default_pdf_folder(QStringLiteral("/data/rally/giro.json"), QStringLiteral("/home/u")),
              QStringLiteral("/data/rally"));
    EXPECT_EQ(default_pdf_folder(QString(), QStringLiteral("/home/u")), QStringLiteral("/home/u"));
}

// The dot counts: giropdf still gets the suffix, and another extension such as .json is kept in
// front of it.
TEST(PdfFileName, PdfIsAppendedUnlessTheNameEndsSoInAnyCase) {
    const struct {
        QString chosen, written;
    } cases[] = {
        {QStringLiteral("/t/giro.PDF"), QStringLiteral("/t/giro.PDF")},
        {QStringLiteral("/t/giro.pdf"), QStringLiteral("/t/giro.pdf")},
        {QStringLiteral("/t/giro.Pdf"), QStringLiteral("/t/giro.Pdf")},
        {QStringLiteral("/t/giro"), QStringLiteral("/t/giro.pdf")},
        {QStringLiteral("/t/giro.json"), QStringLiteral("/t/giro.json.pdf")},
        {QStringLiteral("/t/giropdf"), QStringLiteral("/t/giropdf.pdf")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(with_pdf_suffix(c.chosen), c.written) << c.chosen.toStdString();
}

// The shorter INSERIRE UN NOME matches too, so the full sentence is not required; an empty title
// does not match.
TEST(PdfFileName, TheTitlePlaceholderTextAsksForANameInAnyCase) {
    EXPECT_TRUE(title_asks_for_a_name(QStringLiteral("Inserire un nome per il RoadBook")));
    EXPECT_TRUE(title_asks_for_a_name(QStringLiteral("INSERIRE UN NOME")));
    EXPECT_FALSE(title_asks_for_a_name(QStringLiteral("Giro Sardegna")));
    EXPECT_FALSE(title_asks_for_a_name(QString()));
}

} // namespace
} // namespace marvane
