/*
 * Adds two map commands: one picks an extract and a minimum road class and then proposes notes,
 * the other draws road junctions on the existing notes. Both get their roads from roads_for_track,
 * which holds them in _roads and loads them again when _roads_key no longer fits the extract and
 * the track. road_extract links the two: the first command sets it, the second needs it, and it is
 * cleared when a read fails or when the first command ends up without roads.
 */
#include "app/mainwindow.h"
#include "editing/edit_frame.h"
#include "notes/note_row.h"
#include "osm/extract_messages.h"
#include "osm/junction_branches.h"
#include "osm/road_cache.h"
#include "osm/road_settings.h"

#include "app/program_settings.h"
#include "canvas/vector_canvas.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>

namespace marvane {

namespace {

// Settings keys for the last folder and the minimum class. The class is stored as an index into
// kMinClasses, so reordering that array changes what saved settings mean.
constexpr const char* kDirKey = "osm/dir";
constexpr const char* kMinClassKey = "osm/min_class";
// The choices of the minimum class, as the question lists them.
constexpr RoadClass kMinClasses[] = {RoadClass::trail, RoadClass::track, RoadClass::minor};

QString road_cache_folder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .absoluteFilePath(QStringLiteral("roads"));
}

// The size the notes' diagrams have on screen: the first row's, else the usual one.
QSizeF diagram_size(MainWindow& w) {
    // Rows without a canvas, or whose canvas has an empty size, are passed over.
    for (const auto& [num, idx] : w._note_idx_by_num)
        if (NoteRow* row = w._note_row(num); row && row->canvasB && !row->canvasB->size().isEmpty())
            return row->canvasB->size();
    return kNoteDiagramSize;
}

} // namespace

RoadClass road_min_class() {
    const int i = program_settings().value(QLatin1String(kMinClassKey), 0).toInt();
    // A stored index outside 0..2 falls back to trail, the lowest class.
    return kMinClasses[i >= 0 && i < 3 ? i : 0];
}

void MainWindow::add_road_data_actions() {
    menu_map->addSeparator();
    act_dati_stradali = menu_map->addAction(t(QStringLiteral("action.road_data")));
    connect(act_dati_stradali, &QAction::triggered, this, [this] { dati_stradali(); });
    act_disegna_incroci = menu_map->addAction(t(QStringLiteral("action.draw_junctions")));
    connect(act_disegna_incroci, &QAction::triggered, this, [this] { disegna_incroci(); });
}

// Null when no extract or track is set, when the user cancels and when the read fails. The roads
// are shared, so a caller's pointer stays valid after _roads is reset or replaced.
std::shared_ptr<const RoadIndex> MainWindow::roads_for_track() {
    if (road_extract.isEmpty() || !database_traccia)
        return nullptr;
    const QString folder = road_cache_folder();
    // The key takes in the track's points, so after an edit that moves a point the roads in memory
    // no longer match and are loaded again, from the disk cache if it has them.
    const QString key = road_cache_file(folder, road_extract, *database_traccia);
    if (_roads && key == _roads_key)
        return _roads;
    const QString file = QFileInfo(road_extract).fileName();
    auto progress =
        dialogs().progress(this, t(QStringLiteral("osm.title")), t(QStringLiteral("draft.cancel")), 1000);
    const QString label = t(QStringLiteral("osm.reading"), {{QStringLiteral("file"), file}});
    ReadControl control;
    // Both callbacks use the progress dialog by reference, so they may run only until
    // progress.reset() below. The dialog's range is 1000: a share of 0.25 shows as 250.
    control.progress = [&](double share) { progress->set_progress(static_cast<int>(share * 1000.0), label); };
    control.cancelled = [&] { return progress->cancelled(); };
    RoadLoad load = load_roads(road_extract, *database_traccia, folder, control);
    progress.reset();
    if (!load.read.ok()) {
        // A cancel leaves road_extract and _roads as they were, so drawing junctions can be tried
        // again with the same extract; dati_stradali clears the extract itself.
        if (load.read.failure == ExtractRead::Failure::cancelled) {
            aggiorna_status(t(QStringLiteral("osm.cancelled")));
            return nullptr;
        }
        // Said once: an extract that cannot be read is no longer the chosen one.
        dialogs().tell(this, QMessageBox::Warning, t(QStringLiteral("osm.title")),
                       t(extract_failure_text(load.read, file)));
        road_extract.clear();
        _roads.reset();
        return nullptr;
    }
    if (const auto partial = partial_cover_text(load.read.roads))
        dialogs().tell(this, QMessageBox::Information, t(QStringLiteral("osm.title")), t(*partial));
    // The roads and their key are set together, as the test at the top trusts the pair.
    _roads = std::make_shared<const RoadIndex>(std::move(load.read.roads));
    _roads_key = key;
    return _roads;
}

// The extract to take roads from and the smallest road worth a note, then the review of the
// draft with its road junctions.
void MainWindow::dati_stradali() {
    termina_muovi_punto();
    if (point_count(database_traccia) < 3) {
        aggiorna_status(t(QStringLiteral("osm.no_track")));
        return;
    }
    const QString path = dialogs().open_file(this, t(QStringLiteral("osm.pick")),
                                             program_settings().value(QLatin1String(kDirKey)).toString(),
                                             t(QStringLiteral("osm.filter")));
    if (path.isEmpty())
        return;
    // The answer is an index into kMinClasses, so these choices have to stay in that array's
    // order. A negative answer ends the command before anything is saved or changed.
    const int min =
        dialogs().choose_among(this, t(QStringLiteral("osm.title")), t(QStringLiteral("osm.min_class")),
                               {t(QStringLiteral("osm.min.all")), t(QStringLiteral("osm.min.no_trails")),
                                t(QStringLiteral("osm.min.paved"))});
    if (min < 0)
        return;
    // Saved before the read, so the folder and the class are remembered even if the extract turns
    // out unusable.
    program_settings().setValue(QLatin1String(kDirKey), QFileInfo(path).absolutePath());
    program_settings().setValue(QLatin1String(kMinClassKey), min);
    road_extract = path;
    // Without this, a cancelled read would leave the former extract's roads in memory.
    _roads.reset();
    const auto roads = roads_for_track();
    if (!roads) {
        road_extract.clear(); // a cancelled read chooses nothing either
        return;
    }
    aggiorna_status(
        t(QStringLiteral("osm.loaded"), {{QStringLiteral("n"), QString::number(roads->ways.size())}}));
    proponi_note();
}

// The roads at every note drawn on its diagram, with the road types of the roads it is on.
void MainWindow::disegna_incroci() {
    termina_muovi_punto();
    if (road_extract.isEmpty()) {
        aggiorna_status(t(QStringLiteral("osm.pick_first")));
        return;
    }
    const auto roads = roads_for_track();
    if (!roads)
        return;
    TrackDb& db = *database_traccia;
    // Built anew on each call, from the track's points as they are now.
    const RoadJunctions junctions(*roads, db);
    const DrawnJunctions drawn =
        draw_road_junctions(db, waypoint_indices(db), junctions, diagram_size(*this));
    // Notes kept for the branches they already had are not in this count, so a track with only
    // such notes ends here and no edit step is concluded.
    if (drawn.notes == 0) {
        aggiorna_status(t(QStringLiteral("osm.nothing_drawn")));
        return;
    }
    EditOutcome outcome = EditOutcome::done(
        UiText(QStringLiteral("osm.drawn"), {{QStringLiteral("n"), QString::number(drawn.notes)},
                                             {QStringLiteral("b"), QString::number(drawn.branches)},
                                             {QStringLiteral("kept"), QString::number(drawn.kept)}}),
        -1);
    conclude_point_edit(*this, outcome, "step.draw_junctions");
}

} // namespace marvane
