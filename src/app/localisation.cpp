/*
 * Chooses the interface language, remembers it in the settings and puts it on the window's
 * widgets. At start the language comes from the stored setting or the system locale; later
 * set_language changes it, then reloads Qt's own translation and renames the widgets. Both t()
 * overloads read current_lang at the moment of the call, so it has to be set before texts are
 * asked for. Widgets hold no translation of their own: retranslate_ui goes through them and looks
 * their keys up again.
 */
#include "app/mainwindow.h"
#include "notes/start_hint.h"
#include "palette/palette_tile.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QSettings>
#include <QTabWidget>
#include <QTranslator>

namespace marvane {

QString MainWindow::t(const QString& key, const NamedValues& values) const {
    return translate(current_lang, key, values);
}

QString MainWindow::t(const UiText& text) const {
    return translate(current_lang, text);
}

// Runs early in the constructor, because the menus tick the current language and the captions are
// looked up while they are built. On a first run the stored value is an empty string and the
// locale name, such as "it_IT", decides.
void MainWindow::_init_i18n() {
    QSettings settings(QStringLiteral("Oskel"), QStringLiteral("Marvane"));
    current_lang =
        choose_language(settings.value(QStringLiteral("lang")).toString(), QLocale::system().name());
    _apply_qt_language();
}

// Qt's texts are English at the source; Italian and Spanish come from Qt's own translation files.
// Without them (the translations package not installed) Qt stays English and nothing is reported.
void MainWindow::_apply_qt_language() {
    // Destroying a QTranslator also removes it from the application. Doing this first means that a
    // change from Italian to English leaves Qt with its source texts, and that two languages are
    // never installed together.
    _qt_translator.reset();
    if (current_lang == u"en")
        return;
    // Held locally until the file has loaded; on failure it is destroyed here and the member stays
    // empty. For Italian the name asked for is "qtbase_it".
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_") + current_lang,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    // Qt keeps a bare pointer and takes no ownership, so the member has to hold the translator for
    // as long as it is in use.
    QCoreApplication::installTranslator(translator.get());
    _qt_translator = std::move(translator);
}

// An unknown code changes nothing, neither the window nor the settings. The new language is set
// before the last two calls because both read current_lang.
void MainWindow::set_language(const QString& lang) {
    if (!is_language(lang))
        return;
    current_lang = lang;
    QSettings settings(QStringLiteral("Oskel"), QStringLiteral("Marvane"));
    settings.setValue(QStringLiteral("lang"), lang);
    // Writes the choice to permanent storage now and does not wait for Qt to do it later.
    settings.sync();
    _apply_qt_language();
    retranslate_ui();
}

// May be called at any stage of building: the constructor calls it before the menus exist and
// again after, and set_language calls it on the finished window. That is why the pointers are
// tested before use, and they must be null until their widget is made.
void MainWindow::retranslate_ui() {
    const std::pair<QMenu*, const char*> menus[] = {{menu_print, "menu.print"},
                                                    {menu_file, "menu.file"},
                                                    {menu_track, "menu.track"},
                                                    {menu_languages, "menu.languages"},
                                                    {menu_map, "menu.map"},
                                                    {menu_help, "menu.help"},
                                                    {menu_edit_points, "menu.edit_points"}};
    for (const auto& [menu, key] : menus)
        if (menu)
            menu->setTitle(t(QString::fromLatin1(key)));
    // _build_menus creates its actions with empty text and they get their words here, so a new
    // action needs a row in this table or it shows blank.
    const std::pair<QAction*, const char*> actions[] = {{act_apri_roadbook, "menu.open"},
                                                        {act_salva_roadbook, "menu.save_rb"},
                                                        {act_salva_con_nome, "menu.save_as"},
                                                        {act_nota_precedente, "menu.note_previous"},
                                                        {act_nota_successiva, "menu.note_next"},
                                                        {act_prima_nota, "menu.note_first"},
                                                        {act_ultima_nota, "menu.note_last"},
                                                        {act_vai_alla_nota, "menu.go_to_note"},
                                                        {act_esporta_digitale, "menu.export_digital"},
                                                        {act_esporta_openrally, "menu.export_openrally"},
                                                        {act_importa_altri, "menu.import_other"},
                                                        {act_stampa_roadbook, "menu.print_roadbook"},
                                                        {act_importa_openrally, "menu.import_openrally"},
                                                        {act_salva_gpx, "menu.save_track_gpx"},
                                                        {act_verifica_roadbook, "menu.check_roadbook"},
                                                        {act_load_gpx, "action.load_gpx"},
                                                        {act_riduci_punti_rdp, "action.reduce_track_points"},
                                                        {act_inverti_gpx, "action.invert_track"},
                                                        {act_proponi_note, "action.propose_notes"},
                                                        {act_crea_pdf, "action.create_pdf"},
                                                        {act_lang_it, "lang.it"},
                                                        {act_lang_es, "lang.es"},
                                                        {act_lang_en, "lang.en"},
                                                        {act_toggle_etichetta, "action.labels"},
                                                        {act_map_outdoor, "action.map_outdoor"},
                                                        {act_svuota_cache_mappe, "action.clear_tile_cache"},
                                                        {act_limite_cache_mappe, "action.tile_cache_limit"},
                                                        {act_salva_mappa_offline, "action.save_offline_area"},
                                                        {act_apri_mappa_locale, "action.open_local_map"},
                                                        {act_mappa_online, "action.online_map"},
                                                        {act_dati_stradali, "action.road_data"},
                                                        {act_disegna_incroci, "action.draw_junctions"},
                                                        {act_exit, "menu.exit"},
                                                        {act_aggiungi_waypoint, "action.add_wp"},
                                                        {act_muovi_punto, "action.move_pt"},
                                                        {act_aggiungi_intermedio, "action.add_mid_pt"},
                                                        {act_aggiungi_su_linea, "action.add_on_line"},
                                                        {act_wp_to_tp, "action.wp_to_tp"},
                                                        {act_cancella_punto, "action.del_pt"},
                                                        {act_updates, "action.check_updates"}};
    for (const auto& [act, key] : actions)
        if (act)
            act->setText(t(QString::fromLatin1(key)));
    retranslate_start_hint(*this);
    // The guide entries name the language of the guide itself, so they read the same whatever
    // language the interface has.
    if (act_help_it)
        act_help_it->setText(QStringLiteral("Apri guida (Italiano)"));
    if (act_help_es)
        act_help_es->setText(QString::fromUtf8("Abrir guía (Español)"));
    if (act_help_en)
        act_help_en->setText(QStringLiteral("Open Help (English)"));
    if (title_edit)
        title_edit->setPlaceholderText(t(QStringLiteral("ui.title_placeholder")));
    // A label without the key property gives an invalid QVariant and is passed over. So captions
    // are renamed while the figures beside them, such as the total distance, keep their value.
    for (QLabel* label : findChildren<QLabel*>())
        if (const QVariant key = label->property(kTextKeyProperty); key.isValid())
            label->setText(t(key.toString()));
    _apply_tooltips();
    _refresh_header_line();
    retranslate_palette_tiles(*this);
    _update_undo_actions();
    // The tab is found through the index stored when it was added; a prefix with no stored index
    // is skipped.
    if (tabs)
        for (const auto& [prefix, key] : tab_keys())
            if (const auto it = _tabs_idx.find(prefix); it != _tabs_idx.end())
                tabs->setTabText(it->second, t(key));
    // The map page is created with the central area, after the constructor's own calls of this
    // method, so those send nothing.
    if (_map_page)
        _send_page_language();
}

// Called once the toolbar is filled and again on a language change; empty entries in bar_buttons
// are skipped.
void MainWindow::_apply_tooltips() {
    for (const auto& [key, button] : bar_buttons) {
        if (!button)
            continue;
        const auto tip_key = tooltip_key(key);
        // A button with no key of its own keeps the tooltip it has. That text must be read before
        // the next line clears it, or it would be lost.
        const QString tip = tip_key ? t(*tip_key) : button->toolTip();
        button->setToolTip(QString());
        button->setToolTip(tip);
    }
}

} // namespace marvane
