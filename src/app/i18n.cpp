#include "app/i18n.h"

#include <QLocale>

#include <array>

namespace marvane {
namespace {

struct Row {
    const char* key;
    std::array<const char16_t*, 3> text; // it, es, en
};

// The interface texts; every language holds the same keys.
const Row kI18n[] = {
    {"menu.languages", {u"Lingue", u"Idiomas", u"Languages"}},
    {"menu.print", {u"Stampa PDF", u"Imprimir PDF", u"Print PDF"}},
    {"menu.track", {u"Traccia", u"Ruta", u"Track"}},
    {"menu.edit_points", {u"Edita punti", u"Editar puntos", u"Edit points"}},
    {"menu.file", {u"File", u"Archivo", u"File"}},
    {"menu.open", {u"Apri…", u"Abrir…", u"Open…"}},
    {"menu.save_rb", {u"Salva roadbook…", u"Guardar roadbook…", u"Save roadbook…"}},
    {"menu.export_digital", {u"Esporta digitale", u"Exportar digital", u"Export digital"}},
    {"menu.exit", {u"Esci", u"Salir", u"Exit"}},
    {"menu.save_track_gpx", {u"Salva la sola traccia", u"Guardar solo la ruta", u"Save track only"}},
    {"menu.help", {u"Aiuto", u"Ayuda", u"Help"}},
    {"menu.map", {u"Mappa", u"Mapa", u"Map"}},
    {"action.create_pdf", {u"Crea PDF", u"Crear PDF", u"Create PDF"}},
    {"action.check_updates", {u"Controlla aggiornamenti", u"Buscar actualizaciones", u"Check for updates"}},
    {"action.load_gpx", {u"Carica GPX", u"Cargar GPX", u"Load GPX"}},
    {"action.reduce_track_points",
     {u"Riduci i punti della traccia", u"Reducir puntos de la ruta", u"Reduce track points"}},
    {"action.invert_track", {u"Inverti la traccia", u"Invertir la ruta", u"Invert track"}},
    {"action.add_wp", {u"Aggiungi waypoint", u"Añadir waypoint", u"Add waypoint"}},
    {"action.move_pt", {u"Muovi punto", u"Mover punto", u"Move point"}},
    {"action.add_mid_pt",
     {u"Aggiungi punto intermedio", u"Añadir punto intermedio", u"Add intermediate point"}},
    {"action.add_on_line", {u"Aggiungi punto su linea", u"Añadir punto en la línea", u"Add point on line"}},
    {"action.wp_to_tp",
     {u"Trasforma waypoint in trackpoint", u"Convertir waypoint en trackpoint",
      u"Convert waypoint to trackpoint"}},
    {"action.del_pt", {u"Cancella punto", u"Eliminar punto", u"Delete point"}},
    {"action.labels",
     {u"Satellite-->etichette on/off", u"Satélit-->etiquetas on/off", u"Satellite-->labels on/off"}},
    {"action.map_outdoor", {u"Outdoor", u"Outdoor", u"Outdoors"}},
    {"lang.it", {u"Italiano", u"Italiano", u"Italian"}},
    {"lang.es", {u"Español", u"Español", u"Spanish"}},
    {"lang.en", {u"English", u"English", u"English"}},
    {"help.open_it", {u"Apri guida (Italiano)", u"Abrir guía (Italiano)", u"Open guide (Italian)"}},
    {"map.open_earth",
     {u"Apri in Google Earth Pro", u"Abrir en Google Earth Pro", u"Open in Google Earth Pro"}},
    {"map.open_wayback", {u"Apri in ArcGIS Wayback", u"Abrir en ArcGIS Wayback", u"Open in ArcGIS Wayback"}},
    {"map.open_gmaps", {u"Apri in Google Maps", u"Abrir en Google Maps", u"Open in Google Maps"}},
    {"map.copy_coords", {u"Copia coordinate", u"Copiar coordenadas", u"Copy coordinates"}},
    {"tab.terrain", {u"TERRENO", u"TERRENO", u"TERRAIN"}},
    {"tab.alerts", {u"AVVISI", u"AVISOS", u"ALERTS"}},
    {"tab.info", {u"INFO!", u"INFO!", u"INFO!"}},
    {"tab.poi", {u"POI", u"POI", u"POI"}},
    {"tab.signs", {u"SEGNALI", u"SEÑALES", u"SIGNS"}},
    {"tip.flip_h", {u"Flip H", u"Voltear H", u"Flip H"}},
    {"tip.delete", {u"Elimina selezionato", u"Eliminar seleccionado", u"Delete selected"}},
    {"tip.highway", {u"Autostrada", u"Autopista", u"Highway"}},
    {"tip.asphalt", {u"Asfalto", u"Asfalto", u"Asphalt"}},
    {"tip.dirt", {u"Pista", u"Pista", u"Dirt track"}},
    {"tip.offroad", {u"Fuoripista", u"Off-road", u"Off-road"}},
    {"tip.add_bivio", {u"Aggiungi bivio", u"Añadir cruce", u"Add junction"}},
    {"tip.insert_cap", {u"Inserisci CAP", u"Insertar CAP", u"Insert CAP"}},
    {"tip.insert_text", {u"Inserisci testo", u"Insertar texto", u"Insert text"}},
    {"ui.title_placeholder",
     {u"Inserire un nome per il RoadBook", u"Introduce un nombre para el RoadBook",
      u"Enter a name for the RoadBook"}},
    {"status.icon_deleted", {u"Icona eliminata.", u"Icono eliminado.", u"Icon deleted."}},
    {"status.icon_flipped",
     {u"Icona ribaltata (Flip H).", u"Icono volteado (Flip H).", u"Icon flipped (Flip H)."}},
    {"status.select_icon_first",
     {u"Seleziona prima un'icona da ribaltare.", u"Selecciona un icono para voltear.",
      u"Select an icon to flip."}},
    {"status.pdf_working",
     {u"Creazione PDF in corso… potrebbe richiedere ~20 secondi.", u"Creando PDF… puede tardar ~20 segundos.",
      u"Creating PDF… this may take ~20 seconds."}},
    {"status.pdf_saved", {u"PDF salvato in: {path}", u"PDF guardado en: {path}", u"PDF saved to: {path}"}},
    {"status.roadbook_saved", {u"Roadbook salvato.", u"Roadbook guardado.", u"Roadbook saved."}},
    {"status.opened", {u"Aperto: {name}", u"Abierto: {name}", u"Opened: {name}"}},
    {"status.notes", {u"Note: {n}", u"Notas: {n}", u"Notes: {n}"}},
    {"info.save_before_print",
     {u"Per includere il titolo corretto, salva il roadbook prima di stampare.",
      u"Para incluir el título correcto, guarda el roadbook antes de imprimir.",
      u"To include the correct title, save the roadbook before printing."}},
    {"msg.title.info", {u"Informazioni", u"Información", u"Info"}},
    {"msg.title.error", {u"Errore", u"Error", u"Error"}},
    {"error.open",
     {u"Errore apertura roadbook: {err}", u"Error al abrir el roadbook: {err}",
      u"Error opening roadbook: {err}"}},
    {"error.save",
     {u"Errore salvataggio roadbook: {err}", u"Error al guardar el roadbook: {err}",
      u"Error saving roadbook: {err}"}},
    {"error.cap",
     {u"Errore nel calcolo del CAP.", u"Error en el cálculo del CAP.", u"Error calculating CAP."}},
    {"updates.title", {u"Controlla aggiornamenti", u"Buscar actualizaciones", u"Check for updates"}},
    {"updates.text",
     {u"Versione installata: {ver}\n\nPer verificare se esiste una versione più recente, apri la pagina "
      u"ufficiale.",
      u"Versión instalada: {ver}\n\nPara comprobar si hay una versión más reciente, abre la página oficial.",
      u"Installed version: {ver}\n\nTo check whether a newer version exists, open the official page."}},
    {"updates.open_page", {u"Apri pagina", u"Abrir página", u"Open page"}},
    {"updates.close", {u"Chiudi", u"Cerrar", u"Close"}},
    // Reading hostile roadbook files
    {"error.too_deep",
     {u"il documento è annidato oltre {n} livelli", u"el documento está anidado más de {n} niveles",
      u"the document is nested deeper than {n} levels"}},
    {"status.texts_shortened",
     {u"Testi accorciati a {max} caratteri: {n}", u"Textos acortados a {max} caracteres: {n}",
      u"Texts shortened to {max} characters: {n}"}},
};

int language_column(const QString& lang) {
    if (lang == u"it")
        return 0;
    if (lang == u"es")
        return 1;
    if (lang == u"en")
        return 2;
    return -1;
}

const Row* find_row(const QString& key) {
    for (const auto& row : kI18n)
        if (key == QLatin1String(row.key))
            return &row;
    return nullptr;
}

} // namespace

bool is_language(const QString& code) {
    return language_column(code) >= 0;
}

QString lookup_text(const QString& lang, const QString& key) {
    const Row* row = find_row(key);
    if (!row)
        return key;
    const int col = language_column(lang);
    return QString::fromUtf16(row->text[col >= 0 ? col : 2]);
}

std::optional<QString> fill_placeholders(const QString& text, const NamedValues& values) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'}') {
            if (i + 1 < text.size() && text[i + 1] == u'}') {
                out += u'}';
                ++i;
                continue;
            }
            return std::nullopt;
        }
        if (c != u'{') {
            out += c;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == u'{') {
            out += u'{';
            ++i;
            continue;
        }
        const qsizetype close = text.indexOf(u'}', i + 1);
        if (close < 0)
            return std::nullopt;
        const QString name = text.mid(i + 1, close - i - 1);
        if (name.contains(u'{'))
            return std::nullopt;
        const auto it = values.find(name);
        if (it == values.end())
            return std::nullopt;
        out += it->second;
        i = close;
    }
    return out;
}

QString translate(const QString& lang, const QString& key, const NamedValues& values) {
    const QString text = lookup_text(lang, key);
    if (values.empty())
        return text;
    return fill_placeholders(text, values).value_or(text);
}

QString choose_language(const QString& stored, const QString& locale_name) {
    QString lang = stored;
    if (lang.isEmpty()) {
        const QString loc = locale_name.toLower();
        lang = loc.startsWith(u"it")   ? QStringLiteral("it")
               : loc.startsWith(u"es") ? QStringLiteral("es")
                                       : QStringLiteral("en");
    }
    return is_language(lang) ? lang : QStringLiteral("en");
}

std::vector<QString> i18n_keys(const QString& lang) {
    std::vector<QString> keys;
    if (!is_language(lang))
        return keys;
    for (const auto& row : kI18n)
        keys.push_back(QLatin1String(row.key));
    return keys;
}

const std::vector<std::pair<QString, QString>>& tab_keys() {
    static const std::vector<std::pair<QString, QString>> keys{
        {QStringLiteral("t"), QStringLiteral("tab.terrain")},
        {QStringLiteral("a"), QStringLiteral("tab.alerts")},
        {QStringLiteral("i"), QStringLiteral("tab.info")},
        {QStringLiteral("p"), QStringLiteral("tab.poi")},
        {QStringLiteral("s"), QStringLiteral("tab.signs")}};
    return keys;
}

std::optional<QString> tooltip_key(const QString& button_key) {
    static const std::pair<const char*, const char*> keys[] = {
        {"porta_sotto_push_button", "tip.flip_h"}, {"delete_push_button", "tip.delete"},
        {"highway_road_type", "tip.highway"},      {"asphalt_road_type", "tip.asphalt"},
        {"dirt_track_road_type", "tip.dirt"},      {"off_road_type", "tip.offroad"},
        {"bivio_push_button", "tip.add_bivio"},    {"cap_push_button", "tip.insert_cap"},
        {"text_push_button", "tip.insert_text"}};
    for (const auto& [button, tip] : keys)
        if (button_key == QLatin1String(button))
            return QString::fromLatin1(tip);
    return std::nullopt;
}

} // namespace marvane
