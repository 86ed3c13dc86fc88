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
    // Digital roadbook for the OpenRally readers.
    {"menu.export_openrally", {u"Esporta OpenRally GPX", u"Exportar OpenRally GPX", u"Export OpenRally GPX"}},
    {"openrally.title", {u"Esporta OpenRally GPX", u"Exportar OpenRally GPX", u"Export OpenRally GPX"}},
    {"openrally.progress",
     {u"Disegno delle note per OpenRally…", u"Dibujando las notas para OpenRally…",
      u"Drawing the notes for OpenRally…"}},
    {"openrally.cancel", {u"Annulla", u"Cancelar", u"Cancel"}},
    {"openrally.cancelled",
     {u"Esportazione OpenRally annullata.", u"Exportación OpenRally cancelada.",
      u"OpenRally export cancelled."}},
    {"openrally.write_failed",
     {u"Impossibile scrivere il file \"{file}\":\n{err}",
      u"No se puede escribir el archivo \"{file}\":\n{err}", u"Cannot write the file \"{file}\":\n{err}"}},
    {"openrally.done",
     {u"Esportato roadbook OpenRally: {file}", u"Roadbook OpenRally exportado: {file}",
      u"OpenRally roadbook exported: {file}"}},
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
    // Point editing: refusals, questions and reports
    {"edit.no_selection", {u"Selezione mancante", u"Falta la selección", u"No selection"}},
    {"edit.select_for_waypoint",
     {u"Seleziona un punto sulla mappa per aggiungere un waypoint.",
      u"Selecciona un punto en el mapa para añadir un waypoint.",
      u"Select a point on the map to add a waypoint."}},
    {"edit.bad_index", {u"Indice non valido", u"Índice no válido", u"Invalid index"}},
    {"edit.index_out_of_range",
     {u"Indice selezionato {i} fuori range.", u"Índice seleccionado {i} fuera de rango.",
      u"Selected index {i} out of range."}},
    {"status.waypoint_added",
     {u"Aggiunto waypoint sul punto {i}", u"Añadido waypoint en el punto {i}",
      u"Added waypoint at point {i}"}},
    {"edit.select_waypoint_t",
     {u"Seleziona un waypoint (rosso) e riprova: T", u"Selecciona un waypoint (rojo) y vuelve a probar: T",
      u"Select a waypoint (red) and try again: T"}},
    {"edit.bad_index_t",
     {u"Indice selezionato non valido (T)", u"Índice seleccionado no válido (T)",
      u"Selected index not valid (T)"}},
    {"edit.only_start_finish",
     {u"Operazione non consentita: presenti solo inizio/fine",
      u"Operación no permitida: solo hay inicio y fin",
      u"Not allowed: there are only the start and the finish"}},
    {"edit.not_first_last_t",
     {u"Non consentito sul primo o sull'ultimo waypoint (T)",
      u"No permitido en el primer ni en el último waypoint (T)",
      u"Not allowed on the first or the last waypoint (T)"}},
    {"edit.not_a_waypoint",
     {u"Il punto {i} non è un waypoint", u"El punto {i} no es un waypoint", u"Point {i} is not a waypoint"}},
    {"status.waypoint_to_track_point",
     {u"Trasformato waypoint in trackpoint (idx {i})", u"Waypoint convertido en trackpoint (idx {i})",
      u"Turned waypoint into trackpoint (idx {i})"}},
    {"status.point_deleted", {u"Cancellato punto {i}", u"Eliminado el punto {i}", u"Deleted point {i}"}},
    {"status.point_moved", {u"Spostato punto {i}", u"Movido el punto {i}", u"Moved point {i}"}},
    {"edit.need_three_points",
     {u"Servono almeno 3 punti per cancellarne uno", u"Se necesitan al menos 3 puntos para eliminar uno",
      u"At least 3 points are needed to delete one"}},
    {"edit.select_point_a",
     {u"Seleziona un punto e evidenzialo (giallo) e riprova: A",
      u"Selecciona un punto, resáltalo (amarillo) y vuelve a probar: A",
      u"Select a point, highlight it (yellow) and try again: A"}},
    {"edit.needs_next_a",
     {u"Il punto selezionato deve avere un successivo (A)",
      u"El punto seleccionado debe tener uno siguiente (A)", u"The selected point must have a next one (A)"}},
    {"status.mid_point_added",
     {u"Inserito punto intermedio tra {a} e {b}", u"Insertado punto intermedio entre {a} y {b}",
      u"Inserted intermediate point between {a} and {b}"}},
    {"edit.mouse_over_map_l",
     {u"Muovi il mouse sopra la mappa e riprova: L", u"Mueve el ratón sobre el mapa y vuelve a probar: L",
      u"Move the mouse over the map and try again: L"}},
    {"edit.too_far_from_line_l",
     {u"Troppo lontano dalla linea (> {m} m). Avvicina il cursore e riprova: L",
      u"Demasiado lejos de la línea (> {m} m). Acerca el cursor y vuelve a probar: L",
      u"Too far from the line (> {m} m). Move the cursor closer and try again: L"}},
    {"status.line_point_added",
     {u"Inserito punto su linea dopo segmento {k}", u"Insertado punto en la línea tras el segmento {k}",
      u"Inserted point on line after segment {k}"}},
    {"status.reading_cursor",
     {u"Ctrl+L: lettura cursore…", u"Ctrl+L: leyendo el cursor…", u"Ctrl+L: reading the cursor…"}},
    {"title.confirm", {u"Conferma", u"Confirmar", u"Confirm"}},
    {"question.delete_point",
     {u"Vuoi davvero cancellare il punto selezionato?",
      u"¿Seguro que quieres eliminar el punto seleccionado?",
      u"Do you really want to delete the selected point?"}},
    {"title.select_point", {u"Seleziona un punto", u"Selecciona un punto", u"Select a point"}},
    {"edit.click_point_m",
     {u"Clicca un punto sulla mappa (giallo) e riprova M.",
      u"Haz clic en un punto del mapa (amarillo) y vuelve a probar M.",
      u"Click a point on the map (yellow) and try M again."}},
    // Track commands
    {"status.reduce_refused_roadbook",
     {u"Riduzione punti non consentita su un roadbook.", u"Reducción de puntos no permitida en un roadbook.",
      u"Point reduction is not allowed on a roadbook."}},
    {"title.not_allowed",
     {u"Operazione non consentita", u"Operación no permitida", u"Operation not allowed"}},
    {"reduce.refused_modified",
     {u"Il file è stato modificato. Salva o ricarica prima di ridurre i punti.",
      u"El archivo se ha modificado. Guarda o vuelve a cargar antes de reducir los puntos.",
      u"The file has been modified. Save or reload before reducing the points."}},
    {"invert.refused",
     {u"Puoi invertire solo se esistono le sole due note iniziali/finali.",
      u"Solo puedes invertir si existen únicamente las dos notas de inicio y fin.",
      u"You can invert only when there are just the start and finish notes."}},
    {"status.reduced",
     {u"Ridotti i punti (RDP={m} m)", u"Puntos reducidos (RDP={m} m)", u"Points reduced (RDP={m} m)"}},
    {"status.nothing_to_reduce",
     {u"Nessun punto da ridurre: già ottimizzata: {name} ({n} punti)",
      u"Ningún punto que reducir: ya optimizada: {name} ({n} puntos)",
      u"No points to reduce: already optimised: {name} ({n} points)"}},
    {"status.inverted", {u"Invertita la traccia", u"Ruta invertida", u"Track inverted"}},
    // Diagram selection and toolbar
    {"status.blank_click",
     {u"nota={note}  out={out}  bivio={bivio}", u"nota={note}  out={out}  cruce={bivio}",
      u"note={note}  out={out}  junction={bivio}"}},
    {"status.out_selected",
     {u"OUT su nota={note}  (bivio deselezionato)", u"OUT en la nota={note}  (cruce deseleccionado)",
      u"OUT on note={note}  (junction deselected)"}},
    {"status.bivio_selected",
     {u"Bivio selezionato su nota {note}", u"Cruce seleccionado en la nota {note}",
      u"Junction selected on note {note}"}},
    {"status.road_type_0", {u"Tipo strada: ", u"Tipo de carretera: ", u"Road type: "}},
    {"status.road_type_1",
     {u"Tipo strada: Autostrada", u"Tipo de carretera: Autopista", u"Road type: Highway"}},
    {"status.road_type_2", {u"Tipo strada: Asfalto", u"Tipo de carretera: Asfalto", u"Road type: Asphalt"}},
    {"status.road_type_3", {u"Tipo strada: Pista", u"Tipo de carretera: Pista", u"Road type: Dirt track"}},
    {"status.road_type_4",
     {u"Tipo strada: Off-road", u"Tipo de carretera: Off-road", u"Road type: Off-road"}},
    {"status.branch_type_0",
     {u"Spessore bivio: Default", u"Grosor del cruce: Predeterminado", u"Junction width: Default"}},
    {"status.branch_type_1",
     {u"Spessore bivio: Autostrada", u"Grosor del cruce: Autopista", u"Junction width: Highway"}},
    {"status.branch_type_2",
     {u"Spessore bivio: Strada asfaltata", u"Grosor del cruce: Carretera asfaltada",
      u"Junction width: Paved road"}},
    {"status.branch_type_3",
     {u"Spessore bivio: Pista", u"Grosor del cruce: Pista", u"Junction width: Dirt track"}},
    {"status.branch_type_4",
     {u"Spessore bivio: Fuoripista", u"Grosor del cruce: Fuera de pista", u"Junction width: Off-road"}},
    {"status.select_note",
     {u"Seleziona una nota (colonna A).", u"Selecciona una nota (columna A).", u"Select a note (column A)."}},
    {"status.no_valid_branch",
     {u"Nessun bivio valido selezionato.", u"Ningún cruce válido seleccionado.",
      u"No valid junction selected."}},
    {"status.branch_deleted", {u"Bivio eliminato.", u"Cruce eliminado.", u"Junction deleted."}},
    {"status.select_note_for_branch",
     {u"Seleziona una nota (colonna A) prima di aggiungere il bivio.",
      u"Selecciona una nota (columna A) antes de añadir el cruce.",
      u"Select a note (column A) before adding the junction."}},
    {"status.note_not_found", {u"Nota non trovata.", u"Nota no encontrada.", u"Note not found."}},
    {"status.no_delta_out",
     {u"Impossibile calcolare il Δ OUT per questa nota.", u"No se puede calcular el Δ OUT de esta nota.",
      u"Cannot compute the Δ OUT for this note."}},
    {"status.no_note_canvas",
     {u"Canvas della nota non disponibile.", u"Lienzo de la nota no disponible.",
      u"The note's drawing is not available."}},
    {"status.branch_added", {u"Bivio aggiunto", u"Cruce añadido", u"Junction added"}},
    {"status.no_next_waypoint",
     {u"Nessun waypoint successivo.", u"Ningún waypoint siguiente.", u"No next waypoint."}},
    // Diagram selection and toolbar (unknown junction type)
    {"status.branch_type_none", {u"Spessore bivio: ", u"Grosor del cruce: ", u"Junction width: "}},
    // The status line
    {"status.points", {u"{n} punti", u"{n} puntos", u"{n} points"}},
    // Window dialogs, captions and status lines
    {"title.unsaved", {u"Modifica in corso", u"Cambios sin guardar", u"Unsaved changes"}},
    {"question.save_changes",
     {u"Vuoi salvare le modifiche? ", u"¿Quieres guardar los cambios? ",
      u"Do you want to save the changes? "}},
    {"title.file_not_found", {u"File non trovato", u"Archivo no encontrado", u"File not found"}},
    {"error.not_in_program_folder",
     {u"Non trovo '{file}' nella cartella del programma.",
      u"No encuentro '{file}' en la carpeta del programa.", u"Cannot find '{file}' in the program folder."}},
    {"title.choose_logo", {u"Scegli logo", u"Elegir logo", u"Choose logo"}},
    {"filter.images",
     {u"Immagini (*.png *.jpg *.jpeg)", u"Imágenes (*.png *.jpg *.jpeg)", u"Images (*.png *.jpg *.jpeg)"}},
    {"header.km_total", {u"Km Totali:", u"Km totales:", u"Total km:"}},
    {"header.notes", {u"Note:", u"Notas:", u"Notes:"}},
    {"status.ready", {u"Pronto", u"Listo", u"Ready"}},
    {"gpx.read_failed",
     {u"Impossibile leggere il file GPX \"{file}\":\n{err}",
      u"No se puede leer el archivo GPX \"{file}\":\n{err}", u"Cannot read the GPX file \"{file}\":\n{err}"}},
    {"gpx.read_failed_line",
     {u"Impossibile leggere il file GPX \"{file}\":\n{err} (riga {line})",
      u"No se puede leer el archivo GPX \"{file}\":\n{err} (línea {line})",
      u"Cannot read the GPX file \"{file}\":\n{err} (line {line})"}},
    {"title.select_gpx", {u"Seleziona un file GPX", u"Selecciona un archivo GPX", u"Select a GPX file"}},
    {"filter.gpx", {u"File GPX (*.gpx)", u"Archivo GPX (*.gpx)", u"GPX file (*.gpx)"}},
    {"status.gpx_loaded", {u"Caricata traccia GPX", u"Ruta GPX cargada", u"GPX track loaded"}},
    {"title.reduce", {u"Riduzione punti", u"Reducción de puntos", u"Point reduction"}},
    {"question.reduce",
     {u"Hai caricato {n} punti, vuoi provare a ridurli?",
      u"Has cargado {n} puntos, ¿quieres intentar reducirlos?",
      u"You loaded {n} points, do you want to try to reduce them?"}},
    {"title.no_track", {u"Nessuna traccia", u"Ninguna ruta", u"No track"}},
    {"error.load_track_first",
     {u"Carica prima una traccia.", u"Carga primero una ruta.", u"Load a track first."}},
    {"title.save_gpx", {u"Salva traccia GPX", u"Guardar ruta GPX", u"Save GPX track"}},
    {"gpx.write_failed",
     {u"Impossibile scrivere il file GPX \"{file}\":\n{err}",
      u"No se puede escribir el archivo GPX \"{file}\":\n{err}",
      u"Cannot write the GPX file \"{file}\":\n{err}"}},
    {"status.gpx_saved", {u"Salvata traccia GPX", u"Ruta GPX guardada", u"GPX track saved"}},
    {"title.save_roadbook", {u"Salva Roadbook", u"Guardar roadbook", u"Save roadbook"}},
    {"title.open_roadbook", {u"Apri Roadbook", u"Abrir roadbook", u"Open roadbook"}},
    {"error.roadbook_without_track",
     {u"Roadbook senza traccia.", u"Roadbook sin ruta.", u"Roadbook without a track."}},
    {"status.coords_copied",
     {u"Coordinate copiate: {text}", u"Coordenadas copiadas: {text}", u"Coordinates copied: {text}"}},
    {"status.icon_not_found", {u"Icona non trovata.", u"Icono no encontrado.", u"Icon not found."}},
    {"status.select_note_for_icon",
     {u"Seleziona una nota (colonna A) prima di aggiungere un'icona.",
      u"Selecciona una nota (columna A) antes de añadir un icono.",
      u"Select a note (column A) before adding an icon."}},
    {"status.icon_added", {u"Aggiunta icona: {label}", u"Icono añadido: {label}", u"Icon added: {label}"}},
    {"title.paste_icon", {u"Incolla icona", u"Pegar icono", u"Paste icon"}},
    {"error.clipboard_no_image",
     {u"Il clipboard non contiene un’immagine valida.", u"El portapapeles no contiene una imagen válida.",
      u"The clipboard holds no valid image."}},
    {"error.image_not_valid", {u"Immagine non valida.", u"Imagen no válida.", u"The image is not valid."}},
    {"title.rename_icon", {u"Rinomina icona", u"Renombrar icono", u"Rename icon"}},
    {"label.new_name", {u"Nuovo nome:", u"Nuevo nombre:", u"New name:"}},
    {"status.palette_icon_deleted",
     {u"{tab}: icona eliminata", u"{tab}: icono eliminado", u"{tab}: icon deleted"}},
    {"question.save_before_export",
     {u"Il roadbook è stato modificato.\nVuoi salvare prima di esportare?",
      u"El roadbook se ha modificado.\n¿Quieres guardarlo antes de exportar?",
      u"The roadbook has been modified.\nDo you want to save before exporting?"}},
    {"error.save_first",
     {u"Prima salva il roadbook (CTRL+S).", u"Primero guarda el roadbook (CTRL+S).",
      u"Save the roadbook first (CTRL+S)."}},
    {"error.export",
     {u"Errore esportazione:\n{err}", u"Error de exportación:\n{err}", u"Export error:\n{err}"}},
    {"title.export_pack",
     {u"Esporta digitale (ZIP per Pellivo)", u"Exportar digital (ZIP para Pellivo)",
      u"Export digital (ZIP for Pellivo)"}},
    {"question.pack_folder_exists",
     {u"La cartella '{folder}' esiste già.\nVuoi rigenerarla?",
      u"La carpeta '{folder}' ya existe.\n¿Quieres volver a generarla?",
      u"The folder '{folder}' already exists.\nDo you want to make it again?"}},
    {"status.pack_done",
     {u"Esportazione digitale completata.", u"Exportación digital completada.", u"Digital export complete."}},
    {"title.info_short", {u"Info", u"Info", u"Info"}},
    {"title.save_pdf", {u"Salva come PDF", u"Guardar como PDF", u"Save as PDF"}},
    // Reader pack report
    {"pack.report_folder", {u"Cartella: {folder}", u"Carpeta: {folder}", u"Folder: {folder}"}},
    {"pack.report_requested", {u"Icone richieste: {n}", u"Iconos pedidos: {n}", u"Icons asked for: {n}"}},
    {"pack.report_copied", {u"Icone copiate: {n}", u"Iconos copiados: {n}", u"Icons copied: {n}"}},
    {"pack.report_missing", {u"Icone mancanti: {n}", u"Iconos que faltan: {n}", u"Icons missing: {n}"}},
    {"pack.report_rewritten",
     {u"Riferimenti riscritti (lower): {n}", u"Referencias reescritas (lower): {n}",
      u"References rewritten (lower): {n}"}},
    {"pack.report_missing_first",
     {u"Mancanti (prime 15):", u"Faltan (primeros 15):", u"Missing (first 15):"}},
    // Diagram toolbar (the OUT vector selected)
    {"status.deselect_out_for_branch",
     {u"Deseleziona il vettore OUT (clic vuoto nel canvas) prima di aggiungere un bivio.",
      u"Deselecciona el vector OUT (clic en vacío en el lienzo) antes de añadir un cruce.",
      u"Deselect the OUT vector (click an empty spot of the drawing) before adding a junction."}},
    // Move point mode
    {"status.move_mode_on",
     {u"Modalità Muovi punto attiva — clicca nuova posizione o premi Invio per annullare.",
      u"Modo Mover punto activo: haz clic en la nueva posición o pulsa Intro para cancelar.",
      u"Move point mode on: click the new position or press Enter to cancel."}},
    // The map page
    {"page.no_webgl",
     {u"La mappa non può essere mostrata: WebGL non è disponibile su questo computer.",
      u"El mapa no se puede mostrar: WebGL no está disponible en este ordenador.",
      u"The map cannot be shown: WebGL is not available on this computer."}},
    {"page.no_webgl_detail",
     {u"Il roadbook resta utilizzabile. Per vedere la mappa servono una scheda grafica o un driver con "
      u"supporto WebGL.",
      u"El roadbook sigue siendo utilizable. Para ver el mapa hace falta una tarjeta gráfica o un "
      u"controlador compatible con WebGL.",
      u"The roadbook stays usable. To see the map, a graphics card or a driver with WebGL support is "
      u"needed."}},
    {"page.no_library",
     {u"La mappa non può essere mostrata: manca la libreria della mappa (lib/maplibre-gl.js).",
      u"El mapa no se puede mostrar: falta la biblioteca del mapa (lib/maplibre-gl.js).",
      u"The map cannot be shown: the map library is missing (lib/maplibre-gl.js)."}},
    {"page.start_failed",
     {u"La mappa non può essere mostrata: errore all'avvio della mappa.",
      u"El mapa no se puede mostrar: error al iniciar el mapa.",
      u"The map cannot be shown: the map failed to start."}},
    {"page.context_lost",
     {u"La mappa non può essere mostrata: la scheda grafica ha interrotto il disegno.",
      u"El mapa no se puede mostrar: la tarjeta gráfica interrumpió el dibujo.",
      u"The map cannot be shown: the graphics card stopped drawing."}},
    {"page.context_lost_detail",
     {u"La mappa riprenderà appena la scheda grafica sarà di nuovo disponibile.",
      u"El mapa volverá en cuanto la tarjeta gráfica esté de nuevo disponible.",
      u"The map comes back as soon as the graphics card is available again."}},
    {"page.point", {u"Punto ", u"Punto ", u"Point "}},
    {"page.waypoint", {u" · waypoint", u" · waypoint", u" · waypoint"}},
    {"page.frame_track", {u"Mostra tutta la traccia", u"Mostrar toda la ruta", u"Show the whole track"}},
    {"page.title", {u"Mappa", u"Mapa", u"Map"}},
    {"page.map_label", {u"Mappa della traccia", u"Mapa de la ruta", u"Map of the track"}},
    {"page.move_banner",
     {u"Muovi punto: clicca la nuova posizione", u"Mover punto: haz clic en la nueva posición",
      u"Move point: click the new position"}},
    {"page.move_hint", {u"· Invio per annullare", u"· Intro para cancelar", u"· Enter to cancel"}},
    {"page.satellite", {u"Satellite", u"Satélite", u"Satellite"}},
    {"page.satellite_title", {u"Immagini satellitari", u"Imágenes de satélite", u"Satellite images"}},
    {"page.outdoor", {u"Topografica", u"Topográfico", u"Topographic"}},
    {"page.outdoor_title",
     {u"Mappa topografica (OpenTopoMap)", u"Mapa topográfico (OpenTopoMap)",
      u"Topographic map (OpenTopoMap)"}},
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

QString translate(const QString& lang, const UiText& text) {
    return translate(lang, text.key, text.values);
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
