/*
 * Builds reader packs from a small roadbook in a temporary folder and checks the files, the
 * archive, the names and the refusals. fill_pack_folder copies the icons and writes rb.json, then
 * archive_pack_folder zips that folder and moves the archive to the chosen name, so the archive
 * tests have to fill the folder first. The fixture gives each of its tests new folders and a new
 * document, and nothing carries over between them. Where python3 and unzip are installed they read
 * the results independently; without them those checks are skipped.
 */
#include "pack/reader_pack.h"
#include "pack/reader_pack_build.h"
#include "pack/reader_pack_icons.h"
#include "pack/reader_pack_zip.h"
#include "roadbook/json_text.h"
#include "support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace marvane {
namespace {

// Makes the parent folders first, so a path may name folders that do not exist yet. An existing
// file is overwritten, and the bytes are on disk on return because the file closes with its scope.
// A failed ASSERT leaves only this helper, not the test that called it.
void write_bytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// Each colour gives different bytes, which lets a test tell from a copy which source it was made
// from. The format is passed explicitly, so it does not depend on how the suffix is written.
void write_png(const QString& path, QColor color) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage img(24, 16, QImage::Format_ARGB32);
    img.fill(color);
    ASSERT_TRUE(img.save(path, "PNG")) << path.toStdString();
}

// Runs a real tool; nullopt when it is not installed.
std::optional<QByteArray> run_tool(const QString& program, const QStringList& args,
                                   int* exit_code = nullptr) {
    const QString exe = QStandardPaths::findExecutable(program);
    if (exe.isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(exe, args);
    EXPECT_TRUE(p.waitForFinished(60000));
    // A caller that passes exit_code judges the result itself and can print the tool's own output;
    // without it, any code but 0 fails the test.
    if (exit_code)
        *exit_code = p.exitCode();
    else
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

// Hidden files are listed too, so a temporary archive whose name starts with a dot would not be
// overlooked.
QStringList part_files(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden);
}

// A saved roadbook whose notes refer to icons in two icon folders, some missing, some elsewhere.
class ReaderPack : public ::testing::Test {
protected:
    // Has to stay the first member: the initialisers below build their paths from it, and members
    // are initialised in the order of declaration.
    QTemporaryDir tmp;
    QString user = tmp.filePath("user"), program = tmp.filePath("program/Icons");
    QString outside = tmp.filePath("elsewhere/Segreto.png");
    QString out = tmp.filePath("out");
    QString folder = out + "/Pellivo_pack";
    Json document;

    void SetUp() override {
        write_png(user + "/terreno/T07-Curva.PNG", Qt::red);
        write_png(program + "/t07-curva.png", Qt::blue); // same lower-case name, later folder
        write_png(program + "/Dosso.png", Qt::green);
        write_png(program + "/Guado-Città.PNG", Qt::cyan);
        write_png(outside, Qt::black);
        write_bytes(user + "/readme.txt", "not an icon");
        QDir().mkpath(out);
        // Each entry is one way of naming an icon. The Windows path has to be cut at its
        // backslashes on any platform, and the empty file falls back to the name.
        const Json icons = Json::array({
            {{"file", "C:\\Users\\x\\T07-Curva.PNG"}, {"name", "T07-Curva.PNG"}, {"pos", {10.5, 20.0}}},
            {{"file", ""}, {"name", "dosso.png"}},
            {{"file", outside.toStdString()}}, // a path outside the icon folders is only a name
            {{"file", "../../readme.txt"}},    // no image: rewritten, never copied
            {{"file", "icons/mancante.svg"}},
            {{"file", "Guado-Città.PNG"}},
        });
        // The values are chosen for their text form: 1e-07, 1e16, -0.0 and characters outside
        // ASCII are where JSON writers tend to differ, and rb.json is later compared with Python's
        // output byte for byte.
        document = {
            {"meta", {{"titolo", "Giro è bello"}, {"km_totali", "1.00"}, {"note_count", 2}}},
            {"notes",
             Json::array(
                 {{{"num", 1}, {"idx", 0}, {"testo", "Città ⛰"}, {"cap_hdr", 1e-07}, {"icons", icons}},
                  {{"num", 2}, {"idx", 1}, {"cap_km", 1e16}, {"icons", Json::array()}}})},
            {"track", Json::array({{{"lat", 45.0}, {"lon", 9.0}}, {{"lat", 45.5}, {"lon", -0.0}}})}};
    }
};

TEST_F(ReaderPack, FillsTheFolderWithLowerCaseCopiesAndTheRewrittenRoadbook) {
    // The first search folder does not exist. It has to be passed over without making the export
    // fail.
    const PackContents c = fill_pack_folder(document, folder, {tmp.filePath("none"), user, program});
    ASSERT_FALSE(c.failure) << c.failure->toStdString();
    // Five names for six references, since readme.txt is no image. They come sorted by character
    // code, capitals before small letters.
    EXPECT_EQ(c.requested,
              QStringList({"Guado-Città.PNG", "Segreto.png", "T07-Curva.PNG", "dosso.png", "mancante.svg"}));
    // Three copied and two missing account for all five requested names.
    EXPECT_EQ(c.copied, 3);
    EXPECT_EQ(c.missing, QStringList({"Segreto.png", "mancante.svg"}));
    EXPECT_EQ(c.rewritten, 3); // T07-Curva.PNG, Segreto.png and Guado-Città.PNG
    EXPECT_EQ(QDir(folder + "/icons").entryList(QDir::Files, QDir::Name),
              QStringList({"dosso.png", "guado-città.png", "t07-curva.png"}));
    EXPECT_EQ(test::file_bytes(folder + "/icons/guado-città.png"),
              test::file_bytes(program + "/Guado-Città.PNG"));
    // Both folders hold this name once case is ignored. The user folder comes earlier in the
    // search list, so its red image has to win over the program's blue one.
    EXPECT_EQ(test::file_bytes(folder + "/icons/t07-curva.png"),
              test::file_bytes(user + "/terreno/T07-Curva.PNG"));
    // The roadbook asks for dosso.png while the file on disk is Dosso.png, so the search has to
    // ignore case.
    EXPECT_EQ(test::file_bytes(folder + "/icons/dosso.png"), test::file_bytes(program + "/Dosso.png"));

    const QByteArray rb = test::file_bytes(folder + "/rb.json");
    // Line ends have to be the same on every platform, without the carriage returns a text-mode
    // write adds on Windows.
    EXPECT_FALSE(rb.contains('\r'));
    // The expected text comes from the same rewriting function, so this comparison proves only
    // that the folder holds its result. The literal checks below test the rewriting itself.
    Json expected = document;
    rewrite_icon_references(expected);
    EXPECT_EQ(rb.toStdString(), json_text(expected, "\n"));
    const Json parsed = Json::parse(rb.toStdString());
    const Json& icons = parsed["notes"][0]["icons"];
    EXPECT_EQ(icons[0]["file"], "icons/t07-curva.png");
    // Only the file is rewritten; the name keeps its capitals.
    EXPECT_EQ(icons[0]["name"], "T07-Curva.PNG");
    EXPECT_EQ(icons[1]["file"], "icons/dosso.png");
    EXPECT_EQ(icons[2]["file"], "icons/segreto.png");
    EXPECT_EQ(icons[3]["file"], "icons/readme.txt");

    // Python loads rb.json and writes it again with an indent of 2 and without escaping. Equal
    // bytes mean that numbers, accents and spacing all follow Python's form.
    const auto python =
        run_tool("python3", {"-c",
                             "import json,sys; d=json.load(open(sys.argv[1],encoding='utf-8')); "
                             "sys.stdout.buffer.write(json.dumps(d, indent=2, "
                             "ensure_ascii=False).encode('utf-8'))",
                             folder + "/rb.json"});
    if (!python)
        GTEST_SKIP() << "python3 not available";
    EXPECT_EQ(python->toStdString(), rb.toStdString());
}

TEST_F(ReaderPack, ArchiveIsReadByUnzipAndPythonWithEveryFolderEntry) {
    ASSERT_FALSE(fill_pack_folder(document, folder, {user, program}).failure);
    // An archive already stands under the chosen name and has to be replaced.
    write_bytes(out + "/tour.zip", "an older pack");
    const PackArchive a = archive_pack_folder(folder, out + "/tour.zip");
    ASSERT_FALSE(a.failure) << a.failure->toStdString();
    EXPECT_EQ(a.zip, out + "/tour.zip");
    // The archive is made under the folder's name and then moved, so no second copy may stay
    // behind.
    EXPECT_FALSE(QFile::exists(out + "/Pellivo_pack.zip"));
    EXPECT_TRUE(part_files(out).isEmpty());
    EXPECT_TRUE(QFileInfo(folder).isDir()); // the folder stays beside the archive

    int unzip_code = -1;
    const auto unzip = run_tool("unzip", {"-t", a.zip}, &unzip_code);
    if (!unzip)
        GTEST_SKIP() << "unzip not available";
    EXPECT_EQ(unzip_code, 0) << unzip->toStdString();
    EXPECT_TRUE(unzip->contains("No errors detected")) << unzip->toStdString();

    // Prints one sorted line per entry with its name and compression method, followed by the
    // content of rb.json, so that a single comparison covers both.
    const auto listing = run_tool(
        "python3", {"-c",
                    "import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); "
                    "names=''.join(sorted(i.filename+' '+str(i.compress_type)+'\\n' for i in z.infolist())); "
                    "sys.stdout.buffer.write(names.encode('utf-8')+z.read('Pellivo_pack/rb.json'))",
                    a.zip});
    if (!listing)
        GTEST_SKIP() << "python3 not available";
    const QByteArray rb = test::file_bytes(folder + "/rb.json");
    // Folders have entries of their own, ending in a slash and stored (0), while files are
    // deflated (8). The accented name also shows that names are read back as UTF-8.
    const QByteArray expected_names = "Pellivo_pack/ 0\n"
                                      "Pellivo_pack/icons/ 0\n"
                                      "Pellivo_pack/icons/dosso.png 8\n"
                                      "Pellivo_pack/icons/guado-città.png 8\n"
                                      "Pellivo_pack/icons/t07-curva.png 8\n"
                                      "Pellivo_pack/rb.json 8\n";
    EXPECT_EQ(listing->toStdString(), (expected_names + rb).toStdString());
}

TEST_F(ReaderPack, ArchiveMovesOntoTheChosenNameUnlessItIsThePackArchive) {
    ASSERT_FALSE(fill_pack_folder(document, folder, {user}).failure);
    struct Case {
        const char* chosen;
        const char* expected_zip;
        bool pack_archive_left;
    };
    const Case cases[] = {{"Pellivo_pack.zip", "Pellivo_pack.zip", true},
                          {"PELLIVO_PACK.zip", "Pellivo_pack.zip", true}, // the same name, read without case
                          {"giro.zip", "giro.zip", false},
                          {"sub dir/../giro2.zip", "giro2.zip", false}};
    for (const Case& c : cases) {
        // Without this, the second row could pass on the archive that the first row leaves in
        // place.
        QFile::remove(out + "/Pellivo_pack.zip");
        // The last row goes through this folder and back out. On Unix such a path resolves only if
        // the folder exists.
        QDir().mkpath(out + "/sub dir");
        const PackArchive a = archive_pack_folder(folder, out + "/" + c.chosen);
        ASSERT_FALSE(a.failure) << c.chosen;
        EXPECT_EQ(QFileInfo(a.zip).fileName(), QString::fromUtf8(c.expected_zip)) << c.chosen;
        EXPECT_TRUE(QFileInfo(a.zip).isFile()) << c.chosen;
        EXPECT_EQ(QFile::exists(out + "/Pellivo_pack.zip"), c.pack_archive_left) << c.chosen;
    }
}

TEST_F(ReaderPack, AFailedArchiveLeavesTheOldZipAsItWas) {
    ASSERT_FALSE(fill_pack_folder(document, folder, {user}).failure);
    write_bytes(out + "/tour.zip", "an older pack");
    // Something that is no file stands where the archive is made: it cannot be replaced.
    write_bytes(out + "/Pellivo_pack.zip/keep", "x");
    const PackArchive a = archive_pack_folder(folder, out + "/tour.zip");
    ASSERT_TRUE(a.failure);
    // The message has to name the archive that could not be made, not the tour.zip the user chose.
    EXPECT_TRUE(a.failure->contains("Pellivo_pack.zip")) << a.failure->toStdString();
    EXPECT_EQ(test::file_bytes(out + "/tour.zip"), QByteArray("an older pack"));
    EXPECT_TRUE(part_files(out).isEmpty());
}

TEST_F(ReaderPack, AZipThatCannotBeReadIntoTheArchiveReplacesNothing) {
    ASSERT_FALSE(fill_pack_folder(document, folder, {user}).failure);
    write_bytes(out + "/Pellivo_pack.zip", "an older pack");
    // A file that opens but fails every read.
    if (!QFile::link("/proc/self/clear_refs", folder + "/icons/broken.png"))
        GTEST_SKIP() << "no unreadable file to link to";
    // The link is added after the folder was filled, so the failure can come only from zipping.
    // Calling zip_folder directly leaves the later move out of the test.
    const auto failure = zip_folder(folder, out + "/Pellivo_pack.zip");
    if (!failure)
        GTEST_SKIP() << "this system reads /proc/self/clear_refs";
    EXPECT_EQ(test::file_bytes(out + "/Pellivo_pack.zip"), QByteArray("an older pack"));
    EXPECT_TRUE(part_files(out).isEmpty());
}

TEST_F(ReaderPack, FolderThatCannotBeMadeFails) {
    // A plain file in the place of a parent folder stops the creation for any user, whereas a
    // folder without write permission would not stop root.
    write_bytes(out + "/blocked", "a file, not a folder");
    const PackContents c = fill_pack_folder(document, out + "/blocked/Pellivo_pack", {user});
    ASSERT_TRUE(c.failure);
    EXPECT_TRUE(c.failure->contains("blocked/Pellivo_pack")) << c.failure->toStdString();
}

TEST(ReaderPackNames, TitlesAndPathsOfTheExport) {
    const QString rb = QStringLiteral("/data/giri/lago.v2.json");
    // The titolo comes first, then the title, then the file name without its last suffix. An empty
    // or non-text titolo passes on to the title, but one made only of spaces does not: it goes
    // straight to the file name.
    const std::pair<Json, const char*> titles[] = {
        {Json::object(), "lago.v2"},
        {{{"meta", {{"titolo", "  Rally Città Nord "}}}}, "Rally Città Nord"},
        {{{"meta", {{"titolo", ""}, {"title", " Tour "}}}}, "Tour"},
        {{{"meta", {{"titolo", "   "}, {"title", "Tour"}}}}, "lago.v2"},
        {{{"meta", {{"titolo", 5}, {"title", "Tour"}}}}, "Tour"},
        {{{"meta", "text"}}, "lago.v2"},
    };
    for (const auto& [doc, title] : titles)
        EXPECT_EQ(reader_pack_title(doc, rb), QString::fromUtf8(title)) << doc.dump();
    // The title is lowered and its spaces become hyphens, while the accented letter is dropped, so
    // "Città" gives "citt". A title that leaves nothing, such as "!!", becomes "roadbook".
    EXPECT_EQ(proposed_pack_zip(rb, QStringLiteral("Rally Città Nord")),
              QStringLiteral("/data/giri/rally-citt-nord_Pellivo_pack.zip"));
    EXPECT_EQ(proposed_pack_zip(rb, QStringLiteral("!!")),
              QStringLiteral("/data/giri/roadbook_Pellivo_pack.zip"));
    EXPECT_EQ(with_zip_extension(QStringLiteral("/t/tour")), QStringLiteral("/t/tour.zip"));
    EXPECT_EQ(with_zip_extension(QStringLiteral("/t/tour.ZIP")), QStringLiteral("/t/tour.ZIP"));
    // Only the last suffix counts, and its case is ignored: tour.ZIP stays as it is, while
    // tour.zip.bak still gets its .zip.
    EXPECT_EQ(with_zip_extension(QStringLiteral("/t/tour.zip.bak")), QStringLiteral("/t/tour.zip.bak.zip"));
    EXPECT_EQ(pack_folder_for(QStringLiteral("/t/tour.zip")), QStringLiteral("/t/Pellivo_pack"));
}

TEST(ReaderPackNames, SourceThatIsNoRoadbookObjectFails) {
    QTemporaryDir tmp;
    // The first text is valid JSON but an array; the other two do not parse. All have to fail with
    // a message that starts with the path, so the user sees which file is meant.
    const std::pair<const char*, const char*> cases[] = {
        {"array.json", "[1, 2]"}, {"broken.json", "{\"meta\": "}, {"empty.json", ""}};
    for (const auto& [name, text] : cases) {
        write_bytes(tmp.filePath(name), text);
        const PackSource s = read_pack_source(tmp.filePath(name));
        ASSERT_TRUE(s.failure) << name;
        EXPECT_TRUE(s.failure->startsWith(tmp.filePath(name))) << s.failure->toStdString();
    }
    EXPECT_TRUE(read_pack_source(tmp.filePath("absent.json")).failure);
    write_bytes(tmp.filePath("ok.json"), "{\"meta\": {}}");
    // An object with an empty meta is enough: missing notes and track are no failure at this step.
    EXPECT_FALSE(read_pack_source(tmp.filePath("ok.json")).failure);
}

// A saved file nested far deeper than any roadbook is refused while it is read, without a crash; a
// roadbook member nested to the limit still reads.
TEST(ReaderPackNames, DeeplyNestedSourceIsRefused) {
    QTemporaryDir tmp;
    const auto nested = [](int depth) {
        return "{\"meta\": {}, \"notes\": [{\"x\": " + std::string(depth, '[') + std::string(depth, ']') +
               ", \"num\": 1}]}";
    };
    // At this depth a reader that calls itself for each level could use up the stack, so the limit
    // has to stop it during the parse and not afterwards.
    write_bytes(tmp.filePath("deep.json"), QByteArray::fromStdString(nested(50000)));
    const PackSource deep = read_pack_source(tmp.filePath("deep.json"));
    ASSERT_TRUE(deep.failure);
    EXPECT_TRUE(deep.failure->contains(QStringLiteral("64"))) << deep.failure->toStdString();
    write_bytes(tmp.filePath("limit.json"),
                QByteArray::fromStdString(nested(61))); // 64 levels with the object, notes and note
    EXPECT_FALSE(read_pack_source(tmp.filePath("limit.json")).failure);
}

} // namespace
} // namespace marvane
