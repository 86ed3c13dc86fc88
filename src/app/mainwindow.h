#pragma once

#include "app/dialogs.h"
#include "app/i18n.h"
#include "canvas/road_types.h"
#include "history/history.h"
#include "map/map_page.h"
#include "map/page_track.h"
#include "palette/icon_labels.h"
#include "recovery/recovery_document.h"
#include "recovery/recovery_writer.h"
#include "track/metrics.h"
#include "track/track_point.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMainWindow>
#include <QPixmap>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

class QAbstractButton;
class QDialog;
class QListWidget;
class QAction;
class QActionGroup;
class QFrame;
class QHBoxLayout;
class QImage;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QScrollArea;
class QShortcut;
class QSplitter;
class QTabWidget;
class QTemporaryDir;
class QTimer;
class QTranslator;
class QToolButton;
class QVBoxLayout;

namespace marvane {

class FlowLayout;
class HeaderLine;

// The dynamic property that holds a label's key of the interface table: retranslate_ui renames it.
inline constexpr char kTextKeyProperty[] = "marvane_text_key";
class IconImageCache;
class NoteRow;
class TileSchemeHandler;
struct TileKey;
enum class LocalMapError;
struct RoadIndex;
struct GpxWaypoint;
enum class NoteStep;

// What the window is built with. The program uses the defaults; tests replace the seams.
struct WindowOptions {
    QString program_dir; // empty: the folder of the executable
    std::function<std::unique_ptr<MapPage>(QWidget* parent, const QString& program_dir)> make_map_page;
    std::unique_ptr<Dialogs> dialogs; // null: the Qt dialogs
    // Map tile sources served through the tile cache: name, address with {z}/{x}/{y}. Empty: the build's.
    std::vector<std::pair<QString, QString>> tile_sources;
};

// The program's only window: owns the track database, the widgets, the flags and the selections.
// Its operations are defined in the subsystem folders (gpx/gpx_commands.cpp, editing/..., ...).
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(WindowOptions options = {});
    ~MainWindow() override;

    // Layout constants.
    static constexpr int NOTE_H = 160;
    static constexpr int COL_A_W = 140;
    static constexpr int COL_B_W = 260;
    static constexpr double SOGLIA_PARZIALE_SHORT_KM = 0.25;
    static constexpr int FONT_PROG = 28;
    static constexpr int FONT_PARZ = 20;
    static constexpr int FONT_NUM = 18;
    static constexpr int FONT_CAP_BOTTOM = 14;
    static constexpr int CAP_HDR_H = 32;
    static constexpr int FONT_COORD_BOTTOM = 14;
    static constexpr double FONT_CAP_HDR_SCALE = 0.7;
    static constexpr int TEXT_MIN_H = 72;
    static constexpr int TEXT_MAX_LEN = 50;
    static constexpr double soglia_rdp_default = 10.0;
    static constexpr int H_BAR = 40;
    static constexpr int H_TABS = 200;
    static constexpr int TAB_ICON_H = 35;
    static constexpr int TAB_ICON_W_MAX = 120;
    static constexpr int TAB_ICON_SP = 6;
    static constexpr int KM_FONT_PT = 28;
    static constexpr int NOTE_FONT_PT = 28;
    static constexpr int LABEL_FONT_PT = 11;
    static int tab_icon_spacing(const QString& prefix) {
        return prefix == QLatin1String("s") ? 2 : TAB_ICON_SP;
    }
    static QString tab_hilite_background();

    const QString& program_dir() const { return _program_dir; }
    Dialogs& dialogs() const { return *_dialogs; }
    MapPage& map_page() const { return *_map_page; }

    // ---- application shell: localisation, lifecycle, status (app/) ----
    QString t(const QString& key, const NamedValues& values = {}) const;
    QString t(const UiText& text) const;
    void _init_i18n();
    void set_language(const QString& lang);
    void retranslate_ui();
    // Qt's own texts (message box buttons, file dialogs) in current_lang, from Qt's translations.
    void _apply_qt_language();
    void _apply_tooltips();
    void update_menu_traccia();
    void aggiorna_status(const QString& azione);
    bool warning_chiudiSovrascrivi();
    void close_program();
    bool eventFilter(QObject* obj, QEvent* event) override;
    void _open_pdf(const QString& filename);
    // A left press on a note's text while it is read-only starts editing it; true when it did.
    bool _start_edit_on_click(QObject* target);
    void controlla_aggiornamenti();
    void mostra_database_traccia();
    // Every change of the roadbook document ends here, once per user step, after the records
    // changed: it marks the roadbook modified. step_label names the step for the user.
    void _document_changed(const StepName& step_label = {});
    void _fit_logo();
    bool _set_logo_from_path(const QString& path);
    void cambia_logo();

    // ---- undo and redo (app/document_change.cpp, app/undo_redo.cpp) ----
    void annulla();
    void ripeti();
    // A new document (start, GPX load, roadbook open): no steps, and it counts as saved.
    void _reset_history();
    // The document as it is now was saved: undoing or redoing back to it leaves it unmodified.
    void _mark_history_saved();
    // Records what changed since the last step, if anything, without marking the roadbook modified.
    bool _record_document_step(const StepName& step_label = {});
    // Connects the title's edits to the history and starts it on the empty document.
    void _init_history();
    void _add_undo_actions();
    void _update_undo_actions();
    // The window after an undo or a redo, as after the command itself.
    void _refresh_after_history_step();
    void _restore_logo(const QString& path);
    History _history;
    QAction* act_annulla = nullptr;
    QAction* act_ripeti = nullptr;

    // ---- track model and geometry (track/) ----
    void aggiorna_km_totali();
    std::vector<NoteMetrics> _compute_waypoint_metrics() const;
    std::pair<std::optional<double>, std::optional<double>> _bearing_in_out(int idx) const;
    std::optional<int> _find_prev_wp_idx(int idx) const;
    std::optional<int> _find_next_wp_idx(int idx) const;
    std::vector<int> _waypoint_indices() const;
    void _update_caps_after_move(std::optional<long long> idx);
    void _rinumera_waypoints();
    void riduci_punti_rdp(double soglia_rdp);
    void inverti_gpx();
    // A first draft from the track: proposed notes, reviewed, then added as one step
    // (draft/proposal_commands.cpp).
    void proponi_note();
    // Counts the waypoints into note_totali and lbl_note.
    void _recount_notes();

    // ---- track and roadbook files (gpx/, roadbook/, openrally/, pack/) ----
    void carica_gpx();
    // After a load: asks whether the file's waypoints become notes, and makes them so as one step.
    void _offer_gpx_waypoints(const std::vector<GpxWaypoint>& waypoints);
    void salva_gpx();
    // True when the roadbook file was written. In place, without a dialog, when the roadbook was
    // opened from or saved to last_roadbook_path; otherwise as salva_roadbook_con_nome.
    bool salva_roadbook();
    // Always asks for the file, proposing the roadbook's own file when it has one.
    bool salva_roadbook_con_nome();
    bool _write_roadbook(const QString& path);
    // The window title names what is open ("Marvane — name"); its [*] shows file_modificato_flag.
    void _show_title(const QString& name);
    void _show_modified();
    void apri_roadbook();
    // The roadbook as GPX with the OpenRally extensions, for digital roadbook readers.
    void esporta_openrally();
    // Opens an OpenRally GPX (another editor's roadbook, or Marvane's own export) as a new roadbook.
    void importa_openrally();
    // The drawings kept by the last import, until the roadbook is saved beside its file.
    std::shared_ptr<QTemporaryDir> _imported_images;
    // The reader pack: the last saved roadbook and its icons as a ZIP for the companion reader.
    void esporta_digitale();
    void _export_reader_pack(const QString& source_path);
    // A roadbook of another editor (Rally Navigator, Tulip) opened as a new roadbook, with its report
    // (other_editors/editor_import_commands.cpp).
    void importa_roadbook_altri();
    // Puts a roadbook read from a file into the window: track, notes, title, logo, displays.
    void _show_roadbook_content(RoadbookContent content);

    // ---- autosave and crash recovery (recovery/recovery_commands.cpp) ----
    void _init_autosave();
    // A change of the document: its recovery copy is made soon, at most once per interval.
    void _autosave_soon();
    void _autosave_now();
    void _autosave_written(const QString& failure);
    // A clean end of the work (saved, or another document opened): its recovery copy goes.
    void _discard_recovery();
    // Offers the recovery copies that instances no longer running left behind.
    void offer_recovery();
    bool _recover_from(const QString& file, RecoveryRead& copy);
    std::unique_ptr<RecoveryWriter> _recovery;
    QTimer* _autosave_timer = nullptr;
    int _autosave_interval_s = 0;
    std::optional<QDateTime> _last_autosave;
    bool _autosave_failure_shown = false;

    // ---- map bridge (map/) ----
    void invia_traccia_a_mappa();
    void _request_recenter();
    void _get_selected_index_from_map(std::function<void(const QVariant&)> cb, int retries = 5,
                                      int interval_ms = 60);
    void highlight_note_by_selected_point();
    // What the selection watch does with one answer: the selected point's note becomes current.
    void _follow_map_selection(const QVariant& answer);
    // The page's own reports (selection, move target, new document) reach the window at once.
    void _connect_page_events();
    void _on_move_target_pushed(const QVariant& answer);
    void _on_map_page_loaded();
    PageTrackPrint _page_track_shown; // the track as last sent to the page
    void toggle_etichetta(bool checked);
    void mappa_outdoor();
    void _menu_mappa(const QPoint& pos);
    void _open_external(const QString& what);
    void _on_ext_coords(const QVariant& answer, const QString& what);
    void _clear_map_selection();
    // Sends the page the current language and its texts (map/page_language.cpp).
    void _send_page_language();

    // ---- point editing (editing/) ----
    void aggiungi_waypoint();
    void aggiungi_punto_intermedio();
    void aggiungi_punto_su_linea();
    void trasforma_waypoint_in_trackpoint();
    void cancella_punto();
    void _init_road_types_for_new_waypoint(int idx);
    void muovi_punto();
    void _move_poll();
    void _on_move_target_json(const QVariant& answer);
    void termina_muovi_punto();

    // ---- roadbook notes view (notes/) ----
    void rebuild_notes_from_db();
    void _refresh_notes(std::optional<int> scroll_to_idx = std::nullopt);
    void on_click_column_A(int num);
    void _clear_note_selection();
    void _ensure_note_visible(int num, bool highlight = true);
    void _propagate_in_from(int start);
    void _refresh_rows_from_idx(int start);
    const LineStyle* _rt(const Json& stored) const;
    void _start_edit_text(int num);
    void _commit_note_text(int num);
    void _fit_two_lines(QPlainTextEdit* editor);
    // _current_note_num, else _recent_note_num when that is set and not 0.
    std::optional<int> _current_note() const;
    // The row on screen for note num; nullptr when there is none (rows are rebuilt freely).
    NoteRow* _note_row(std::optional<int> num) const;
    // Expires with the window's members, before its child widgets go: a focused note editor still
    // reports its focus loss from there, and its watcher must not reach a half-destroyed window.
    std::shared_ptr<const int> _notes_alive = std::make_shared<const int>(0);
    // Icon images shared by the diagrams of every rebuild, so rows built again do not read the files again.
    std::shared_ptr<IconImageCache> _note_icon_cache;

    // ---- moving through the notes (notes/note_moves.cpp) ----
    void _add_note_moves();
    void _explain_refused_commands();
    void _step_note(NoteStep step);
    // Asks for a note number or a distance and makes that note current.
    void vai_alla_nota();
    void _go_to_note(int num);
    QAction* act_nota_precedente = nullptr;
    QAction* act_nota_successiva = nullptr;
    QAction* act_prima_nota = nullptr;
    QAction* act_ultima_nota = nullptr;
    QAction* act_vai_alla_nota = nullptr;

    // ---- diagram selection (canvas/) ----
    void clear_vector_selection();
    void clear_bivio_selection();
    void on_blank_canvas_click();
    void on_click_vector_out(int num);
    void on_click_bivio(int num);
    void on_bivio_changed(int num, const JsonRef& record);
    // The toolbar strip under the notes column and its commands.
    Json _load_buttons_config() const;
    QString _resolve_path(const QString& relative) const;
    void _on_toolbar_click(const QString& key);
    void apply_road_type_out(const LineStyle* style);

    // ---- icon palette (palette/) ----
    // The notes column over the palette in a splitter (palette/palette_splitter.cpp).
    QWidget* _build_notes_and_palette(QWidget* notes, QWidget* palette);
    // Folds the palette to its tab bar, or opens it again; remembered in the settings.
    void _fold_palette(bool folded);
    // Until the user drags the splitter, the palette's height suits the window's: on a short one,
    // the toolbar, the tab bar and two rows of icons.
    void _fit_palette_split(bool short_window);
    bool _palette_folded = false;
    int _unfolded_palette_height = 0;
    void _load_tab_icons(const QString& prefix);
    void _init_tab_shortcuts(const QString& prefix, QWidget* page);
    void _select_tab_icon(const QString& prefix, QToolButton* tile);
    // Places the tile's icon on the current (else the recent) note.
    void _on_tab_icon_click(const QString& prefix, QToolButton* tile);
    void _on_tab_paste(const QString& prefix);
    void _on_tab_rename(const QString& prefix);
    void _on_tab_delete(const QString& prefix);
    // Stores icons as the note's `icone` and marks the roadbook modified, as the step step_label.
    void _save_icons_for_note(int note_num, const SharedList& icons, const StepName& step_label = {});

    // ---- rally fields of the notes and the check before delivery (rally/) ----
    void verifica_roadbook();
    // The menu on a note's number: the kinds, and the dialog of the other fields.
    void _on_note_number_menu(int num, const QPoint& global_pos);
    void _edit_note_rally(int num, RallyFields fields);
    // Stores the note's rally fields (none when empty) as one step and shows the rows anew.
    void _set_note_rally(int num, const RallyFields& fields);
    // Before the OpenRally export of a roadbook with rally fields: true when the check finds
    // nothing or the user exports anyway.
    bool _export_despite_check();
    void _fill_check_report();
    QPointer<QDialog> _check_report;
    QListWidget* _check_list = nullptr;

    // ---- PDF output (pdf/) ----
    void crea_pdf();
    void _deselect_all_for_print();
    // Images of the header's upper row and of the title, taken from the right-hand panel over the
    // widget enlarged by margin pixels on every side; null when empty.
    // Both show the whole header for their capture.
    QImage _grab_header_image(int margin = 4);
    QImage _grab_title_image(int margin = 2);
    // The widgets of the notes column in order: the note rows.
    std::vector<QWidget*> _iter_note_widgets() const;

    // ---- the header's two forms (app/header_form.cpp) ----
    // On a short window the header is one line in the menu bar's free corner; the whole header
    // comes back on a tall window, when the user opens it, and while the roadbook is captured.
    void _build_header_line();
    bool _window_is_short() const;
    void _fit_header();
    void _show_header_form(bool compact);
    void _place_header_line();
    void _refresh_header_line();
    HeaderLine* header_line = nullptr;
    QToolButton* header_fold_button = nullptr;
    bool _header_compact = false;
    bool _header_opened = false; // the user opened the whole header on a short window

    // ---- print for roadbook holders (print/) ----
    void stampa_roadbook();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

public:
    // ---- state ----
    std::optional<TrackDb> database_traccia;
    bool file_modificato_flag = false;
    bool roadbook_caricato = false;
    QString nome_file_gpx;
    int num_punti_traccia = 0;
    double km_totali = 0.0;
    int note_totali = 0;
    QString current_lang = QStringLiteral("en");
    QString last_roadbook_path;
    bool _roadbook_file_current = false; // last_roadbook_path is the file of the roadbook shown
    std::optional<int> _selected_vector_num;
    std::optional<int> _selected_bivio;
    std::optional<int> _current_note_num;
    std::optional<int> _recent_note_num;
    std::map<int, QPointer<NoteRow>> _note_widgets_by_num;
    std::map<int, int> _note_idx_by_num;
    QString default_logo_path;
    QString logo_path;
    QPixmap logo_pix;
    std::optional<QPoint> _map_rc_press;
    std::optional<QPoint> _last_ctx_pos;
    const LineStyle* current_pen_style = nullptr;

    // Move mode.
    bool _move_mode_active = false;
    bool _move_busy = false;
    QPointer<QTimer> _move_timer;
    QPointer<QShortcut> _shortcut_move_exit;

    // Palette bookkeeping.
    struct TabEntry {
        QWidget* page = nullptr;
        FlowLayout* flow = nullptr;
        QString prefix;
    };
    struct TileRecord {
        QString file;
        QString name;
        int num = 0;
        QString label;
    };
    std::map<QString, TabEntry> _tab_map;
    std::map<QString, int> _tabs_idx;
    std::map<int, QString> _idx_to_tab_prefix;
    std::set<QString> _tabs_loaded;
    std::map<QString, QPointer<QToolButton>> _tab_selected;
    std::map<QString, std::map<QToolButton*, TileRecord>> _tab_btn_info;
    IconLabels _icon_labels; // the shipped icons' labels in Spanish and English
    std::map<QString, QAbstractButton*> bar_buttons;

    // ---- widgets (owned by their Qt parents) ----
    QWidget* web = nullptr;
    QWidget* right = nullptr;
    QFrame* top_rb = nullptr;
    QHBoxLayout* upper_header = nullptr;
    QLabel* lbl_km = nullptr;
    QLabel* lbl_note = nullptr;
    QLabel* logo = nullptr;
    QFrame* title_frame = nullptr;
    QLineEdit* title_edit = nullptr;
    QScrollArea* note_scroll = nullptr;
    QWidget* note_root = nullptr;
    QVBoxLayout* note_v = nullptr;
    QFrame* bottom_fixed = nullptr;
    QFrame* buttons_bar = nullptr;
    QHBoxLayout* buttons_layout = nullptr;
    QTabWidget* tabs = nullptr;
    QSplitter* notes_splitter = nullptr;
    QToolButton* palette_fold_button = nullptr;
    QTimer* _sel_watch = nullptr;

    QMenu* menu_file = nullptr;
    QMenu* menu_map = nullptr;
    QMenu* menu_track = nullptr;
    QMenu* menu_edit_points = nullptr;
    QMenu* menu_print = nullptr;
    QMenu* menu_languages = nullptr;
    QMenu* menu_help = nullptr;
    QAction* act_apri_roadbook = nullptr;
    QAction* act_salva_roadbook = nullptr;
    QAction* act_salva_con_nome = nullptr;
    QAction* act_esporta_digitale = nullptr;
    QAction* act_esporta_openrally = nullptr;
    QAction* act_importa_altri = nullptr;
    QAction* act_importa_openrally = nullptr;
    QAction* act_exit = nullptr;
    QAction* act_toggle_etichetta = nullptr;
    QAction* act_map_outdoor = nullptr;
    QAction* act_load_gpx = nullptr;
    QAction* act_riduci_punti_rdp = nullptr;
    QAction* act_inverti_gpx = nullptr;
    QAction* act_proponi_note = nullptr;
    QAction* act_salva_gpx = nullptr;
    QAction* act_verifica_roadbook = nullptr;
    QAction* act_aggiungi_waypoint = nullptr;
    QAction* act_muovi_punto = nullptr;
    QAction* act_aggiungi_intermedio = nullptr;
    QAction* act_aggiungi_su_linea = nullptr;
    QAction* act_wp_to_tp = nullptr;
    QAction* act_cancella_punto = nullptr;
    QAction* act_crea_pdf = nullptr;
    QAction* act_stampa_roadbook = nullptr;
    QAction* act_lang_it = nullptr;
    QAction* act_lang_es = nullptr;
    QAction* act_lang_en = nullptr;
    QAction* act_help_it = nullptr;
    QAction* act_help_es = nullptr;
    QAction* act_help_en = nullptr;
    QAction* act_updates = nullptr;
    QActionGroup* lang_group = nullptr;
    QShortcut* shortcut_dump = nullptr;

    // ---- map tiles kept on disk (tiles/tile_commands.cpp) ----
    void _start_tile_cache(const WindowOptions& options);
    void svuota_cache_mappe();
    void imposta_limite_cache_mappe();
    void salva_mappa_offline();
    void _download_area(const QString& source, const std::vector<TileKey>& tiles);
    TileSchemeHandler* tile_handler() const { return _tile_handler; }
    QAction* act_svuota_cache_mappe = nullptr;
    QAction* act_limite_cache_mappe = nullptr;
    QAction* act_salva_mappa_offline = nullptr;

    // ---- a map file as the base map (tiles/local_map_commands.cpp) ----
    void apri_mappa_locale();
    void mappa_online();
    bool _show_local_map(const QString& path, LocalMapError* error);
    void _resend_local_map();
    QAction* act_apri_mappa_locale = nullptr;
    QAction* act_mappa_online = nullptr;
    QJsonObject _local_map_page; // what the page was told of the map file shown; empty for none
    // ---- roads from OpenStreetMap extracts on disk (osm/road_data_commands.cpp) ----
    void add_road_data_actions();
    void dati_stradali();
    void disegna_incroci();
    // The roads of the chosen extract near the track as it is now, read again (with progress) when
    // the track changed; null when no extract was chosen or the read failed (after saying why).
    std::shared_ptr<const RoadIndex> roads_for_track();
    QAction* act_dati_stradali = nullptr;
    QAction* act_disegna_incroci = nullptr;
    QString road_extract; // the extract chosen with Road data…
    QString _roads_key;   // the cache file of _roads: the extract and the track they belong to
    std::shared_ptr<const RoadIndex> _roads;

private:
    void add_tile_cache_actions();
    void add_local_map_actions();
    TileSchemeHandler* _tile_handler = nullptr; // a child of the window
    void _build_menus();
    void _build_central(const WindowOptions& options);
    QWidget* _build_header();
    QWidget* _build_notes_column();
    QWidget* _build_bottom_area();
    void _build_palette_tabs();
    void _on_tab_changed(int index);
    void _install_logo_press_handler();
    void _make_toolbar_from_config(QHBoxLayout* layout);
    // Runs when the Exit command already asked the unsaved-changes question for this close.
    bool _close_already_confirmed = false;

    QString _program_dir;
    std::unique_ptr<Dialogs> _dialogs;
    std::unique_ptr<MapPage> _map_page;
    std::unique_ptr<QTranslator> _qt_translator;
};

} // namespace marvane
