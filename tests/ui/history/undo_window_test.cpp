// Annulla and Ripeti in the window, driven by the keys: every family of commands undone and redone,
// the window following each step, the modified mark following the saved state.
#include "canvas/vector_canvas.h"
#include "notes/note_row.h"
#include "track/cap.h"
#include "ui/editing/editing_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

namespace marvane {
namespace {

using test::TestWindow;

// A shown, active window in Italian holding a track as a GPX load leaves it, with its rows.
struct UndoWindow : test::EditingWindow {
    UndoWindow() {
        window->set_language(QStringLiteral("it"));
        window->_sel_watch->stop();
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        settle();
    }
    void open(int n, std::initializer_list<int> waypoints) {
        load(n, waypoints);
        window->title_edit->setText(QStringLiteral("Giro"));
        window->aggiorna_km_totali();
        window->invia_traccia_a_mappa();
        window->rebuild_notes_from_db();
        window->_reset_history();
        window->setFocus(Qt::OtherFocusReason); // the keys go to the window, not to a text field
        settle();
    }
    void keys(QKeySequence seq) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keySequence(target, seq);
        settle();
    }
    void undo() { keys(QKeySequence(QStringLiteral("Ctrl+Z"))); }
    void redo(const char* key = "Ctrl+Shift+Z") { keys(QKeySequence(QString::fromLatin1(key))); }
    QString undo_text() const { return window->act_annulla->text(); }
    QString redo_text() const { return window->act_ripeti->text(); }
    int rows() const {
        int n = 0;
        for (const auto& [num, row] : window->_note_widgets_by_num)
            n += row ? 1 : 0;
        return n;
    }
    // What the window shows of the document: records, rows, counts and the track on the map.
    std::string shown() const {
        QStringList out = dump();
        out << QStringLiteral("title %1").arg(window->title_edit->text())
            << QStringLiteral("rows %1 notes %2 label %3 points %4 map %5")
                   .arg(rows())
                   .arg(window->note_totali)
                   .arg(window->lbl_note->text())
                   .arg(window->num_punti_traccia)
                   .arg(page->track.size())
            << QStringLiteral("km %1").arg(window->km_totali, 0, 'f', 6);
        return out.join(QLatin1Char('\n')).toStdString();
    }
};

QVariant lnglat(double lng, double lat) {
    return QVariant(QStringLiteral("[%1, %2]").arg(lng, 0, 'g', 17).arg(lat, 0, 'g', 17));
}

struct PointCase {
    const char* name;
    const char* key;
    std::function<void(UndoWindow&)> prepare; // what the page or the dialogs will answer
    QString label;
};

// Each point command by its key, then Ctrl+Z gives the window back as before the command, and
// Ctrl+Shift+Z (or Ctrl+Y) as after it.
TEST(UndoWindow, PointCommandsThroughTheKeys) {
    const PointCase cases[] = {
        {"W", "W", [](UndoWindow& w) { w.page->selected = 3; },
         QStringLiteral("aggiungi waypoint sul punto 3")},
        {"A", "A", [](UndoWindow& w) { w.page->selected = 4; },
         QStringLiteral("inserisci punto intermedio 5")},
        {"L", "L", [](UndoWindow& w) { w.page->cursor = lnglat(9.0, 45.0025); },
         QStringLiteral("inserisci punto su linea 3")},
        {"T", "T", [](UndoWindow& w) { w.page->selected = 2; },
         QStringLiteral("trasforma waypoint 2 in trackpoint")},
        {"Del", "Del",
         [](UndoWindow& w) {
             w.page->selected = 2;
             w.dialogs->answers = {QMessageBox::Yes};
         },
         QStringLiteral("elimina punto 2")},
        {"M", "M",
         [](UndoWindow& w) {
             w.page->selected = 4;
             w.page->move_target = lnglat(9.003, 45.004);
         },
         QStringLiteral("sposta punto 4")},
    };
    for (const auto& c : cases) {
        UndoWindow w;
        w.open(8, {0, 2, 5, 7});
        w.db()[2].note().testo = QStringLiteral("bivio");
        set_cap(w.db()[2], Cap{45.0, 0.3});
        w->rebuild_notes_from_db();
        w->_reset_history();
        const std::string before = w.shown();
        EXPECT_FALSE(w->act_annulla->isEnabled()) << c.name;
        EXPECT_EQ(w.undo_text(), QStringLiteral("Annulla")) << c.name;
        c.prepare(w);
        w.keys(QKeySequence(QString::fromLatin1(c.key)));
        ASSERT_TRUE(TestWindow::wait_until([&] { return w->act_annulla->isEnabled(); })) << c.name;
        w.settle(); // the deferred refresh of the rows
        const std::string after = w.shown();
        ASSERT_NE(after, before) << c.name;
        EXPECT_EQ(w.undo_text(), QStringLiteral("Annulla: ") + c.label) << c.name;
        EXPECT_TRUE(w->file_modificato_flag) << c.name;

        w.undo();
        EXPECT_EQ(w.shown(), before) << c.name;
        EXPECT_FALSE(w->file_modificato_flag) << c.name << ": back at the state it was opened in";
        EXPECT_FALSE(w->act_annulla->isEnabled()) << c.name;
        EXPECT_EQ(w.redo_text(), QStringLiteral("Ripeti: ") + c.label) << c.name;
        EXPECT_TRUE(w.status_says(QStringLiteral("Annullato: ") + c.label))
            << c.name << w.status().toStdString();

        w.redo(c.name[0] == 'T' ? "Ctrl+Y" : "Ctrl+Shift+Z");
        EXPECT_EQ(w.shown(), after) << c.name;
        EXPECT_TRUE(w->file_modificato_flag) << c.name;
        EXPECT_FALSE(w->act_ripeti->isEnabled()) << c.name;
    }
}

// Reduction and inversion replace the whole track: undone, the old track comes back with its notes,
// and the reduction, refused while the roadbook is modified, is offered again.
TEST(UndoWindow, ReductionAndInversion) {
    UndoWindow w;
    w.open(60, {0, 59});
    const std::string before = w.shown();
    w.keys(QKeySequence(QStringLiteral("Ctrl+R")));
    ASSERT_LT(w.db().size(), 60u);
    EXPECT_FALSE(w->act_riduci_punti_rdp->isEnabled());
    EXPECT_EQ(w.undo_text(), QStringLiteral("Annulla: riduci punti"));
    w.undo();
    EXPECT_EQ(w.shown(), before);
    EXPECT_TRUE(w->act_riduci_punti_rdp->isEnabled());

    w.keys(QKeySequence(QStringLiteral("Ctrl+I")));
    EXPECT_EQ(w.db().front().lat_trackpoint, 45.0 + 59 * 0.001);
    EXPECT_EQ(w.undo_text(), QStringLiteral("Annulla: inverti traccia"));
    EXPECT_FALSE(w->act_ripeti->isEnabled()) << "a new step drops what was undone";
    w.undo();
    EXPECT_EQ(w.shown(), before);
}

// While a note's text is being typed the keys belong to the editor and undo no step of the roadbook;
// once the text is stored they undo it, and the row shows the old text.
TEST(UndoWindow, NoteTextKeysBelongToTheEditorWhileTyped) {
    UndoWindow w;
    w.open(8, {0, 2, 5, 7});
    w->title_edit->setText(QStringLiteral("Giro Nord"));
    w->_document_changed(w->t(QStringLiteral("step.title")));
    w->_start_edit_text(2);
    QPlainTextEdit* editor = w->_note_row(2)->desc_edit();
    QTest::keyClicks(editor, QStringLiteral("guado"));
    w.undo();
    w.redo();
    EXPECT_EQ(w->_history.step_count(), 1u);
    EXPECT_EQ(w->title_edit->text(), QStringLiteral("Giro Nord")) << "the title step was not undone";
    EXPECT_FALSE(editor->isReadOnly()) << "the editor is still open";
    w->title_edit->setFocus(Qt::MouseFocusReason); // leaving stores the text
    w.settle();
    ASSERT_EQ(w.db()[2].testo(), QStringLiteral("guado"));
    EXPECT_EQ(w.undo_text(), QStringLiteral("Annulla: modifica testo nota 2"));
    w->_note_row(3)->desc_edit()->setFocus(); // a locked note text: the keys are the window's
    w.undo();                                 // rebuilds the rows under the key's own target
    EXPECT_EQ(w.db()[2].testo().value_or(QString()), QString());
    EXPECT_EQ(w->_note_row(2)->desc_edit()->toPlainText(), QString());
    EXPECT_EQ(w.undo_text(), QStringLiteral("Annulla: modifica titolo"));
    w.redo();
    EXPECT_EQ(w->_note_row(2)->desc_edit()->toPlainText(), QStringLiteral("guado"));
}

// The title is one step when its edit is finished, not one per key; in the field the keys undo the
// typing. Undone, the field shows the old title and the roadbook is as saved; closing asks nothing.
TEST(UndoWindow, TitleIsOneStepWhenItsEditIsFinished) {
    UndoWindow w;
    w.open(5, {0, 4});
    w->title_edit->setFocus(Qt::MouseFocusReason);
    w->title_edit->selectAll();
    QTest::keyClicks(w->title_edit, QStringLiteral("Rally"));
    EXPECT_FALSE(w->file_modificato_flag) << "not on every key";
    w.undo();
    EXPECT_EQ(w->title_edit->text(), QStringLiteral("Giro")) << "the field undid its typing";
    EXPECT_FALSE(w->act_annulla->isEnabled());
    QTest::keyClicks(w->title_edit, QStringLiteral(" Nord"));
    QTest::keyClick(w->title_edit, Qt::Key_Return);
    EXPECT_TRUE(w->file_modificato_flag);
    EXPECT_EQ(w->_history.step_count(), 1u);
    EXPECT_EQ(w.undo_text(), QStringLiteral("Annulla: modifica titolo"));
    w->setFocus();
    w.undo();
    EXPECT_EQ(w->title_edit->text(), QStringLiteral("Giro"));
    EXPECT_FALSE(w->file_modificato_flag);
    EXPECT_TRUE(w->close());
    EXPECT_EQ(w.dialogs->count(QStringLiteral("ask")), 0);
}

// A title changed and left without Return is a change too: closing asks.
TEST(UndoWindow, TitleChangedThenClosedAsks) {
    UndoWindow w;
    w.open(5, {0, 4});
    w->title_edit->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(w->title_edit, QStringLiteral(" 2"));
    w->setFocus(Qt::MouseFocusReason);
    w.settle();
    EXPECT_TRUE(w->file_modificato_flag);
    w.dialogs->answers = {QMessageBox::Cancel};
    EXPECT_FALSE(w->close());
    EXPECT_EQ(w.dialogs->count(QStringLiteral("ask")), 1);
}

// Another logo marks the roadbook modified and is a step; undone, the old logo is back.
TEST(UndoWindow, LogoChoice) {
    QTemporaryDir dir;
    const QString png = QDir(dir.path()).absoluteFilePath(QStringLiteral("stemma.png"));
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(png));
    UndoWindow w;
    w.open(5, {0, 4});
    const QString old_logo = w->logo_path;
    w.dialogs->files = {png};
    QTest::mouseClick(w->logo, Qt::LeftButton);
    w.settle();
    EXPECT_EQ(w->logo_path, png);
    EXPECT_TRUE(w->file_modificato_flag);
    EXPECT_EQ(w.undo_text(), QStringLiteral("Annulla: cambia logo"));
    w.undo();
    EXPECT_EQ(w->logo_path, old_logo);
    EXPECT_FALSE(w->file_modificato_flag);
    EXPECT_NE(w->logo_pix.toImage().pixel(0, 0), QColor(Qt::red).rgb());
    w.redo();
    EXPECT_EQ(w->logo_path, png);
    EXPECT_EQ(w->logo_pix.toImage().pixel(0, 0), QColor(Qt::red).rgb());
}

// A logo is a regular image file no larger than an icon may be; anything else leaves the logo.
TEST(UndoWindow, LogoChoiceReadsOnlySmallRegularFiles) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString huge = dir.filePath(QStringLiteral("huge.bmp"));
    QImage big(2400, 2400, QImage::Format_RGB888); // 17 MB as BMP
    big.fill(Qt::red);
    ASSERT_TRUE(big.save(huge, "BMP"));
    UndoWindow w;
    w.open(5, {0, 4});
    const QString old_logo = w->logo_path;
    for (const QString& chosen : {pipe, huge}) {
        w.dialogs->files = {chosen};
        QTest::mouseClick(w->logo, Qt::LeftButton);
        w.settle();
        EXPECT_EQ(w->logo_path, old_logo) << chosen.toStdString();
        EXPECT_FALSE(w->file_modificato_flag) << chosen.toStdString();
    }
}

// A diagram drag edits the junction and icon records in place and ends with one change at the
// release: undone, the records and the rebuilt diagram hold the values from before the press.
TEST(UndoWindow, BranchAndIconDragsEditedInPlace) {
    UndoWindow w;
    w.open(8, {0, 2, 5, 7});
    w.db()[2].note().bivio = Bivio::of(make_ref(Json{{"pivot", {100, 80}}, {"th", 30.0}}));
    w.db()[2].note().icone =
        std::make_shared<JsonRefList>(JsonRefList{make_ref(Json{{"file", "x.png"}, {"pos", {10, 10}}})});
    w->rebuild_notes_from_db();
    w->_reset_history();

    JsonRef branch = w->_note_row(2)->canvasB->bivio;
    ASSERT_TRUE(branch);
    for (double th : {40.0, 55.0, 70.0}) // the moves of the drag
        (*branch)["th"] = th;
    w->_document_changed(QStringLiteral("trascina bivio"));
    JsonRef icon = w->_note_row(2)->canvasB->icons->front();
    (*icon)["pos"] = {60, 30};
    w->_document_changed(QStringLiteral("sposta icona"));
    EXPECT_EQ(w->_history.step_count(), 2u);

    w->_selected_bivio = 2; // a diagram selection goes with the rows it was made on
    w->_selected_vector_num = 2;
    w.undo();
    EXPECT_FALSE(w->_selected_bivio);
    EXPECT_FALSE(w->_selected_vector_num);
    EXPECT_EQ(w.db()[2].icone()->front()->at("pos"), Json({10, 10}));
    EXPECT_EQ(w->_note_row(2)->canvasB->icons->front()->at("pos"), Json({10, 10}));
    EXPECT_EQ(w.undo_text(), QStringLiteral("Annulla: trascina bivio"));
    w.undo();
    EXPECT_EQ(w.db()[2].bivio()->single->at("th"), 30.0);
    EXPECT_EQ(w->_note_row(2)->canvasB->bivio->at("th"), 30.0);
    EXPECT_EQ(w->_note_row(2)->canvasB->bivio, w.db()[2].bivio()->single) << "the diagram holds the record";
    EXPECT_FALSE(w->file_modificato_flag);
    w.redo();
    w.redo();
    EXPECT_EQ(w.db()[2].bivio()->single->at("th"), 70.0);
    EXPECT_EQ(w.db()[2].icone()->front()->at("pos"), Json({60, 30}));
}

// Dragging a selected icon's corner handle with the mouse resizes it as one step, whatever the
// moves on the way; Ctrl+Z gives the icon back at its own size, Ctrl+Shift+Z the resized one.
TEST(UndoWindow, ResizingAnIconByItsCornerIsOneStep) {
    QTemporaryDir dir;
    QImage square(40, 40, QImage::Format_ARGB32);
    square.fill(Qt::darkGreen);
    const QString file = dir.filePath(QStringLiteral("t01_square.png"));
    ASSERT_TRUE(square.save(file, "PNG"));
    UndoWindow w;
    w.open(8, {0, 2, 5, 7});
    w.db()[2].note().icone = std::make_shared<JsonRefList>(
        JsonRefList{make_ref(Json{{"file", file.toStdString()}, {"pos", {-20.0, -20.0}}})});
    w->last_roadbook_path = dir.filePath(QStringLiteral("giro.json")); // its icons beside it are read
    w->rebuild_notes_from_db();
    w->_reset_history();
    w.settle();
    VectorCanvas* canvas = w->_note_row(2)->canvasB;
    const QPoint centre(canvas->width() / 2, canvas->height() / 2);
    const auto paint = [&canvas] { // as the screen does, so the hit rectangles describe the picture
        QImage image(canvas->size(), QImage::Format_ARGB32);
        canvas->render(&image);
    };
    paint();
    QTest::mouseClick(canvas, Qt::LeftButton, {}, centre + QPoint(-10, -10)); // selects the icon
    w.settle();
    ASSERT_EQ(canvas, w->_note_row(2)->canvasB) << "the row stays";
    paint();
    ASSERT_EQ(canvas->icon_selected_idx, 0);
    w->_reset_history(); // selecting gave the icon the position it is drawn at
    const QPoint corner = canvas->_icon_resize_rects_widget.at(0).center();

    QTest::mousePress(canvas, Qt::LeftButton, {}, corner);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(canvas, corner + QPoint(4 * step, 4 * step));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, corner + QPoint(16, 16));
    w.settle();
    const double resized = w.db()[2].icone()->front()->at("scale").get<double>();
    EXPECT_GT(resized, 1.4);
    EXPECT_EQ(w->_history.step_count(), 1u);
    EXPECT_TRUE(w->file_modificato_flag);

    w.undo();
    EXPECT_FALSE(w.db()[2].icone()->front()->contains("scale"));
    EXPECT_FALSE(w->file_modificato_flag);
    w.redo();
    EXPECT_DOUBLE_EQ(w.db()[2].icone()->front()->at("scale").get<double>(), resized);
}

// Saving marks the state saved; undoing back to it after more edits leaves nothing to ask on close.
// Opening a roadbook starts a new history: nothing to undo.
TEST(UndoWindow, SavedStateAndReopening) {
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).absoluteFilePath(QStringLiteral("giro.json"));
    UndoWindow w;
    w.open(8, {0, 2, 5, 7});
    w.page->selected = 3;
    w.keys(QKeySequence(QStringLiteral("W")));
    ASSERT_TRUE(w.wait_status(QStringLiteral("Aggiunto waypoint sul punto 3")));
    w.dialogs->files = {file};
    w.keys(QKeySequence::Save);
    ASSERT_FALSE(w->file_modificato_flag);
    w.page->selected = 4;
    w.dialogs->answers = {QMessageBox::Yes};
    w.keys(QKeySequence(QStringLiteral("Del")));
    ASSERT_TRUE(w.wait_status(QStringLiteral("Cancellato punto 4")));
    EXPECT_TRUE(w->file_modificato_flag);
    w.undo();
    EXPECT_FALSE(w->file_modificato_flag) << "back at the saved state";
    w.undo();
    EXPECT_TRUE(w->file_modificato_flag) << "before the saved state";
    w.redo();

    w.dialogs->files = {file};
    w.keys(QKeySequence::Open);
    ASSERT_EQ(w->last_roadbook_path, file);
    EXPECT_FALSE(w->act_annulla->isEnabled());
    EXPECT_FALSE(w->act_ripeti->isEnabled());
    const std::string opened = w.shown();
    w.undo();
    EXPECT_EQ(w.shown(), opened);
    EXPECT_FALSE(w->file_modificato_flag);
    const int asked = w.dialogs->count(QStringLiteral("ask"));
    EXPECT_TRUE(w->close());
    EXPECT_EQ(w.dialogs->count(QStringLiteral("ask")), asked) << "closing asked nothing";
}

// Loading a GPX file starts a new history too.
TEST(UndoWindow, LoadingAGpxClearsTheHistory) {
    QTemporaryDir dir;
    const QString gpx = QDir(dir.path()).absoluteFilePath(QStringLiteral("giro.gpx"));
    {
        QFile f(gpx);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"t\" "
                "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>"
                "<trkpt lat=\"45.0\" lon=\"9.0\"/><trkpt lat=\"45.001\" lon=\"9.001\"/>"
                "<trkpt lat=\"45.002\" lon=\"9.0\"/></trkseg></trk></gpx>");
    }
    UndoWindow w;
    w.open(8, {0, 2, 5, 7});
    w->title_edit->setText(QStringLiteral("Altro"));
    w->_document_changed(w->t(QStringLiteral("step.title")));
    ASSERT_TRUE(w->act_annulla->isEnabled());
    w.dialogs->answers = {QMessageBox::No, QMessageBox::No}; // do not save; do not thin
    w.dialogs->files = {gpx};
    w.keys(QKeySequence(QStringLiteral("Ctrl+X")));
    ASSERT_EQ(w.db().size(), 3u);
    EXPECT_FALSE(w->act_annulla->isEnabled());
    EXPECT_EQ(w.undo_text(), QStringLiteral("Annulla"));
    w.undo();
    EXPECT_EQ(w.db().size(), 3u);
    EXPECT_FALSE(w->file_modificato_flag);
}

// The commands' texts and the steps' names, with their values, follow the language shown, whatever
// the language the step was recorded in; the status line says the step in the language of the moment.
TEST(UndoWindow, TextsFollowTheLanguage) {
    UndoWindow w;
    w.open(5, {0, 4});
    w->title_edit->setText(QStringLiteral("Baja"));
    w->_document_changed(StepName(QStringLiteral("step.title")));
    w.db()[4].note().testo = QStringLiteral("fine");
    w->_document_changed(
        StepName(QStringLiteral("step.note_text"), {{QStringLiteral("n"), QStringLiteral("2")}}));
    w->set_language(QStringLiteral("en"));
    EXPECT_EQ(w.undo_text(), QStringLiteral("Undo: edit text of note 2"));
    EXPECT_EQ(w.redo_text(), QStringLiteral("Redo"));
    w->set_language(QStringLiteral("es"));
    w.undo();
    EXPECT_TRUE(w.status_says(QStringLiteral("Deshecho: edita texto de la nota 2")))
        << w.status().toStdString();
    EXPECT_EQ(w.redo_text(), QString::fromUtf8("Rehacer: edita texto de la nota 2"));
    EXPECT_EQ(w.undo_text(), QString::fromUtf8("Deshacer: edita título"));
    w->set_language(QStringLiteral("it"));
    EXPECT_EQ(w.undo_text(), QStringLiteral("Annulla: modifica titolo"));
}

} // namespace
} // namespace marvane
