/*
 * Checks how the icons a document refers to are turned into the contents of a pack. Documents
 * built in memory go through the gathering of requested image names and the in-place rewriting of
 * references to lower-case names under icons/. Files and links in temporary folders go through the
 * index, which maps a lower-case name to the path to copy from. The rewritten references and the
 * index keys agree only because both are lower-cased, while requested names keep their case.
 */
#include "pack/reader_pack_icons.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace marvane {
namespace {

// Taking a Json parameter turns each brace list of pairs into one value before it enters the
// surrounding array, so a list holding a single pair stays an icon object.
Json icon(Json members) {
    return members;
}

// A document whose notes hold the given placed icon lists.
Json document_with_icons(std::initializer_list<Json> icon_lists) {
    Json notes = Json::array();
    int idx = 0;
    // The comma keeps the increment inside the unbraced loop body and after the push, so the first
    // note gets num 1 with idx 0 and the second num 2 with idx 1.
    for (const Json& icons : icon_lists)
        notes.push_back({{"num", idx + 1}, {"idx", idx}, {"icons", icons}}), ++idx;
    return {{"meta", {{"titolo", "x"}}}, {"notes", notes}, {"track", Json::array()}};
}

// Parent folders are made first because opening a file for writing does not create them. The bytes
// only tell a reader of the test where a file belongs; the index expectations compare paths.
void touch(const QString& path, const QByteArray& bytes = "img") {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

TEST(ReaderPackIcons, ImageExtensionsFollowTheLastDotOutsideLeadingDots) {
    // Leading dots do not start an extension: ".png" and "..png" have none, while ".hidden.png"
    // has a later dot that counts. Only the last suffix decides, so "g.png.txt" is refused.
    const std::pair<const char*, bool> cases[] = {
        {"a.png", true}, {"T07-Curva.PNG", true}, {"b.JpEg", true}, {"c.jpg", true},
        {"d.svg", true}, {"e.webp", true},        {"f.gif", false}, {"g.png.txt", false},
        {"png", false},  {".png", false},         {"..png", false}, {"x.", false},
        {"", false},     {".hidden.png", true},   {"a.b.PNG", true}};
    for (const auto& [name, image] : cases)
        EXPECT_EQ(has_icon_image_extension(QString::fromUtf8(name)), image) << name;
}

TEST(ReaderPackIcons, RequestedNamesAreDistinctAsWrittenInCodePointOrder) {
    // A non-empty file wins over name, and an empty one falls back to it, trimmed. Either is cut
    // to its last component after a slash or backslash, so the first entry asks for
    // "T07-Curva.PNG". Non-image names, blank names, a numeric file and a bare string ask for
    // nothing.
    const Json doc = document_with_icons({
        Json::array({icon({{"file", "C:\\Icone\\T07-Curva.PNG"}, {"name", "ignored.png"}}),
                     icon({{"file", "icons/t07-curva.png"}}), // differs in case: counts on its own
                     icon({{"file", ""}, {"name", "  a/b/nome.svg  "}}),
                     icon({{"file", "/x/\xef\xbc\xa1.png"}}),    // U+FF21, after U+1F600 in UTF-16 order
                     icon({{"file", "\xf0\x9f\x98\x80.png"}})}), // U+1F600
        Json::array({icon({{"file", "T07-Curva.PNG"}}),          // same as the first
                     icon({{"file", "notes.txt"}}), icon({{"name", "   "}}), icon({{"file", 7}}),
                     "not an object"}),
        Json::array(),
    });
    // Order is by code point: T (0x54), n (0x6E), t (0x74), U+FF21, U+1F600. Plain QString
    // comparison works on UTF-16 units and would put the surrogate 0xD83D of the last name before
    // 0xFF21.
    const QStringList names = requested_icon_names(doc);
    const QStringList expected{QStringLiteral("T07-Curva.PNG"), QStringLiteral("nome.svg"),
                               QStringLiteral("t07-curva.png"), QString::fromUtf8("\xef\xbc\xa1.png"),
                               QString::fromUtf8("\xf0\x9f\x98\x80.png")};
    EXPECT_EQ(names, expected);
}

TEST(ReaderPackIcons, ShapesWithoutNotesOrIconsRequestNothing) {
    for (const Json& doc : {Json::array(), Json({{"notes", nullptr}}), Json({{"notes", {{"a", 1}}}}),
                            Json({{"notes", Json::array({1, "x", Json({{"icons", "no"}})})}})}) {
        EXPECT_TRUE(requested_icon_names(doc).isEmpty()) << doc.dump();
        // The rewrite edits its argument, so it runs on a copy that can then be compared with the
        // untouched original.
        Json copy = doc;
        EXPECT_EQ(rewrite_icon_references(copy), 0);
        EXPECT_EQ(copy, doc);
    }
}

TEST(ReaderPackIcons, RewriteLowerCasesEveryNamedReferenceAndKeepsTheRest) {
    Json doc = document_with_icons({Json::array({
        icon({{"file", "C:\\Icone\\T07-Curva.PNG"}, {"name", "T07-Curva.PNG"}, {"angle", 30.0}}),
        icon({{"file", "icons/ok.png"}}),
        icon({{"name", "Segnale.DOC"}}), // not an image: still pointed at icons/
        icon({{"file", ""}, {"name", ""}, {"pos", {1, 2}}}),
        "kept",
    })});
    const Json before = doc;
    // The count covers changed icons only. The first and third change; "icons/ok.png" already has
    // its final form, the icon with empty texts names nothing, and the string is no object.
    EXPECT_EQ(rewrite_icon_references(doc), 2);
    const Json& icons = doc["notes"][0]["icons"];
    EXPECT_EQ(icons[0], Json({{"file", "icons/t07-curva.png"}, {"name", "T07-Curva.PNG"}, {"angle", 30.0}}));
    EXPECT_EQ(icons[1], Json({{"file", "icons/ok.png"}}));
    // An icon that has only a name gains a file entry, and its name keeps the original case.
    EXPECT_EQ(icons[2], Json({{"name", "Segnale.DOC"}, {"file", "icons/segnale.doc"}}));
    EXPECT_EQ(icons[3], before["notes"][0]["icons"][3]);
    EXPECT_EQ(icons[4], "kept");
    EXPECT_EQ(doc["meta"], before["meta"]);
}

TEST(ReaderPackIcons, IndexKeepsTheFirstFileUnderEachLowerCaseName) {
    QTemporaryDir tmp;
    const QString user = tmp.filePath("user"), program = tmp.filePath("program");
    // This file lies two levels down in the user folder and still beats program/curva.png, because
    // the order of the folders counts before depth.
    touch(user + "/sub/deep/Curva.PNG", "user-deep");
    touch(user + "/curva.png.bak", "not an image");
    touch(user + "/sub/Dosso.png", "user-sub");
    // The extension is part of the key, so this file and sub/Dosso.png are both kept, as
    // "dosso.webp" and "dosso.png".
    touch(user + "/DOSSO.webp", "user-root");
    touch(program + "/dosso.png", "program");
    touch(program + "/curva.png", "program");
    touch(program + "/Pietre.svg", "program");
    // The folder that does not exist comes first to show that it adds no entry and does not stop
    // the later ones from being read.
    const IconIndex index = build_icon_index({tmp.filePath("missing"), user, program});
    const IconIndex expected{{"curva.png", user + "/sub/deep/Curva.PNG"},
                             {"dosso.png", user + "/sub/Dosso.png"},
                             {"dosso.webp", user + "/DOSSO.webp"},
                             {"pietre.svg", program + "/Pietre.svg"}};
    EXPECT_EQ(index, expected);

    // A file in the folder itself comes before one in a subfolder of it.
    touch(user + "/curva.PNG", "user-root");
    EXPECT_EQ(build_icon_index({user, program}).at("curva.png"), user + "/curva.PNG");
}

// Only what resolves to a regular file inside the icon folders is indexed: a link leading out of
// them would put any file of the user's into the pack, and a pipe would stall the copy.
TEST(ReaderPackIcons, IndexTakesOnlyRegularFilesInsideTheFolders) {
    QTemporaryDir tmp;
    const QString user = tmp.filePath("user"), program = tmp.filePath("program"),
                  secret = tmp.filePath("secret");
    // This file lies beside the two icon folders, not in them, so the link made to it below leads
    // outside.
    touch(secret, "private");
    touch(program + "/dosso.png", "program");
    touch(user + "/keep.png", "user");
    ASSERT_TRUE(QFile::link(secret, user + "/stolen.png"));
    // This link leaves the user folder but ends in the other icon folder, which is enough for it
    // to be indexed.
    ASSERT_TRUE(QFile::link(program + "/dosso.png", user + "/linked.png"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/etc/passwd"), user + "/passwd.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(user + "/pipe.png").constData(), 0600), 0);
    // A link is stored under its own name with the path of its target, so "dosso.png" and
    // "linked.png" both give program/dosso.png.
    const IconIndex expected{{"dosso.png", program + "/dosso.png"},
                             {"keep.png", user + "/keep.png"},
                             {"linked.png", program + "/dosso.png"}};
    EXPECT_EQ(build_icon_index({user, program}), expected);
}

} // namespace
} // namespace marvane
