/*
 * Turns a text key and a language code into the words the interface shows, out of one constant
 * table. The key leads through find_row to a row, the code through language_column to one of its
 * three texts, and translate then puts named values into that text. A failed lookup still gives
 * something to show: an unknown key comes back as itself, and an unknown language reads as
 * English. The current language is not kept here, so callers pass it each time. Two short lists at
 * the end lead from tabs and buttons to keys of the same table.
 */
#include "app/i18n.h"

#include <QLocale>

#include <array>

namespace marvane {
namespace {

// One text in all its languages. A row carries the three together, so adding a text means adding
// one row, and adding a language means widening the array, filling every row and giving
// language_column a new index.
struct Row {
    // Compared as Latin-1 and case by case, so a key must be spelled in the code that asks for it
    // exactly as it is here. A misspelled key raises no error: the key itself appears on the
    // screen.
    const char* key;
    // The order is the one language_column counts in, so the two must change together. A row given
    // only two texts still compiles, with a null pointer in the third place. The names in braces
    // must be the same in all three texts: if one language had {num} where the caller passes n,
    // the filling would fail in that language alone and its braces would be shown.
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
    // Rally fields of the notes
    {"status.rally_refused",
     {u"Valori rally non validi ignorati: {n}", u"Valores de rally no válidos ignorados: {n}",
      u"Invalid rally values ignored: {n}"}},
    {"check.no_dss",
     {u"Nessun DSS: la prova speciale non ha una partenza", u"Ningún DSS: la especial no tiene salida",
      u"No DSS: the special stage has no start"}},
    {"check.many_dss",
     {u"Un altro DSS: ce ne deve essere uno solo", u"Otro DSS: solo debe haber uno",
      u"Another DSS: there must be only one"}},
    {"check.dss_not_first",
     {u"Il DSS non è il primo punto rally: la nota {other} viene prima",
      u"El DSS no es el primer punto de rally: la nota {other} va antes",
      u"The DSS is not the first rally point: note {other} comes before it"}},
    {"check.ass_not_last",
     {u"L'ASS non è l'ultimo punto rally: la nota {other} viene dopo",
      u"El ASS no es el último punto de rally: la nota {other} va después",
      u"The ASS is not the last rally point: note {other} comes after it"}},
    {"check.zone_not_closed",
     {u"Zona di velocità aperta e mai chiusa (manca l'FZ)",
      u"Zona de velocidad abierta y nunca cerrada (falta el FZ)",
      u"Speed zone opened and never closed (no FZ)"}},
    {"check.zone_not_opened",
     {u"Fine zona (FZ) senza una zona aperta", u"Fin de zona (FZ) sin una zona abierta",
      u"Zone end (FZ) without an open zone"}},
    {"check.zone_no_limit",
     {u"DZ senza limite di velocità", u"DZ sin límite de velocidad", u"DZ without a speed limit"}},
    {"check.not_increasing",
     {u"La distanza non aumenta dopo la nota {other}", u"La distancia no aumenta después de la nota {other}",
      u"The distance does not increase after note {other}"}},
    {"check.too_close",
     {u"A {m} m dalla nota {other}: sotto i 200 m, da unire",
      u"A {m} m de la nota {other}: menos de 200 m, a unir",
      u"{m} m from note {other}: under 200 m, merge them"}},
    {"check.inside_clear",
     {u"A {m} m dalla nota {other}, dentro il suo raggio di validazione di {clear} m",
      u"A {m} m de la nota {other}, dentro de su radio de validación de {clear} m",
      u"{m} m from note {other}, inside its clear radius of {clear} m"}},
    {"check.first_too_near",
     {u"Primo waypoint a {m} m dalla partenza: ne servono almeno {min}",
      u"Primer waypoint a {m} m de la salida: se necesitan al menos {min}",
      u"First waypoint {m} m after the start: it needs at least {min}"}},
    {"check.open_range",
     {u"Raggio di apertura di {value} m fuori da {min}–{max} m",
      u"Radio de apertura de {value} m fuera de {min}–{max} m",
      u"Open radius of {value} m outside {min}–{max} m"}},
    {"check.clear_range",
     {u"Raggio di validazione di {value} m fuori da {min}–{max} m",
      u"Radio de validación de {value} m fuera de {min}–{max} m",
      u"Clear radius of {value} m outside {min}–{max} m"}},
    {"check.empty",
     {u"Nessun problema: il roadbook è pronto per i lettori digitali.",
      u"Ningún problema: el roadbook está listo para los lectores digitales.",
      u"No problems: the roadbook is ready for digital readers."}},
    {"check.title", {u"Verifica roadbook", u"Verificar roadbook", u"Check roadbook"}},
    {"menu.check_roadbook", {u"Verifica roadbook", u"Verificar roadbook", u"Check roadbook"}},
    {"check.export_warning",
     {u"La verifica ha trovato {n} problemi:\n\n{lines}",
      u"La verificación ha encontrado {n} problemas:\n\n{lines}",
      u"The check found {n} problems:\n\n{lines}"}},
    {"check.export_anyway", {u"Esporta comunque", u"Exportar igualmente", u"Export anyway"}},
    {"check.cancel", {u"Annulla", u"Cancelar", u"Cancel"}},
    {"cli.check_usage",
     {u"Uso: marvane check ROADBOOK.json", u"Uso: marvane check ROADBOOK.json",
      u"Usage: marvane check ROADBOOK.json"}},
    {"cli.cannot_read",
     {u"Impossibile leggere \"{file}\": {err}", u"No se puede leer \"{file}\": {err}",
      u"Cannot read \"{file}\": {err}"}},
    {"cli.no_track",
     {u"il roadbook non ha traccia", u"el roadbook no tiene ruta", u"the roadbook has no track"}},
    {"check.again", {u"Ripeti verifica", u"Repetir verificación", u"Check again"}},
    {"step.rally", {u"tipo rally della nota", u"tipo de rally de la nota", u"rally kind of the note"}},
    {"rally.number_tip",
     {u"Tasto destro: tipo rally, raggi, limite, azzeramento",
      u"Botón derecho: tipo de rally, radios, límite, puesta a cero",
      u"Right-click: rally kind, radii, limit, reset"}},
    {"rally.no_kind", {u"Nessun tipo rally", u"Ningún tipo de rally", u"No rally kind"}},
    {"rally.more",
     {u"Raggi, limite, azzeramento, tempo…", u"Radios, límite, puesta a cero, tiempo…",
      u"Radii, limit, reset, time…"}},
    {"rally.dialog_title", {u"Nota {n}: dati rally", u"Nota {n}: datos de rally", u"Note {n}: rally fields"}},
    {"rally.open", {u"Raggio di apertura (m)", u"Radio de apertura (m)", u"Open radius (m)"}},
    {"rally.clear", {u"Raggio di validazione (m)", u"Radio de validación (m)", u"Clear radius (m)"}},
    {"rally.speed", {u"Limite di velocità (km/h)", u"Límite de velocidad (km/h)", u"Speed limit (km/h)"}},
    {"rally.neutralization", {u"Neutralizzazione (s)", u"Neutralización (s)", u"Neutralization (s)"}},
    {"rally.reset",
     {u"Azzera la distanza da questa nota", u"Poner a cero la distancia desde esta nota",
      u"Reset the distance from this note"}},
    {"rally.show_coordinates",
     {u"Mostra le coordinate al lettore", u"Mostrar las coordenadas al lector",
      u"Show the coordinates on the reader"}},
    {"rally.none", {u"—", u"—", u"—"}},
    {"kind.wpm", {u"Waypoint mascherato", u"Waypoint enmascarado", u"Masked waypoint"}},
    {"kind.wpv", {u"Waypoint visibile", u"Waypoint visible", u"Visible waypoint"}},
    {"kind.wps", {u"Waypoint di sicurezza", u"Waypoint de seguridad", u"Safety waypoint"}},
    {"kind.wpe", {u"Waypoint eclissi", u"Waypoint eclipse", u"Eclipse waypoint"}},
    {"kind.wpc", {u"Waypoint di controllo", u"Waypoint de control", u"Control waypoint"}},
    {"kind.wpn", {u"Waypoint di navigazione", u"Waypoint de navegación", u"Navigation waypoint"}},
    {"kind.wpp", {u"Waypoint di passaggio", u"Waypoint de paso", u"Passage waypoint"}},
    {"kind.dss", {u"Partenza della speciale", u"Salida de la especial", u"Start of the special stage"}},
    {"kind.ass", {u"Arrivo della speciale", u"Llegada de la especial", u"Finish of the special stage"}},
    {"kind.dz", {u"Inizio zona di velocità", u"Inicio de zona de velocidad", u"Speed zone start"}},
    {"kind.fz", {u"Fine zona di velocità", u"Fin de zona de velocidad", u"Speed zone end"}},
    {"kind.dt", {u"Inizio trasferimento", u"Inicio de enlace", u"Transfer start"}},
    {"kind.ft", {u"Fine trasferimento", u"Fin de enlace", u"Transfer end"}},
    {"kind.checkpoint", {u"Controllo", u"Control", u"Checkpoint"}},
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
    // Digital roadbook for the OpenRally readers.
    {"menu.export_openrally", {u"Esporta OpenRally GPX", u"Exportar OpenRally GPX", u"Export OpenRally GPX"}},
    {"openrally.title", {u"Esporta OpenRally GPX", u"Exportar OpenRally GPX", u"Export OpenRally GPX"}},
    {"openrally.progress",
     {u"Disegno delle note per OpenRally…", u"Dibujando las notas para OpenRally…", u"Drawing the notes for OpenRally…"}},
    {"openrally.cancel", {u"Annulla", u"Cancelar", u"Cancel"}},
    {"openrally.cancelled",
     {u"Esportazione OpenRally annullata.", u"Exportación OpenRally cancelada.", u"OpenRally export cancelled."}},
    {"openrally.write_failed",
     {u"Impossibile scrivere il file \"{file}\":\n{err}", u"No se puede escribir el archivo \"{file}\":\n{err}",
      u"Cannot write the file \"{file}\":\n{err}"}},
    {"openrally.done",
     {u"Esportato roadbook OpenRally: {file}", u"Roadbook OpenRally exportado: {file}",
      u"OpenRally roadbook exported: {file}"}},
    // A first draft of the roadbook from the track.
    {"action.propose_notes", {u"Proponi note", u"Proponer notas", u"Propose notes"}},
    {"draft.title", {u"Note proposte", u"Notas propuestas", u"Proposed notes"}},
    {"draft.threshold", {u"Svolta minima:", u"Giro mínimo:", u"Smallest turn:"}},
    {"draft.accept_all", {u"Accetta tutte", u"Aceptar todas", u"Accept all"}},
    {"draft.accept_checked", {u"Accetta le spuntate", u"Aceptar las marcadas", u"Accept checked"}},
    {"draft.cancel", {u"Annulla", u"Cancelar", u"Cancel"}},
    {"draft.none",
     {u"Nessuna nota da proporre con questa soglia.", u"Ninguna nota que proponer con este umbral.",
      u"No note to propose at this threshold."}},
    {"draft.no_track",
     {u"Proponi note: serve una traccia di almeno tre punti.", u"Proponer notas: hace falta una ruta de al menos tres puntos.",
      u"Propose notes: a track of at least three points is needed."}},
    {"draft.accepted", {u"Aggiunte {n} note proposte", u"Añadidas {n} notas propuestas", u"Added {n} proposed notes"}},
    {"draft.line", {u"km {km} · {reason} {deg}°", u"km {km} · {reason} {deg}°", u"km {km} · {reason} {deg}°"}},
    {"draft.reason.turn_right", {u"svolta a destra", u"giro a la derecha", u"right turn"}},
    {"draft.reason.turn_left", {u"svolta a sinistra", u"giro a la izquierda", u"left turn"}},
    {"draft.reason.hairpin_right", {u"tornante a destra", u"horquilla a la derecha", u"right hairpin"}},
    {"draft.reason.hairpin_left", {u"tornante a sinistra", u"horquilla a la izquierda", u"left hairpin"}},
    {"draft.reason.bend_right",
     {u"curva a destra dopo un rettilineo", u"curva a la derecha tras una recta", u"right bend after a straight"}},
    {"draft.reason.bend_left",
     {u"curva a sinistra dopo un rettilineo", u"curva a la izquierda tras una recta", u"left bend after a straight"}},
    {"draft.reason.crossing", {u"incrocio della traccia con sé stessa", u"cruce de la ruta consigo misma", u"the track meets itself"}},
    {"cli.propose_usage",
     {u"Uso: marvane propose TRACCIA.gpx|ROADBOOK.json USCITA.json [--min-turn GRADI] [--spacing METRI]",
      u"Uso: marvane propose RUTA.gpx|ROADBOOK.json SALIDA.json [--min-turn GRADOS] [--spacing METROS]",
      u"Usage: marvane propose TRACK.gpx|ROADBOOK.json OUT.json [--min-turn DEGREES] [--spacing METRES]"}},
    {"step.accept_proposals", {u"accetta note proposte", u"aceptar notas propuestas", u"accept proposed notes"}},
    // Diagram editing: the names of the toolbar's steps.
    {"step.flip_icon", {u"rifletti icona", u"voltear icono", u"flip icon"}},
    {"step.delete_icon", {u"elimina icona", u"eliminar icono", u"delete icon"}},
    {"step.delete_branch", {u"elimina bivio", u"eliminar cruce", u"delete junction"}},
    {"step.branch_road_type", {u"cambia tipo bivio", u"cambiar tipo de cruce", u"change junction type"}},
    {"step.road_type", {u"cambia tipo strada", u"cambiar tipo de carretera", u"change road type"}},
    {"step.edit_icon", {u"modifica icona", u"modificar icono", u"edit icon"}},
    {"step.add_branch", {u"aggiungi bivio", u"añadir cruce", u"add junction"}},
    {"step.edit_branch", {u"modifica bivio", u"modificar cruce", u"edit junction"}},
    {"step.cap_on", {u"inserisci CAP", u"insertar CAP", u"insert CAP"}},
    {"step.cap_off", {u"togli CAP", u"quitar CAP", u"remove CAP"}},
    // Undo and redo: the commands, the status line and the names of the steps.
    {"menu.undo", {u"Annulla", u"Deshacer", u"Undo"}},
    {"menu.redo", {u"Ripeti", u"Rehacer", u"Redo"}},
    {"menu.undo_step", {u"Annulla: {step}", u"Deshacer: {step}", u"Undo: {step}"}},
    {"menu.redo_step", {u"Ripeti: {step}", u"Rehacer: {step}", u"Redo: {step}"}},
    {"status.undone", {u"Annullato: {step}", u"Deshecho: {step}", u"Undone: {step}"}},
    {"status.redone", {u"Ripetuto: {step}", u"Rehecho: {step}", u"Redone: {step}"}},
    {"step.edit", {u"modifica", u"modificación", u"edit"}},
    {"step.add_waypoint",
     {u"aggiungi waypoint sul punto {i}", u"añade waypoint en el punto {i}", u"add waypoint at point {i}"}},
    {"step.add_mid_point",
     {u"inserisci punto intermedio {i}", u"inserta punto intermedio {i}", u"insert intermediate point {i}"}},
    {"step.add_on_line",
     {u"inserisci punto su linea {i}", u"inserta punto en la línea {i}", u"insert point on line {i}"}},
    {"step.wp_to_tp",
     {u"trasforma waypoint {i} in trackpoint", u"convierte waypoint {i} en trackpoint",
      u"turn waypoint {i} into track point"}},
    {"step.delete_point", {u"elimina punto {i}", u"elimina punto {i}", u"delete point {i}"}},
    {"step.move_point", {u"sposta punto {i}", u"mueve punto {i}", u"move point {i}"}},
    {"step.reduce", {u"riduci punti", u"reduce puntos", u"reduce points"}},
    {"step.invert", {u"inverti traccia", u"invierte la ruta", u"invert track"}},
    {"step.note_text", {u"modifica testo nota {n}", u"edita texto de la nota {n}", u"edit text of note {n}"}},
    {"step.title", {u"modifica titolo", u"edita título", u"edit title"}},
    {"step.logo", {u"cambia logo", u"cambia logo", u"change logo"}},
    // Icon palette.
    {"step.place_icon", {u"aggiungi icona", u"añadir icono", u"add icon"}},
    {"palette.paste_failed",
     {u"Impossibile salvare l'icona {file}: {err}", u"No se pudo guardar el icono {file}: {err}",
      u"Could not save the icon {file}: {err}"}},
    // PDF output
    {"progress.pdf_rows",
     {u"Note stampate: {done} / {total}", u"Notas impresas: {done} / {total}",
      u"Notes printed: {done} / {total}"}},
    {"pdf.cancel", {u"Annulla", u"Cancelar", u"Cancel"}},
    {"pdf.progress_title", {u"Creazione PDF", u"Creación del PDF", u"Creating the PDF"}},
    {"status.pdf_cancelled",
     {u"Creazione PDF annullata: nessun file scritto.",
      u"Creación del PDF cancelada: no se escribió ningún archivo.",
      u"PDF creation cancelled: no file written."}},
    {"error.pdf_write",
     {u"Impossibile scrivere il PDF {path}:\n{err}", u"No se pudo escribir el PDF {path}:\n{err}",
      u"Could not write the PDF {path}:\n{err}"}},
    {"error.pdf_layout",
     {u"formato di pagina non valido", u"formato de página no válido", u"the page layout is not valid"}},
    {"error.pdf_start",
     {u"impossibile iniziare il disegno delle pagine", u"no se pudo empezar a dibujar las páginas",
      u"the pages could not be started"}},
    {"error.pdf_draw",
     {u"disegno delle pagine non riuscito", u"no se pudieron dibujar las páginas",
      u"the pages could not be drawn"}},
    // Route-only GPX files, desktop openers, the map's offline notice, reduction distances.
    {"gpx.no_points",
     {u"Il file GPX \"{file}\" non contiene punti di traccia né di percorso: non c'è nulla da caricare.",
      u"El archivo GPX \"{file}\" no contiene puntos de track ni de ruta: no hay nada que cargar.",
      u"The GPX file \"{file}\" holds no track or route points: there is nothing to load."}},
    {"status.route_loaded",
     {u"Caricato il percorso GPX: il file non ha una traccia",
      u"Cargada la ruta GPX: el archivo no tiene track", u"Loaded the GPX route: the file has no track"}},
    {"open.failed_title", {u"Impossibile aprire", u"No se puede abrir", u"Cannot open"}},
    {"open.failed_file",
     {u"Nessun programma ha potuto aprire il file:\n{path}",
      u"Ningún programa ha podido abrir el archivo:\n{path}", u"No program could open the file:\n{path}"}},
    {"open.failed_guide",
     {u"Nessun programma ha potuto aprire la guida. Puoi aprirla a mano, è qui:\n{path}",
      u"Ningún programa ha podido abrir la guía. Puedes abrirla a mano, está aquí:\n{path}",
      u"No program could open the guide. You can open it yourself, it is here:\n{path}"}},
    {"open.failed_address",
     {u"Nessun programma ha potuto aprire l'indirizzo:\n{url}",
      u"Ningún programa ha podido abrir la dirección:\n{url}", u"No program could open the address:\n{url}"}},
    {"map.offline_notice",
     {u"Mappa non disponibile offline: si vede solo la traccia",
      u"Mapa no disponible sin conexión: solo se ve la ruta",
      u"Map not available offline: only the track is shown"}},
    {"status.distance_change",
     {u"{before} km → {after} km", u"{before} km → {after} km", u"{before} km → {after} km"}},
    // Autosave and crash recovery.
    {"recovery.title", {u"Recupero roadbook", u"Recuperación del roadbook", u"Roadbook recovery"}},
    {"recovery.question",
     {u"È rimasta una copia del lavoro non salvato sul roadbook «{title}», fatta il {time}.\n\nVuoi "
      u"recuperarla?",
      u"Quedó una copia del trabajo sin guardar del roadbook «{title}», hecha el {time}.\n\n¿Quieres "
      u"recuperarla?",
      u"A copy of unsaved work on the roadbook “{title}” was left, made on {time}.\n\nDo you want to "
      u"recover it?"}},
    {"recovery.untitled", {u"senza titolo", u"sin título", u"untitled"}},
    {"recovery.recover", {u"Recupera", u"Recuperar", u"Recover"}},
    {"recovery.discard", {u"Elimina", u"Descartar", u"Discard"}},
    {"recovery.later", {u"Più tardi", u"Más tarde", u"Later"}},
    {"recovery.unreadable",
     {u"La copia di recupero \"{file}\" non si può leggere: {err}\nLa copia resta al suo posto.",
      u"La copia de recuperación \"{file}\" no se puede leer: {err}\nLa copia se queda donde está.",
      u"The recovery copy \"{file}\" cannot be read: {err}\nThe copy stays where it is."}},
    {"recovery.not_taken",
     {u"Impossibile recuperare la copia \"{file}\": {err}",
      u"No se pudo recuperar la copia \"{file}\": {err}",
      u"The copy \"{file}\" could not be recovered: {err}"}},
    {"recovery.recovered",
     {u"Roadbook recuperato: salvalo per conservarlo.", u"Roadbook recuperado: guárdalo para conservarlo.",
      u"Roadbook recovered: save it to keep it."}},
    {"recovery.autosave_failed",
     {u"Copia di recupero non riuscita: {err}", u"No se pudo hacer la copia de recuperación: {err}",
      u"Recovery copy failed: {err}"}},
    // Reading hostile roadbook files
    {"error.too_deep",
     {u"il documento è annidato oltre {n} livelli", u"el documento está anidado más de {n} niveles",
      u"the document is nested deeper than {n} levels"}},
    {"status.texts_shortened",
     {u"Testi accorciati a {max} caratteri: {n}", u"Textos acortados a {max} caracteres: {n}",
      u"Texts shortened to {max} characters: {n}"}},
};

// Gives the index of a language's text within a row, or -1 for a code it doesn't know. The match
// is exact: "es" gives 1, while "ES" and "es_ES" both give -1, so a locale name has to be cut down
// to its two letters first, as choose_language does. Callers must test for -1 before they index
// with the result.
int language_column(const QString& lang) {
    if (lang == u"it")
        return 0;
    if (lang == u"es")
        return 1;
    if (lang == u"en")
        return 2;
    // Kept apart from the English index so that is_language can tell an unknown code from "en";
    // lookup_text makes the step from -1 to English by itself.
    return -1;
}

// Walks the table from the top and stops at the first match, so if a key were entered twice the
// later row would never be read. The pointer leads into the constant table and stays valid for the
// whole run; null means that no row has the key.
const Row* find_row(const QString& key) {
    for (const auto& row : kI18n)
        if (key == QLatin1String(row.key))
            return &row;
    return nullptr;
}

} // namespace

// True for exactly the codes that have a column in the table, so a language added to
// language_column is accepted here with no further change. The empty string is not a language.
bool is_language(const QString& code) {
    return language_column(code) >= 0;
}

// Two different fallbacks meet here. A key without a row is returned unchanged, whatever the
// language, which keeps the gap visible on the screen. A language without a column still gets a
// real text, the English one: lookup_text("fr", "menu.exit") gives "Exit". Placeholders are left
// as they stand in the table; translate is the one that fills them.
QString lookup_text(const QString& lang, const QString& key) {
    const Row* row = find_row(key);
    // The key is settled before the language, because the row is needed for the text and an
    // unknown key gives the same answer in every language.
    if (!row)
        return key;
    const int col = language_column(lang);
    // The 2 is the English place in Row::text and must follow it if the order changes. No length
    // is passed, so the text is read up to its closing zero.
    return QString::fromUtf16(row->text[col >= 0 ? col : 2]);
}

// Replaces each {name} with its value in one pass from left to right, and reads {{ and }} as
// single literal braces. It is all or nothing: a lone brace, an unclosed placeholder or a name
// without a value gives nullopt, never a half-filled text. Values that the text doesn't mention
// are ignored, so a caller may pass more than one language uses. An empty text gives an empty
// string, not nullopt.
std::optional<QString> fill_placeholders(const QString& text, const NamedValues& values) {
    QString out;
    // Only a first guess at the length: a long path put in place of {path} makes the string grow
    // past it.
    out.reserve(text.size());
    // The index is moved on inside the body as well, past the second brace of a pair or to the end
    // of a placeholder. Each of those steps stops on the last character used, because the loop's
    // own ++i then goes to the next one.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The closing brace of a placeholder doesn't reach this test, since the index jumps over
        // it below. A } found here is therefore either the first of a doubled pair or a stray one.
        if (c == u'}') {
            if (i + 1 < text.size() && text[i + 1] == u'}') {
                out += u'}';
                // Passes over the second brace of the pair; without this step it would be read
                // again as a stray brace and the whole text refused.
                ++i;
                continue;
            }
            // A single } outside a placeholder is refused rather than copied, so that a slip in a
            // text doesn't pass for a literal brace, which has to be written twice.
            return std::nullopt;
        }
        if (c != u'{') {
            out += c;
            continue;
        }
        // Tested before a name is looked for, or the second brace would be taken as part of the
        // name. With n = 5, "{{n}}" gives "{n}" with no lookup at all, while "{{{n}}}" gives
        // "{5}": the first two braces become one, then {n} is filled, then the last two become
        // one.
        if (i + 1 < text.size() && text[i + 1] == u'{') {
            out += u'{';
            ++i;
            continue;
        }
        // The search starts just after the opening brace and takes the nearest }, so a name can't
        // hold a closing brace. A text that ends before one is found, such as "Note: {n", is
        // refused.
        const qsizetype close = text.indexOf(u'}', i + 1);
        if (close < 0)
            return std::nullopt;
        // Takes what lies between the two braces. In "Note: {n}" the opening brace is at 6 and the
        // closing one at 8, so this is mid(7, 1), "n". Spaces are kept, so "{ n }" asks for a name
        // with spaces around it, and "{}" asks for the empty name.
        const QString name = text.mid(i + 1, close - i - 1);
        // An opening brace inside the name means that an earlier placeholder was not closed: in
        // "{a{b}" the nearest } would give the name "a{b". The text is refused before that is
        // looked up.
        if (name.contains(u'{'))
            return std::nullopt;
        // The name must match one of the values exactly. One that is missing gives up the whole
        // text, even if the placeholders before it were already filled, and what is in out so far
        // is dropped.
        const auto it = values.find(name);
        if (it == values.end())
            return std::nullopt;
        // The value goes in as it is and is not scanned again, so a file name or title with braces
        // in it keeps them and can't be taken for a placeholder.
        out += it->second;
        // Leaves the index on the closing brace. In "Note: {n}" it goes from 6 to 8, and the
        // loop's step to 9 ends the text; with n = 12 the result is "Note: 12".
        i = close;
    }
    return out;
}

// The lookup and the filling in one call: translate("es", "status.notes", ...) with n = 12 finds
// "Notas: {n}" and returns "Notas: 12". It has no way to report a failure, so the caller gets a
// text to show in every case, at worst the bare key or the unfilled text.
QString translate(const QString& lang, const QString& key, const NamedValues& values) {
    const QString text = lookup_text(lang, key);
    // With no values the text is returned just as the table has it and the brace rules are not
    // applied, so a doubled brace would stay doubled here but come out single once a value is
    // passed.
    if (values.empty())
        return text;
    // If the filling is refused, the text is shown with its braces. A sentence with {err} still in
    // it tells the user more than an empty message would, and shows which value was not given.
    return fill_placeholders(text, values).value_or(text);
}

// Picks the language to use, always one of the three codes. A stored choice comes before the
// locale, which is looked at only when nothing is stored. So "es" stored under an Italian locale
// gives "es", and nothing stored under "it_CH" gives "it". A stored code the table doesn't know,
// such as "fr", gives English and does not go back to the locale.
QString choose_language(const QString& stored, const QString& locale_name) {
    QString lang = stored;
    if (lang.isEmpty()) {
        // startsWith minds the case, so the name is lowered first. Only its beginning counts:
        // "es_ES", "es_MX" and "ES" all lead to "es", and a name that begins with neither "it" nor
        // "es", or an empty one, leads to English.
        const QString loc = locale_name.toLower();
        lang = loc.startsWith(u"it")   ? QStringLiteral("it")
               : loc.startsWith(u"es") ? QStringLiteral("es")
                                       : QStringLiteral("en");
    }
    // A code taken from the locale passes this test in every case; it is there for the stored one,
    // which is used as it was read. The case is not lowered for it, so a stored "IT" ends as
    // English.
    return is_language(lang) ? lang : QStringLiteral("en");
}

// Lists the keys that have a text in the given language, in table order. As each row holds all the
// languages, the list is the same for every known code, and the language serves only to tell a
// known code from an unknown one, which gives an empty list.
std::vector<QString> i18n_keys(const QString& lang) {
    std::vector<QString> keys;
    if (!is_language(lang))
        return keys;
    for (const auto& row : kI18n)
        keys.push_back(QLatin1String(row.key));
    return keys;
}

// Pairs the short code of each tab with the key of its title. The second value is a key and not a
// title, so it has to go through lookup_text or translate, and again after a change of language. A
// vector keeps the pairs in the order written, t, a, i, p, s, where a map would sort them by code.
const std::vector<std::pair<QString, QString>>& tab_keys() {
    // Built at the first call and kept until the program ends, so the reference handed out stays
    // valid and later calls cost nothing. Each key named here needs its row in kI18n, or the tab
    // would show the key.
    static const std::vector<std::pair<QString, QString>> keys{
        {QStringLiteral("t"), QStringLiteral("tab.terrain")},
        {QStringLiteral("a"), QStringLiteral("tab.alerts")},
        {QStringLiteral("i"), QStringLiteral("tab.info")},
        {QStringLiteral("p"), QStringLiteral("tab.poi")},
        {QStringLiteral("s"), QStringLiteral("tab.signs")}};
    return keys;
}

// Gives the key of a button's tooltip, not the tooltip itself: "delete_push_button" gives
// "tip.delete", which lookup_text then turns into "Eliminar seleccionado" for "es". The button's
// name must match exactly, and a button that is not in the list gives nullopt, so the caller can
// tell "no tooltip" from a text.
std::optional<QString> tooltip_key(const QString& button_key) {
    // A button's name doesn't have to resemble its tip, as with porta_sotto_push_button and
    // tip.flip_h, so the pairing can't be worked out and has to be written here. Renaming a button
    // without changing its entry makes the lookup give nullopt for it, with no error when
    // building.
    static const std::pair<const char*, const char*> keys[] = {
        {"porta_sotto_push_button", "tip.flip_h"}, {"delete_push_button", "tip.delete"},
        {"highway_road_type", "tip.highway"},      {"asphalt_road_type", "tip.asphalt"},
        {"dirt_track_road_type", "tip.dirt"},      {"off_road_type", "tip.offroad"},
        {"bivio_push_button", "tip.add_bivio"},    {"cap_push_button", "tip.insert_cap"},
        {"text_push_button", "tip.insert_text"}};
    // A plain walk is enough for so short a list; the names are plain Latin-1 literals and become
    // a QString only for the one that matches.
    for (const auto& [button, tip] : keys)
        if (button_key == QLatin1String(button))
            return QString::fromLatin1(tip);
    return std::nullopt;
}

} // namespace marvane
