/*
 * Runs a main window in Italian, Spanish and English and compares the texts a user sees with
 * literal expected strings. One test switches a single window through the languages and reads the
 * captions of both header forms after each switch. The other loads a small generated track in a
 * new window per language, then reads the recorded file dialog, the recorded question and the
 * status line.
 */
#include "app/header_line.h"
#include "support/window_fixture.h"

#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::TestWindow;

// Only labels that carry the text key property are collected, so labels without it, whatever they
// show, stay out of the comparison. The captions come in child order, which the expected lists
// must match.
QStringList header_captions(const QWidget& header) {
    QStringList captions;
    for (QLabel* label : header.findChildren<QLabel*>())
        if (label->property(kTextKeyProperty).isValid())
            captions << label->text();
    return captions;
}

// Latitudes rise by 0.001 from 45, so 4 points run from 45.000 to 45.003 on one meridian. The file
// is closed when f goes out of scope, so the content is on disk before the caller loads the
// returned path.
QString write_track(const QString& path, int points) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray doc = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
                     "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>";
    for (int i = 0; i < points; ++i)
        doc += QStringLiteral("<trkpt lat=\"%1\" lon=\"9.0\"/>").arg(45.0 + i * 0.001, 0, 'f', 3).toUtf8();
    f.write(doc + "</trkseg></trk></gpx>\n");
    return path;
}

// The header's captions are renamed by the language menu, back to Italian's own words.
TEST(WindowLanguage, HeaderCaptionsFollowTheLanguage) {
    TestWindow w;
    const struct {
        const char* lang;
        QStringList captions;
    } cases[] = {{"it", {QStringLiteral("Km Totali:"), QStringLiteral("Note:")}},
                 {"es", {QStringLiteral("Km totales:"), QStringLiteral("Notas:")}},
                 {"en", {QStringLiteral("Total km:"), QStringLiteral("Notes:")}},
                 {"it", {QStringLiteral("Km Totali:"), QStringLiteral("Note:")}}};
    // Italian comes first and last on the same window, so the final round proves that the captions
    // return after another language has replaced them.
    for (const auto& c : cases) {
        w->set_language(QString::fromLatin1(c.lang));
        EXPECT_EQ(header_captions(*w->top_rb), c.captions) << c.lang;
        EXPECT_EQ(header_captions(*w->header_line), c.captions) << c.lang << ": the one-line header too";
    }
}

// Loading a track speaks the chosen language from the file dialog to the status line.
TEST(WindowLanguage, LoadingATrackSpeaksTheChosenLanguage) {
    QTemporaryDir dir;
    const struct {
        const char* lang;
        const char* open_title;
        const char* ask_title;
        const char* ask_text;
        const char* status;
    } cases[] = {
        {"it", "Seleziona un file GPX", "Riduzione punti", "Hai caricato 4 punti, vuoi provare a ridurli?",
         "giro — 4 punti — Caricata traccia GPX"},
        {"es", "Selecciona un archivo GPX", "Reducción de puntos",
         "Has cargado 4 puntos, ¿quieres intentar reducirlos?", "giro — 4 puntos — Ruta GPX cargada"},
        {"en", "Select a GPX file", "Point reduction",
         "You loaded 4 points, do you want to try to reduce them?", "giro — 4 points — GPX track loaded"},
    };
    for (const auto& c : cases) {
        TestWindow w;
        w->set_language(QString::fromLatin1(c.lang));
        w.dialogs->files = {write_track(dir.filePath(QStringLiteral("giro.gpx")), 4)};
        // Declining the reduction keeps all 4 points, the count the status line must then show.
        w.dialogs->answers = {QMessageBox::No};
        w->carica_gpx();
        const auto* open = w.dialogs->last(QStringLiteral("open"));
        const auto* ask = w.dialogs->last(QStringLiteral("ask"));
        // Both records are dereferenced below, so a dialog that never appeared has to end the test
        // here.
        ASSERT_NE(open, nullptr) << c.lang;
        ASSERT_NE(ask, nullptr) << c.lang;
        EXPECT_EQ(open->title, QString::fromUtf8(c.open_title)) << c.lang;
        EXPECT_EQ(ask->title, QString::fromUtf8(c.ask_title)) << c.lang;
        EXPECT_EQ(ask->text, QString::fromUtf8(c.ask_text)) << c.lang;
        EXPECT_EQ(w->statusBar()->currentMessage(), QString::fromUtf8(c.status)) << c.lang;
    }
}

} // namespace
} // namespace marvane
