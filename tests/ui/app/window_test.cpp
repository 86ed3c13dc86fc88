/*
 * Checks the main window from the outside: its start state, language switching, menu rules, status
 * line, fixed header heights, help, closing and mouse presses. Each test builds its own window,
 * sets state directly or triggers an action, and then reads widgets and the record kept by the
 * substitute dialogs. Answers to those dialogs have to be queued before the action that asks for
 * them. The stored language is state shared between tests, so the fixture sets it before each one
 * and removes it afterwards.
 */
#include "support/window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::TestWindow;

// An empty language removes the key instead of storing an empty value, so a later window finds no
// saved choice at all. The sync writes the change out at once rather than leaving it to the event
// loop.
void store_language(const QString& lang) {
    QSettings s(QStringLiteral("Oskel"), QStringLiteral("Marvane"));
    if (lang.isEmpty())
        s.remove(QStringLiteral("lang"));
    else
        s.setValue(QStringLiteral("lang"), lang);
    s.sync();
}

QStringList menu_titles(MainWindow& w) {
    QStringList titles;
    for (QAction* a : w.menuBar()->actions())
        titles << a->text();
    return titles;
}

QStringList tab_titles(MainWindow& w) {
    QStringList titles;
    for (int i = 0; i < w.tabs->count(); ++i)
        titles << w.tabs->tabText(i);
    return titles;
}

// The Italian setting must be in place before a test body constructs its window, because the
// expected texts are Italian. Removing it at the end keeps a language saved by one test, such as
// the Spanish one, from reaching the next.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { store_language(QStringLiteral("it")); }
    void TearDown() override { store_language({}); }
};

TEST_F(WindowTest, MenusShortcutsAndEnabledStatesAtStart) {
    TestWindow w;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Marvane[*]"));
    EXPECT_EQ(menu_titles(*w),
              (QStringList{"File", "Mappa", "Traccia", "Edita punti", "Stampa PDF", "Lingue", "Aiuto"}));
    EXPECT_EQ(w->statusBar()->currentMessage(), QStringLiteral("Pronto"));
    struct Shortcut {
        QAction* act;
        QKeySequence keys;
    };
    const Shortcut shortcuts[] = {
        {w->act_apri_roadbook, QKeySequence::Open},
        {w->act_salva_roadbook, QKeySequence::Save},
        {w->act_esporta_digitale, QKeySequence("Ctrl+D")},
        {w->act_exit, QKeySequence::Quit},
        {w->act_toggle_etichetta, QKeySequence("Ctrl+0")},
        {w->act_map_outdoor, QKeySequence("Ctrl+1")},
        {w->act_load_gpx, QKeySequence("Ctrl+X")},
        {w->act_riduci_punti_rdp, QKeySequence("Ctrl+R")},
        {w->act_inverti_gpx, QKeySequence("Ctrl+I")},
        {w->act_salva_gpx, QKeySequence("Ctrl+G")},
        {w->act_aggiungi_waypoint, QKeySequence("W")},
        {w->act_muovi_punto, QKeySequence("M")},
        {w->act_aggiungi_intermedio, QKeySequence("A")},
        {w->act_aggiungi_su_linea, QKeySequence("L")},
        {w->act_wp_to_tp, QKeySequence("T")},
        {w->act_cancella_punto, QKeySequence("Del")},
        {w->act_crea_pdf, QKeySequence(QKeySequence::Print)},
    };
    for (const auto& s : shortcuts)
        EXPECT_EQ(s.act->shortcut(), s.keys) << s.act->text().toStdString();
    // An application-wide context lets these two shortcuts work whichever window of the program is
    // active, not just the main one.
    EXPECT_EQ(w->act_map_outdoor->shortcutContext(), Qt::ApplicationShortcut);
    EXPECT_EQ(w->act_crea_pdf->shortcutContext(), Qt::ApplicationShortcut);
    // The print action must also belong to the window itself, as a QAction's shortcut acts through
    // the widgets the action has been added to.
    EXPECT_TRUE(w->actions().contains(w->act_crea_pdf));
    EXPECT_EQ(w->shortcut_dump->key(), QKeySequence("Ctrl+5"));
    EXPECT_TRUE(w->act_toggle_etichetta->isCheckable() && w->act_toggle_etichetta->isChecked());
    EXPECT_TRUE(w->act_lang_it->isChecked());
    EXPECT_FALSE(w->act_lang_en->isChecked());
    // With no track loaded, the actions that edit points have nothing to work on and start
    // disabled.
    for (QAction* a :
         {w->act_riduci_punti_rdp, w->act_inverti_gpx, w->act_aggiungi_waypoint, w->act_muovi_punto,
          w->act_aggiungi_intermedio, w->act_aggiungi_su_linea, w->act_wp_to_tp, w->act_cancella_punto})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    // Saving and printing are enabled even with an empty track; their state does not depend on
    // points being present.
    for (QAction* a : {w->act_apri_roadbook, w->act_salva_roadbook, w->act_load_gpx, w->act_salva_gpx,
                       w->act_crea_pdf, w->act_exit, w->act_updates})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    EXPECT_EQ(w->lbl_km->text(), QStringLiteral("0.00"));
    EXPECT_EQ(w->lbl_note->text(), QStringLiteral("0"));
    EXPECT_EQ(tab_titles(*w), (QStringList{"TERRENO", "AVVISI", "INFO!", "POI", "SEGNALI"}));
    EXPECT_EQ(w->title_edit->placeholderText(), QStringLiteral("Inserire un nome per il RoadBook"));
}

// The inner scope destroys the first window before the second is built, so the second can know
// about Spanish only through the stored setting.
TEST_F(WindowTest, LanguageSwitchRenamesAndPersists) {
    {
        TestWindow w;
        w->act_lang_es->trigger();
        EXPECT_EQ(w->current_lang, QStringLiteral("es"));
        EXPECT_EQ(menu_titles(*w), (QStringList{"Archivo", "Mapa", "Ruta", "Editar puntos", "Imprimir PDF",
                                                "Idiomas", "Ayuda"}));
        EXPECT_EQ(tab_titles(*w),
                  (QStringList{"TERRENO", "AVISOS", "INFO!", "POI", QString::fromUtf8("SEÑALES")}));
        EXPECT_EQ(w->act_load_gpx->text(), QStringLiteral("Cargar GPX"));
        // The help entries name each guide in the guide's own language, so switching the interface
        // must leave them alone.
        EXPECT_EQ(w->act_help_it->text(), QStringLiteral("Apri guida (Italiano)"));
        EXPECT_EQ(w->act_help_en->text(), QStringLiteral("Open Help (English)"));
        EXPECT_EQ(w->act_updates->text(), QStringLiteral("Buscar actualizaciones"));
        EXPECT_EQ(w->title_edit->placeholderText(), QStringLiteral("Introduce un nombre para el RoadBook"));
        EXPECT_TRUE(w->act_lang_es->isChecked());
        EXPECT_FALSE(w->act_lang_it->isChecked());
        // A message already on the status line is not translated by the switch: the Italian text
        // is still there.
        EXPECT_EQ(w->statusBar()->currentMessage(), QStringLiteral("Pronto"));
        w->set_language(QStringLiteral("fr")); // not a language of the table: ignored
        EXPECT_EQ(w->current_lang, QStringLiteral("es"));
    }
    TestWindow again;
    EXPECT_EQ(again->current_lang, QStringLiteral("es"));
    EXPECT_TRUE(again->act_lang_es->isChecked());
}

TEST_F(WindowTest, StatusLineForm) {
    TestWindow w;
    w->aggiorna_status(QStringLiteral("Salvata traccia GPX"));
    // Without a file name a dash takes its place, which gives two dashes in a row before the count
    // of 0.
    EXPECT_EQ(w->statusBar()->currentMessage(), QString::fromUtf8("— — 0 punti — Salvata traccia GPX"));
    w->nome_file_gpx = QStringLiteral("giro");
    // The track is set directly, without loading a file, so the 250 shows that the count is taken
    // from the track when the status is refreshed.
    w->database_traccia = test::make_track(250);
    w->aggiorna_status(QStringLiteral("Caricata traccia GPX"));
    EXPECT_EQ(w->statusBar()->currentMessage(), QString::fromUtf8("giro — 250 punti — Caricata traccia GPX"));
}

// The track and the modified flag are assigned directly, so the menu update has to be called after
// each change. One point is enough to add a waypoint or move a point, while reversing and deleting
// stay off. With five points and the flag set, reversing and deleting are on but reduction is off.
TEST_F(WindowTest, MenuRulesFollowTheTrack) {
    TestWindow w;
    w->database_traccia = test::make_track(1);
    w->update_menu_traccia();
    EXPECT_TRUE(w->act_aggiungi_waypoint->isEnabled());
    EXPECT_TRUE(w->act_muovi_punto->isEnabled());
    EXPECT_TRUE(w->act_crea_pdf->isEnabled());
    for (QAction* a : {w->act_riduci_punti_rdp, w->act_inverti_gpx, w->act_aggiungi_intermedio,
                       w->act_aggiungi_su_linea, w->act_wp_to_tp, w->act_cancella_punto})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    w->database_traccia = test::make_track(5);
    w->file_modificato_flag = true;
    w->update_menu_traccia();
    EXPECT_FALSE(w->act_riduci_punti_rdp->isEnabled());
    EXPECT_TRUE(w->act_inverti_gpx->isEnabled());
    EXPECT_TRUE(w->act_cancella_punto->isEnabled());
}

TEST_F(WindowTest, HeaderHeightsStayFixedWhenMaximised) {
    TestWindow w;
    // Before the window is shown the header may still have height 0; its maximum height then
    // stands in for the fixed one.
    EXPECT_EQ(w->top_rb->height() == 0 ? w->top_rb->maximumHeight() : w->top_rb->height(), 234);
    w->showMaximized();
    // Showing and resizing take effect through events, so the window gets time to settle before
    // its heights are read.
    TestWindow::settle(50);
    w->resize(1900, 1400);
    TestWindow::settle(50);
    EXPECT_EQ(w->top_rb->height(), 234);
    EXPECT_EQ(w->title_frame->height(), 45);
    // The two widths add up to 822 pixels, the least the central widget may ask for.
    EXPECT_GE(w->centralWidget()->minimumSizeHint().width(), 220 + 602);
}

TEST_F(WindowTest, HelpGuidesAndUpdates) {
    TestWindow w;
    w->act_help_en->trigger();
    ASSERT_EQ(w.dialogs->opened.size(), 1u);
    EXPECT_TRUE(w.dialogs->opened[0].isLocalFile());
    EXPECT_TRUE(w.dialogs->opened[0].toLocalFile().endsWith(QStringLiteral("/Help.pdf")));
    // A guide that does not exist leads to a warning naming the file. The count of opened
    // addresses, still 1 further down, shows that nothing was opened for it.
    w->_open_pdf(QStringLiteral("Manca.pdf"));
    const auto* warning = w.dialogs->last(QStringLiteral("tell"));
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->title, QStringLiteral("File non trovato"));
    EXPECT_EQ(warning->text, QStringLiteral("Non trovo 'Manca.pdf' nella cartella del programma."));

    // One answer for each of the two update checks: the first closes the box, the second accepts
    // and adds a second opened address.
    w.dialogs->choices = {false, true};
    w->controlla_aggiornamenti();
    EXPECT_EQ(w.dialogs->opened.size(), 1u); // closed with "Chiudi": nothing opened
    w->controlla_aggiornamenti();
    ASSERT_EQ(w.dialogs->opened.size(), 2u);
    EXPECT_TRUE(w.dialogs->opened[1].path().endsWith(QStringLiteral("/marvane.html")));
    const auto* box = w.dialogs->last(QStringLiteral("choose"));
    EXPECT_EQ(box->title, QStringLiteral("Controlla aggiornamenti"));
    EXPECT_TRUE(box->text.startsWith(QStringLiteral("Versione installata: 2.2.9\n\n")));
}

// Exactly one question is expected in each case, so the exit action and the closing of the window
// must not both ask. The modified flag survives even when the window closes, because answering No
// discards nothing from memory and a cancelled save stores nothing.
TEST_F(WindowTest, ExitWithUnsavedChangesAsksOnce) {
    struct Case {
        const char* what;
        std::vector<QMessageBox::StandardButton> answers;
        bool closes;
    };
    const Case cases[] = {
        {"No closes without a second question", {QMessageBox::No}, true},
        {"Cancel keeps the window", {QMessageBox::Cancel}, false},
        {"Yes with a cancelled save keeps the window", {QMessageBox::Yes}, false},
    };
    for (const auto& c : cases) {
        TestWindow w;
        w->show();
        w->file_modificato_flag = true;
        w.dialogs->answers.assign(c.answers.begin(), c.answers.end());
        w->act_exit->trigger();
        EXPECT_EQ(w.dialogs->count(QStringLiteral("ask")), 1) << c.what;
        EXPECT_EQ(!w->isVisible(), c.closes) << c.what;
        EXPECT_TRUE(w->file_modificato_flag) << c.what;
    }
}

// The question count runs on over both attempts: 1 after the refused close, 2 after the second.
// The flag is still set after the cancelled save, which is why the second attempt asks again.
TEST_F(WindowTest, CloseButtonWithUnsavedChanges) {
    TestWindow w;
    w->show();
    w->file_modificato_flag = true;
    w.dialogs->answers = {QMessageBox::Yes}; // then the save dialog is cancelled
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w.dialogs->count(QStringLiteral("ask")), 1);
    EXPECT_EQ(w.dialogs->count(QStringLiteral("save")), 1);
    w.dialogs->answers = {QMessageBox::No};
    EXPECT_TRUE(w->close());
    EXPECT_EQ(w.dialogs->count(QStringLiteral("ask")), 2);
}

TEST_F(WindowTest, CloseWithoutChangesAsksNothing) {
    TestWindow w;
    w->show();
    EXPECT_TRUE(w->close());
    EXPECT_EQ(w.dialogs->count(QStringLiteral("ask")), 0);
}

TEST_F(WindowTest, PressesInTheRightPanelClearDiagramSelections) {
    TestWindow w;
    w->show();
    // The button is created for this test inside the button bar, which owns and deletes it. A
    // click there must keep the diagram selections, although a click on the title field clears
    // both.
    auto* tool = new QToolButton(w->buttons_bar);
    tool->show();
    TestWindow::settle(20);
    w->_selected_vector_num = 3;
    w->_selected_bivio = 2;
    QTest::mouseClick(tool, Qt::LeftButton);
    EXPECT_EQ(w->_selected_vector_num, 3);
    EXPECT_EQ(w->_selected_bivio, 2);
    QTest::mouseClick(w->title_edit, Qt::LeftButton);
    EXPECT_EQ(w->_selected_vector_num, std::nullopt);
    EXPECT_EQ(w->_selected_bivio, std::nullopt);
    w->_selected_vector_num = 4;
    QTest::mouseClick(w->web, Qt::LeftButton); // the map is outside the panel
    EXPECT_EQ(w->_selected_vector_num, 4);
}

TEST_F(WindowTest, PressOnTheLogoOpensTheChooser) {
    TestWindow w;
    w->show();
    TestWindow::settle(20);
    const QString before = w->logo_path;
    // A right-button press alone is enough; no release is sent. No file is queued for the chooser,
    // so the logo path, the picture and the modified flag must come through as they were.
    QTest::mousePress(w->logo, Qt::RightButton);
    const auto* chooser = w.dialogs->last(QStringLiteral("open"));
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->title, QStringLiteral("Scegli logo"));
    EXPECT_EQ(chooser->filter, QStringLiteral("Immagini (*.png *.jpg *.jpeg)"));
    EXPECT_EQ(w->logo_path, before);
    EXPECT_FALSE(w->logo_pix.isNull());
    EXPECT_FALSE(w->file_modificato_flag);
}

} // namespace
} // namespace marvane
