/*
 * Builds the main window: menus first, then the map on the left and a panel on the right with
 * header, notes and palette. The constructor fixes the order, since later steps use what earlier
 * ones made: the size feeds the header heights, the language feeds the menus and captions, and the
 * notes are filled once their column exists. Menu entries are created without text and named by
 * retranslate_ui, and those that need a track start disabled. Palette icons are loaded tab by tab
 * as the user moves between them.
 */
#include "app/mainwindow.h"

#include "app/startup.h"
#include "app/status_keeper.h"
#include "build_settings.h"
#include "map/page_language.h"
#include "map/web_map_page.h"
#include "notes/note_row.h"
#include "notes/rows_near_view.h"
#include "palette/flow_layout.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollArea>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>

namespace marvane {
namespace {

QFont header_font(int pt) {
    QFont f(QStringLiteral("Segoe UI"), pt);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// The label has no parent yet; it gets one when the caller adds it to a layout.
QLabel* header_label(const QString& text, int pt, Qt::Alignment align) {
    auto* l = new QLabel(text);
    l->setFont(header_font(pt));
    l->setAlignment(align);
    return l;
}

// A caption of the interface table: it keeps its key, and the language menu renames it.
QLabel* caption_label(const MainWindow& w, const char* key, int pt, Qt::Alignment align) {
    QLabel* l = header_label(w.t(QString::fromLatin1(key)), pt, align);
    l->setProperty(kTextKeyProperty, QString::fromLatin1(key));
    return l;
}

// The %1 is filled with the highlight colour by _build_bottom_area.
const char* kBottomStyle = "QFrame#BottomFixed { background:#f3f3f3; border-top:1px solid #bcbcbc; }"
                           "QFrame#ButtonsBar { background:#f3f3f3; border-top:1px solid #bcbcbc; }"
                           "QTabWidget::pane { background:#f3f3f3; border-top:1px solid #bcbcbc;"
                           " border-left:none; border-right:none; border-bottom:none; top:-1px; }"
                           "QTabBar::tab { background:#e9e9e9; border:1px solid #bcbcbc; border-bottom:none;"
                           " border-top-left-radius:8px; border-top-right-radius:8px; padding:6px 12px;"
                           " margin-right:6px; }"
                           "QTabBar::tab:selected { background:%1; font-weight:600; }"
                           "QTabBar::tab:!selected:hover { background:#f2f2f2; }";

// Save As is Ctrl+Shift+S on every desktop, whatever the platform's own list holds.
QList<QKeySequence> save_as_keys() {
    // The platform's own keys stay first in the list, and the usual one is added at the end when
    // it is not there already.
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::SaveAs);
    const QKeySequence usual(QStringLiteral("Ctrl+Shift+S"));
    if (!keys.contains(usual))
        keys.append(usual);
    return keys;
}

} // namespace

// With the value "yellow" the comparison fails and the translucent colour is returned; "white"
// would give the opaque one.
QString MainWindow::tab_hilite_background() {
    const QString choice = QStringLiteral("yellow"); // TAB_HILITE
    return choice == QLatin1String("white") ? QStringLiteral("#ffffff")
                                            : QStringLiteral("rgba(255, 230, 120, 0.35)");
}

// Empty options fall back to the application's folder and to Qt's dialogs. The dialogs are moved
// out of the options here, while the rest of them is still read by the calls below.
MainWindow::MainWindow(WindowOptions options)
    : _program_dir(options.program_dir.isEmpty() ? QCoreApplication::applicationDirPath()
                                                 : options.program_dir),
      _dialogs(options.dialogs ? std::move(options.dialogs) : std::make_unique<QtDialogs>()) {
    _show_title({});
    // Comes before the central area is built, because _build_header works out its fixed heights
    // from the window's height.
    resize(1400, 900);
    default_logo_path = QDir(_program_dir).absoluteFilePath(QString::fromUtf8(build::kDefaultLogo));
    logo_path = default_logo_path;
    _init_i18n();
    retranslate_ui();
    roadbook_caricato = false;
    _build_menus();
    // The call above found no menus to name; this one gives the new, still blank entries their
    // text.
    retranslate_ui();
    show_status_line(statusBar(), t(QStringLiteral("status.ready")));
    _build_central(options);
    _start_tile_cache(options);
    add_road_data_actions();
    _connect_page_events();
    rebuild_notes_from_db();
    _init_history();
    // Looks at the selected point four times a second and marks its note. It starts after the
    // notes are built, so the first tick finds them in place.
    _sel_watch = new QTimer(this);
    _sel_watch->setInterval(250);
    connect(_sel_watch, &QTimer::timeout, this, &MainWindow::highlight_note_by_selected_point);
    _sel_watch->start();
    _init_autosave();
}

MainWindow::~MainWindow() {
    // The filter was installed on the whole application, so it is taken off before the widgets go
    // and events during the teardown no longer pass through this window.
    qApp->removeEventFilter(this);
    // The title field reports a finished edit when it loses the focus while the widgets go; by
    // then this is no window any more.
    if (title_edit)
        title_edit->disconnect(this);
    // Rows go before the page so that no row callback reaches a half-destroyed window.
    _note_widgets_by_num.clear();
}

// Entries that depend on a track are disabled here, as nothing is loaded yet; update_menu_traccia
// sets them again from the track's state. The texts stay empty until retranslate_ui runs.
void MainWindow::_build_menus() {
    // Stores the new action in the member passed by reference, so the handlers and later code can
    // reach it. An empty key sequence leaves the action without a shortcut. Because this window is
    // the connection's context, the handler is dropped when the window goes.
    auto add = [this](QMenu* menu, QAction*& act, const QKeySequence& keys, auto handler) {
        act = menu->addAction(QString());
        if (!keys.isEmpty())
            act->setShortcut(keys);
        connect(act, &QAction::triggered, this, handler);
        return act;
    };
    QMenuBar* bar = menuBar();
    menu_file = bar->addMenu(QString());
    // Opening and importing, saving, printing and exporting, leaving: each group apart.
    add(menu_file, act_apri_roadbook, QKeySequence::Open, [this] { apri_roadbook(); });
    add(menu_file, act_importa_openrally, QKeySequence(), [this] { importa_openrally(); });
    add(menu_file, act_importa_altri, QKeySequence(), [this] { importa_roadbook_altri(); });
    menu_file->addSeparator();
    add(menu_file, act_salva_roadbook, QKeySequence::Save, [this] { salva_roadbook(); });
    add(menu_file, act_salva_con_nome, {}, [this] { salva_roadbook_con_nome(); });
    // Set separately because this entry can have several shortcuts, while add takes one.
    act_salva_con_nome->setShortcuts(save_as_keys());
    menu_file->addSeparator();
    add(menu_file, act_stampa_roadbook, QKeySequence(QStringLiteral("Ctrl+Shift+P")),
        [this] { stampa_roadbook(); });
    act_stampa_roadbook->setEnabled(false);
    add(menu_file, act_esporta_digitale, QKeySequence(QStringLiteral("Ctrl+D")),
        [this] { esporta_digitale(); });
    add(menu_file, act_esporta_openrally, QKeySequence(QStringLiteral("Ctrl+Shift+G")),
        [this] { esporta_openrally(); });
    act_esporta_openrally->setEnabled(false);
    menu_file->addSeparator();
    add(menu_file, act_exit, QKeySequence::Quit, [this] { close_program(); });

    menu_map = bar->addMenu(QString());
    // Starts checked. setChecked does not emit triggered, so the handler runs for a user's choice
    // and not while the menu is built.
    act_toggle_etichetta = menu_map->addAction(QString());
    act_toggle_etichetta->setShortcut(QKeySequence(QStringLiteral("Ctrl+0")));
    act_toggle_etichetta->setCheckable(true);
    act_toggle_etichetta->setChecked(true);
    connect(act_toggle_etichetta, &QAction::triggered, this, &MainWindow::toggle_etichetta);
    menu_map->addSeparator();
    add(menu_map, act_map_outdoor, QKeySequence(QStringLiteral("Ctrl+1")), [this] { mappa_outdoor(); });
    // The shortcut also works while another window of the program is active.
    act_map_outdoor->setShortcutContext(Qt::ApplicationShortcut);

    menu_track = bar->addMenu(QString());
    add(menu_track, act_load_gpx, QKeySequence(QStringLiteral("Ctrl+X")), [this] { carica_gpx(); });
    add(menu_track, act_riduci_punti_rdp, QKeySequence(QStringLiteral("Ctrl+R")),
        [this] { riduci_punti_rdp(soglia_rdp_default); });
    add(menu_track, act_inverti_gpx, QKeySequence(QStringLiteral("Ctrl+I")), [this] { inverti_gpx(); });
    add(menu_track, act_salva_gpx, QKeySequence(QStringLiteral("Ctrl+G")), [this] { salva_gpx(); });
    add(menu_track, act_proponi_note, QKeySequence(), [this] { proponi_note(); });
    act_proponi_note->setEnabled(false);
    add(menu_track, act_verifica_roadbook, QKeySequence(QStringLiteral("Ctrl+Shift+V")),
        [this] { verifica_roadbook(); });
    act_verifica_roadbook->setEnabled(false);
    act_riduci_punti_rdp->setEnabled(false);
    act_inverti_gpx->setEnabled(false);
    _explain_refused_commands();
    // This shortcut has no menu entry; it prints the track's records to standard output.
    shortcut_dump = new QShortcut(QKeySequence(QStringLiteral("Ctrl+5")), this);
    connect(shortcut_dump, &QShortcut::activated, this, &MainWindow::mostra_database_traccia);

    menu_edit_points = bar->addMenu(QString());
    _add_undo_actions();
    // The editing commands use single keys. A focused QLineEdit claims plain letters before Qt
    // matches shortcuts, so typing a W in the title writes the letter and adds no waypoint.
    add(menu_edit_points, act_aggiungi_waypoint, QKeySequence(QStringLiteral("W")),
        [this] { aggiungi_waypoint(); });
    add(menu_edit_points, act_muovi_punto, QKeySequence(QStringLiteral("M")), [this] { muovi_punto(); });
    add(menu_edit_points, act_aggiungi_intermedio, QKeySequence(QStringLiteral("A")),
        [this] { aggiungi_punto_intermedio(); });
    add(menu_edit_points, act_aggiungi_su_linea, QKeySequence(QStringLiteral("L")),
        [this] { aggiungi_punto_su_linea(); });
    add(menu_edit_points, act_wp_to_tp, QKeySequence(QStringLiteral("T")),
        [this] { trasforma_waypoint_in_trackpoint(); });
    add(menu_edit_points, act_cancella_punto, QKeySequence(QStringLiteral("Del")),
        [this] { cancella_punto(); });
    for (QAction* a : {act_aggiungi_waypoint, act_muovi_punto, act_aggiungi_intermedio, act_aggiungi_su_linea,
                       act_wp_to_tp, act_cancella_punto})
        a->setEnabled(false);
    _add_note_moves();

    menu_print = bar->addMenu(QString());
    add(menu_print, act_crea_pdf, QKeySequence::Print, [this] { crea_pdf(); });
    act_crea_pdf->setShortcutContext(Qt::ApplicationShortcut);
    // The action belongs to the window as well as to the menu, so its shortcut does not hang on
    // the menu alone.
    addAction(act_crea_pdf);

    menu_languages = bar->addMenu(QString());
    lang_group = new QActionGroup(this);
    // Choosing one language takes the tick off the other two.
    lang_group->setExclusive(true);
    // Holds the addresses of the members, since the actions themselves are made in the loop below.
    const std::pair<QAction**, QString> langs[] = {{&act_lang_it, QStringLiteral("it")},
                                                   {&act_lang_es, QStringLiteral("es")},
                                                   {&act_lang_en, QStringLiteral("en")}};
    for (const auto& [act, code] : langs) {
        *act = menu_languages->addAction(QString());
        (*act)->setCheckable(true);
        (*act)->setChecked(code == current_lang);
        lang_group->addAction(*act);
        // The code is copied into the handler because the array ends with this method, while the
        // handler lives on.
        connect(*act, &QAction::triggered, this, [this, code = code] { set_language(code); });
    }

    menu_help = bar->addMenu(QString());
    // The guides are looked for by these file names in the program folder.
    add(menu_help, act_help_it, {}, [this] { _open_pdf(QStringLiteral("Aiuto.pdf")); });
    add(menu_help, act_help_es, {}, [this] { _open_pdf(QStringLiteral("Ayuda.pdf")); });
    add(menu_help, act_help_en, {}, [this] { _open_pdf(QStringLiteral("Help.pdf")); });
    menu_help->addSeparator();
    add(menu_help, act_updates, {}, [this] { controlla_aggiornamenti(); });
}

// Puts the map and the right panel side by side. The right panel stacks the header, the notes with
// the palette, and the header line.
void MainWindow::_build_central(const WindowOptions& options) {
    auto* central = new QWidget(this);
    auto* h = new QHBoxLayout(central);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    // The options may supply their own maker of the map page; without one the web page is used.
    // Either way the page belongs to this window and its view goes into the layout below.
    _map_page = options.make_map_page ? options.make_map_page(central, _program_dir)
                                      : std::make_unique<WebMapPage>(central, _program_dir);
    web = _map_page->view();
    send_language_on_page_load(*this);
    web->setContextMenuPolicy(Qt::NoContextMenu);
    web->setMinimumWidth(220);
    web->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    h->addWidget(web, 2);

    right = new QWidget(central);
    right->setObjectName(QStringLiteral("RightPanel"));
    right->setStyleSheet(QStringLiteral("background:#ffffff;"));
    // 602 px hold a note row; the notes column's scroll bar comes on top, so no row is ever cut.
    right->setMinimumWidth(602 + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    right->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* v = new QVBoxLayout(right);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // The stretches ask for a 2 to 1 split, but the panel's minimum comes first. At 1400 px a
    // third would be about 467 px, less than 602 plus the scroll bar, so the panel gets its
    // minimum and the map the rest. In a wide enough window the ratio holds.
    h->addWidget(right, 1);
    setCentralWidget(central);
    // Sees the events of the whole application and not just this window's; the destructor has to
    // take it off again.
    qApp->installEventFilter(this);

    v->addWidget(_build_header());
    QWidget* notes = _build_notes_column();
    // The stretch of 1 gives this part the height that the fixed header leaves over.
    v->addWidget(_build_notes_and_palette(notes, _build_bottom_area()), 1);
    _build_header_line();
}

// Builds the figures, the logo and the title field, and returns the frame for the caller to place.
QWidget* MainWindow::_build_header() {
    top_rb = new QFrame;
    top_rb->setObjectName(QStringLiteral("TopRB"));
    top_rb->setFrameShape(QFrame::NoFrame);
    top_rb->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    // Worked out once from the size set in the constructor: 0.26 of 900 is 234 px. It does not
    // follow a later resize by itself.
    top_rb->setFixedHeight(static_cast<int>(0.26 * height()));
    auto* v = new QVBoxLayout(top_rb);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(5);

    upper_header = new QHBoxLayout;
    auto* figures = new QWidget;
    figures->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* fv = new QVBoxLayout(figures);
    fv->setContentsMargins(0, 0, 0, 0);
    fv->setSpacing(0);
    fv->addWidget(caption_label(*this, "header.km_total", LABEL_FONT_PT, Qt::AlignHCenter | Qt::AlignTop));
    // Carries no text key, unlike the captions around it, so a language change leaves the figure
    // alone.
    lbl_km = header_label(QStringLiteral("0.00"), KM_FONT_PT, Qt::AlignHCenter | Qt::AlignTop);
    fv->addWidget(lbl_km);
    fv->addStretch(1);
    fv->addWidget(caption_label(*this, "header.notes", LABEL_FONT_PT, Qt::AlignHCenter | Qt::AlignBottom));
    lbl_note = header_label(QStringLiteral("0"), NOTE_FONT_PT, Qt::AlignHCenter | Qt::AlignBottom);
    fv->addWidget(lbl_note);
    upper_header->addWidget(figures, 1);

    auto* sep = new QFrame;
    sep->setFixedWidth(2);
    sep->setStyleSheet(QStringLiteral("background: black;"));
    upper_header->addWidget(sep);

    auto* logo_box = new QWidget;
    logo_box->setStyleSheet(QStringLiteral("background:#ffffff;"));
    auto* lv = new QVBoxLayout(logo_box);
    lv->setContentsMargins(0, 0, 0, 0);
    logo = new QLabel;
    logo->setAlignment(Qt::AlignCenter);
    logo->setStyleSheet(QStringLiteral("background:#ffffff; border:0; margin:0; padding:0;"));
    logo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // Qt's own scaling would stretch the picture to the label's shape; _fit_logo scales by height
    // and keeps the proportions.
    logo->setScaledContents(false);
    // Without an explicit minimum a label will not shrink below its picture, and a tall logo would
    // push the header's layout apart.
    logo->setMinimumSize(1, 1);
    // Qt asks the filter installed last first, so the press handler added next takes mouse presses
    // before this window sees them on the logo.
    logo->installEventFilter(this);
    _install_logo_press_handler();
    lv->addWidget(logo, 1);
    upper_header->addWidget(logo_box, 2);
    v->addLayout(upper_header);
    // If the file cannot be read the picture is null, _fit_logo does nothing and the label stays
    // empty.
    logo_pix = QPixmap(logo_path);
    _fit_logo();

    title_frame = new QFrame;
    title_frame->setObjectName(QStringLiteral("TitleFrame"));
    title_frame->setStyleSheet(
        QStringLiteral("QFrame#TitleFrame { border:1px solid #000; background:#ffffff; }"));
    title_frame->setFixedHeight(static_cast<int>(0.05 * height()));
    auto* tl = new QVBoxLayout(title_frame);
    tl->setContentsMargins(6, 3, 6, 3);
    title_edit = new QLineEdit;
    title_edit->setObjectName(QStringLiteral("titolo_roadbook"));
    title_edit->setAlignment(Qt::AlignCenter);
    title_edit->setPlaceholderText(t(QStringLiteral("ui.title_placeholder")));
    title_edit->setStyleSheet(
        QStringLiteral("QLineEdit { border:0; background:transparent; font-weight:bold; font-size:18pt; }"));
    title_edit->setFixedHeight(45);
    tl->addWidget(title_edit);
    v->addWidget(title_frame);
    return top_rb;
}

QWidget* MainWindow::_build_notes_column() {
    note_scroll = new QScrollArea;
    // The notes widget follows the width of the view, which is why the horizontal scroll bar can
    // stay off.
    note_scroll->setWidgetResizable(true);
    note_scroll->setFrameShape(QFrame::NoFrame);
    note_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    note_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    note_root = new QWidget;
    note_v = new QVBoxLayout(note_root);
    note_v->setContentsMargins(0, 0, 0, 0);
    note_v->setSpacing(0);
    // The layout is already in place here; a widget given its layout after this call might not be
    // sized properly.
    note_scroll->setWidget(note_root);
    watch_view_for_rows(*this);
    return note_scroll;
}

QWidget* MainWindow::_build_bottom_area() {
    bottom_fixed = new QFrame;
    bottom_fixed->setObjectName(QStringLiteral("BottomFixed"));
    bottom_fixed->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    bottom_fixed->setStyleSheet(QString::fromLatin1(kBottomStyle).arg(tab_hilite_background()));
    auto* v = new QVBoxLayout(bottom_fixed);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    buttons_bar = new QFrame;
    buttons_bar->setObjectName(QStringLiteral("ButtonsBar"));
    buttons_bar->setStyleSheet(QStringLiteral("background:#f3f3f3;"));
    buttons_bar->setFixedHeight(H_BAR);
    buttons_layout = new QHBoxLayout(buttons_bar);
    buttons_layout->setContentsMargins(6, 0, 6, 0);
    buttons_layout->setSpacing(6);
    _make_toolbar_from_config(buttons_layout);
    buttons_layout->addStretch(1);
    // Runs once the toolbar has been made, because it walks over the buttons; the language pass in
    // the constructor came too early for them.
    _apply_tooltips();
    v->addWidget(buttons_bar);

    tabs = new QTabWidget;
    tabs->setFixedHeight(H_TABS);
    v->addWidget(tabs);
    _build_palette_tabs();
    return bottom_fixed;
}

// Makes an empty scrolling page for each entry of tab_keys; a page's icons are loaded separately
// by _load_tab_icons.
void MainWindow::_build_palette_tabs() {
    for (const auto& [prefix, key] : tab_keys()) {
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* page = new QWidget;
        auto* flow = new FlowLayout(page, 6, tab_icon_spacing(prefix), tab_icon_spacing(prefix));
        scroll->setWidget(page);
        const int index = tabs->addTab(scroll, t(key));
        // The index is kept in both directions: retranslate_ui goes from prefix to index, and
        // _on_tab_changed from index to prefix. Moving or inserting tabs later would make both
        // maps wrong.
        _tabs_idx[prefix] = index;
        _idx_to_tab_prefix[index] = prefix;
        _tab_map[prefix] = TabEntry{page, flow, prefix};
        _init_tab_shortcuts(prefix, page);
    }
    _tabs_loaded.clear();
    _tab_selected.clear();
    _tab_btn_info.clear();
    // Loaded directly, since the signal that loads the other tabs is not connected yet.
    _load_tab_icons(QStringLiteral("t"));
    // Connected last: adding the first tab already changes the current index from -1 to 0, and the
    // handler would run before the pages were complete.
    connect(tabs, &QTabWidget::currentChanged, this, &MainWindow::_on_tab_changed);
}

// An index with no stored prefix, such as the -1 Qt sends when no tab is left, loads nothing.
void MainWindow::_on_tab_changed(int index) {
    const auto it = _idx_to_tab_prefix.find(index);
    if (it != _idx_to_tab_prefix.end())
        _load_tab_icons(it->second);
}

} // namespace marvane
