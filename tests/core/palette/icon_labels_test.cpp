#include "palette/icon_labels.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace marvane {
namespace {

IconLabels labels_from(const QByteArray& text) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("labels.json"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    return read_icon_labels(path);
}

// A listed icon reads in the language asked for; Italian, an unlisted language or icon, and a
// broken table keep the file's own label.
TEST(IconLabels, ListedLabelElseTheFilesOwn) {
    const IconLabels labels = labels_from(
        R"({"t02_dune_grandi": {"es": "dunas grandes", "en": "big dunes"}, "t09_guado": {"en": ""}, "x": 3})");
    const struct {
        const char* file;
        const char* lang;
        const char* expected;
    } cases[] = {
        {"/p/Icons/t02_dune_grandi.png", "es", "dunas grandes"},
        {"/p/Icons/t02_dune_grandi.png", "en", "big dunes"},
        {"/p/Icons/t02_dune_grandi.png", "it", "dune grandi"},
        {"/p/Icons/t02_dune_grandi.png", "fr", "dune grandi"},
        {"/p/Icons/t09_guado.png", "en", "dune grandi"}, // an empty text is no label
        {"/home/u/Icons/t03_mie_dune.png", "en", "dune grandi"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(icon_label_in(labels, QString::fromLatin1(c.file), QStringLiteral("dune grandi"),
                                QString::fromLatin1(c.lang)),
                  QString::fromUtf8(c.expected))
            << c.file << " " << c.lang;
    EXPECT_TRUE(labels_from("not json").empty());
    EXPECT_TRUE(read_icon_labels(QStringLiteral("/no/such/labels.json")).empty());
}

} // namespace
} // namespace marvane
