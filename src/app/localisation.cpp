#include "app/mainwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QSettings>
#include <QTabWidget>

namespace marvane {

QString MainWindow::t(const QString& key, const NamedValues& values) const {
    return translate(current_lang, key, values);
}

void MainWindow::_init_i18n() {
    QSettings settings(QStringLiteral("Oskel"), QStringLiteral("Marvane"));
    current_lang =
        choose_language(settings.value(QStringLiteral("lang")).toString(), QLocale::system().name());
}

void MainWindow::set_language(const QString& lang) {
    if (!is_language(lang))
        return;
    current_lang = lang;
    QSettings settings(QStringLiteral("Oskel"), QStringLiteral("Marvane"));
    settings.setValue(QStringLiteral("lang"), lang);
    settings.sync();
    retranslate_ui();
}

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
    const std::pair<QAction*, const char*> actions[] = {{act_apri_roadbook, "menu.open"},
                                                        {act_salva_roadbook, "menu.save_rb"},
                                                        {act_esporta_digitale, "menu.export_digital"},
                                                        {act_esporta_openrally, "menu.export_openrally"},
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
    if (act_help_it)
        act_help_it->setText(QStringLiteral("Apri guida (Italiano)"));
    if (act_help_es)
        act_help_es->setText(QString::fromUtf8("Abrir guía (Español)"));
    if (act_help_en)
        act_help_en->setText(QStringLiteral("Open Help (English)"));
    if (title_edit)
        title_edit->setPlaceholderText(t(QStringLiteral("ui.title_placeholder")));
    _apply_tooltips();
    _update_undo_actions();
    if (tabs)
        for (const auto& [prefix, key] : tab_keys())
            if (const auto it = _tabs_idx.find(prefix); it != _tabs_idx.end())
                tabs->setTabText(it->second, t(key));
    if (_map_page)
        _send_page_language();
}

void MainWindow::_apply_tooltips() {
    for (const auto& [key, button] : bar_buttons) {
        if (!button)
            continue;
        const auto tip_key = tooltip_key(key);
        const QString tip = tip_key ? t(*tip_key) : button->toolTip();
        button->setToolTip(QString());
        button->setToolTip(tip);
    }
}

} // namespace marvane
