/*
 * Runs the point commands W, A, L, T and Del through the window and checks what they say and what
 * they change. A test puts a selection or a cursor position on the test page, calls the command
 * and waits for its status text or dialog, because the page's answer arrives after the call
 * returns. It then compares the track, the note counters, the modified flag and the track copy
 * sent to the page. Refused commands are compared by a dump of all records taken beforehand.
 */
#include "editing/point_insertion.h"
#include "editing_fixture.h"
#include "map/page_scripts.h"
#include "track/geodesy.h"

#include <gtest/gtest.h>

#include <cmath>

namespace marvane {
namespace {

using test::EditingWindow;
using test::TestWindow;

// Longitude first, with 17 significant digits so that even neighbouring doubles stay distinct as
// text; the threshold test tells two such cursors apart.
QVariant cursor(double lng, double lat) {
    return QVariant(QStringLiteral("[%1, %2]").arg(lng, 0, 'g', 17).arg(lat, 0, 'g', 17));
}

// One refused command: what the page answers as its selection and how the window must report it.
// The name is printed when a check fails, to tell the rows apart.
struct Refusal {
    const char* name;
    std::function<void(MainWindow&)> command;
    QVariant answer;
    QString kind; // "status", or the message box icon for "tell"
    QString text;
};

TEST(PointCommandsWindow, AnswersThatNameNoUsablePoint) {
    using M = MainWindow;
    const QVariant null;
    const QVariant text(QStringLiteral("abc"));
    // The track in this test has six points, 0 to 5, so 6 is the first index past the end.
    const QVariant beyond(6);
    // The commands word the same bad answer differently. W and A treat text like no selection,
    // while T and Del report an invalid index. An index past the end is out of range for W and
    // Del, a point without a successor for A, and one of the ends for T. The answer -1.5 is
    // reported as -1, its fraction cut off toward zero.
    const Refusal cases[] = {
        {"W null", &M::aggiungi_waypoint, null, "information",
         "Seleziona un punto sulla mappa per aggiungere un waypoint."},
        {"W text", &M::aggiungi_waypoint, text, "information",
         "Seleziona un punto sulla mappa per aggiungere un waypoint."},
        {"W beyond", &M::aggiungi_waypoint, beyond, "warning", "Indice selezionato 6 fuori range."},
        {"W negative", &M::aggiungi_waypoint, QVariant(-1.5), "warning",
         "Indice selezionato -1 fuori range."},
        {"A null", &M::aggiungi_punto_intermedio, null, "status",
         "Seleziona un punto e evidenzialo (giallo) e riprova: A"},
        {"A text", &M::aggiungi_punto_intermedio, text, "status",
         "Seleziona un punto e evidenzialo (giallo) e riprova: A"},
        {"A beyond", &M::aggiungi_punto_intermedio, beyond, "status",
         "Il punto selezionato deve avere un successivo (A)"},
        {"T null", &M::trasforma_waypoint_in_trackpoint, null, "status",
         "Seleziona un waypoint (rosso) e riprova: T"},
        {"T text", &M::trasforma_waypoint_in_trackpoint, text, "status", "Indice selezionato non valido (T)"},
        {"T beyond", &M::trasforma_waypoint_in_trackpoint, beyond, "status",
         "Non consentito sul primo o sull'ultimo waypoint (T)"},
        {"Del null", &M::cancella_punto, null, "status", "Seleziona un punto (giallo) e riprova: Del"},
        {"Del text", &M::cancella_punto, text, "status", "Indice selezionato non valido (Del)"},
        {"Del beyond", &M::cancella_punto, beyond, "status", "Indice fuori range (Del)"},
        {"Del first", &M::cancella_punto, QVariant(0), "status",
         "Il primo e l'ultimo punto non possono essere cancellati"},
    };
    for (const auto& c : cases) {
        // A new window for each row keeps dialogs, status text and the modified flag of one
        // refusal out of the next.
        EditingWindow w;
        w.load(6, {0, 3, 5});
        const QStringList before = w.dump();
        w.page->selected = c.answer;
        c.command(*w);
        if (c.kind == QLatin1String("status")) {
            EXPECT_TRUE(w.wait_status(c.text)) << c.name << ": " << w.status().toStdString();
            // A refusal in the status line must not open a dialog as well.
            EXPECT_EQ(w.dialogs->asked.size(), 0u) << c.name;
        } else {
            ASSERT_TRUE(w.wait_tell()) << c.name;
            const auto* box = w.dialogs->last(QStringLiteral("tell"));
            EXPECT_EQ(box->icon,
                      c.kind == QLatin1String("warning") ? QMessageBox::Warning : QMessageBox::Information)
                << c.name;
            EXPECT_EQ(box->title, c.kind == QLatin1String("warning") ? QStringLiteral("Indice non valido")
                                                                     : QStringLiteral("Selezione mancante"))
                << c.name;
            EXPECT_EQ(box->text, c.text) << c.name;
        }
        EXPECT_EQ(w.dump(), before) << c.name;
        EXPECT_FALSE(w->file_modificato_flag) << c.name;
    }
}

TEST(PointCommandsWindow, WaypointOnAWaypointKeepsItsNumberAndBecomesCurrent) {
    EditingWindow w;
    w.load(6, {0, 3, 5});
    w.page->selected = 3;
    w->aggiungi_waypoint();
    ASSERT_TRUE(w.wait_status(QStringLiteral("Aggiunto waypoint sul punto 3")));
    // Point 3 is already the second waypoint of {0, 3, 5}, so it keeps number 2 and the total
    // stays at 3. The command still counts as an edit and makes that note current.
    EXPECT_EQ(w.db()[3].waypoint_nota(), 2);
    EXPECT_TRUE(w->file_modificato_flag);
    EXPECT_EQ(w->_current_note_num, 2);
    EXPECT_EQ(w->_recent_note_num, 2);
    EXPECT_EQ(w->note_totali, 3);
    // The page got the track with its waypoints flagged.
    ASSERT_EQ(w.page->track.size(), 6);
    EXPECT_TRUE(w.page->track[3].toObject()[QStringLiteral("flag")].toBool());
}

TEST(PointCommandsWindow, NewWaypointChainsTheRoadTypes) {
    EditingWindow w;
    w.load(8, {0, 4, 7});
    // The type leaving one waypoint must be the type entering the next. Point 2 splits the stretch
    // from 0 to 4, so it takes 3 on both sides and point 4 is entered with 3. Point 7 is entered
    // with 1, the type that leaves point 4.
    w.db()[0].set_road_type_out(3);
    w.db()[4].set_road_type_out(1);
    w.page->selected = 2;
    w->aggiungi_waypoint();
    ASSERT_TRUE(w.wait_status(QStringLiteral("Aggiunto waypoint sul punto 2")));
    EXPECT_EQ(road_type_code(w.db()[2].road_type_in()), 3);
    EXPECT_EQ(road_type_code(w.db()[2].road_type_out()), 3);
    EXPECT_EQ(road_type_code(w.db()[4].road_type_in()), 3);
    EXPECT_EQ(road_type_code(w.db()[7].road_type_in()), 1);
    // The new waypoint takes number 2 and the one at point 4 moves up to 3, which makes four in
    // all.
    EXPECT_EQ(w->_current_note_num, 2);
    EXPECT_EQ(w->note_totali, 4);
    EXPECT_EQ(w->lbl_note->text(), QStringLiteral("4"));
}

TEST(PointCommandsWindow, IntermediatePoint) {
    EditingWindow w;
    w.load(4, {0, 3});
    w.page->selected = 3; // the last point has no next one
    w->aggiungi_punto_intermedio();
    ASSERT_TRUE(w.wait_status(QStringLiteral("Il punto selezionato deve avere un successivo (A)")));
    EXPECT_EQ(w.db().size(), 4u);

    w.page->selected = 1;
    w->aggiungi_punto_intermedio();
    ASSERT_TRUE(w.wait_status(QStringLiteral("Inserito punto intermedio tra 1 e 2")));
    ASSERT_EQ(w.db().size(), 5u);
    EXPECT_EQ(w->num_punti_traccia, 5);
    // Halfway between 45.001 and 45.002; the new point takes index 2 and the old point 2 moves to
    // 3.
    EXPECT_DOUBLE_EQ(w.db()[2].lat_trackpoint, 45.0015);
    EXPECT_EQ(w.page->track.size(), 5);
    EXPECT_TRUE(w->file_modificato_flag);
    // Three steps of 0.001 degrees of latitude, about 0.1112 km each; a point in the middle of a
    // step adds no length.
    EXPECT_NEAR(w->km_totali, 3 * 0.1112, 1e-3); // recomputed: the loaded track had none
}

// The cursor east of the first point of a meridian segment: its distance is the longitude offset
// alone, so stepping the longitude by one unit in the last place finds the spot exactly 15.0 m away.
double longitude_at_exactly_15_m(const TrackPoint& a, const TrackPoint& b) {
    // First guess: 15 m divided by the radius is an angle in radians, which is then turned into
    // degrees. Rounding can leave it slightly off the exact distance.
    double lng = a.lon_trackpoint + LINE_THRESHOLD_M / LINE_EARTH_RADIUS_M / DEG_TO_RAD;
    for (int step = 0; step < 2000; ++step) {
        const double d = segment_distance_m(a.lat_trackpoint, lng, a, b);
        if (d == LINE_THRESHOLD_M)
            return lng;
        // Too far steps west, too near steps east, by the smallest change a double allows. If no
        // step hits 15.0 exactly, the caller gets NaN and its assertion fails.
        lng = std::nextafter(lng, d > LINE_THRESHOLD_M ? -1.0 : 1.0);
    }
    return std::nan("");
}

TEST(PointCommandsWindow, PointOnLineAtTheThreshold) {
    EditingWindow w;
    TrackDb db;
    // Longitude 0 matters here. Doubles near 0.000135 degrees, the offset for 15 m, lie 65536
    // times closer together than near 9, so the search can land on exactly 15.0; around 9 each
    // step would jump past it.
    for (int i = 0; i < 3; ++i)
        db.push_back(TrackPoint::plain(i, 45.0 + i * 0.001, 0.0));
    w.load(std::move(db), {0, 2});
    const double lng = longitude_at_exactly_15_m(w.db()[0], w.db()[1]);
    ASSERT_FALSE(std::isnan(lng)) << "no longitude gives exactly 15.0 m";

    // The limit itself is allowed: the next double beyond it must be refused, and the exact
    // longitude further down accepted.
    w.page->cursor = cursor(std::nextafter(lng, 1.0), 45.0); // a hair beyond
    w->aggiungi_punto_su_linea();
    const QString far =
        QStringLiteral("Troppo lontano dalla linea (> 15 m). Avvicina il cursore e riprova: L");
    ASSERT_TRUE(w.wait_status(far)) << w.status().toStdString();
    w.page->cursor = cursor(15.1 / LINE_EARTH_RADIUS_M / DEG_TO_RAD, 45.0);
    w->aggiungi_punto_su_linea();
    // The refusal text is still showing from the first attempt. Waiting for the reading message
    // first proves that the next match belongs to the second attempt.
    ASSERT_TRUE(w.wait_status(QString::fromUtf8("Ctrl+L: lettura cursore…")));
    ASSERT_TRUE(w.wait_status(far));
    EXPECT_EQ(w.db().size(), 3u);

    w.page->cursor = cursor(lng, 45.0);
    w->aggiungi_punto_su_linea();
    ASSERT_TRUE(w.wait_status(QStringLiteral("Inserito punto su linea dopo segmento 0")));
    ASSERT_EQ(w.db().size(), 4u);
    // The inserted point takes the cursor's own position, not its projection on the line, which
    // would have longitude 0.
    EXPECT_EQ(w.db()[1].lon_trackpoint, lng);
    EXPECT_EQ(w.db()[1].lat_trackpoint, 45.0);
    EXPECT_EQ(w->num_punti_traccia, 4);
}

// At 60 degrees the cosine is about 0.5, so a distance that leaves it out doubles metres to the
// east. If the command applied the cosine, 10 m would be within the limit and the first attempt
// would insert a point.
TEST(PointCommandsWindow, PointOnLineUsesNoCosineOfLatitude) {
    EditingWindow w;
    TrackDb db;
    for (int i = 0; i < 3; ++i)
        db.push_back(TrackPoint::plain(i, 60.0 + i * 0.001, 9.0));
    w.load(std::move(db), {0, 2});
    // Metres due east on the ground at 60 degrees: half as many per degree of longitude.
    const auto east = [](double metres) {
        // Dividing by the cosine turns true ground metres into degrees of longitude.
        return 9.0 + metres / (LINE_EARTH_RADIUS_M * std::cos(radians(60.0005))) / DEG_TO_RAD;
    };
    w.page->cursor = cursor(east(10.0), 60.0005); // counts as about 20 m
    w->aggiungi_punto_su_linea();
    ASSERT_TRUE(w.wait_status(
        QStringLiteral("Troppo lontano dalla linea (> 15 m). Avvicina il cursore e riprova: L")));
    EXPECT_EQ(w.db().size(), 3u);
    w.page->cursor = cursor(east(7.0), 60.0005); // about 14 m
    w->aggiungi_punto_su_linea();
    ASSERT_TRUE(w.wait_status(QStringLiteral("Inserito punto su linea dopo segmento 0")));
}

TEST(PointCommandsWindow, PointOnLineWithoutAUsableCursor) {
    EditingWindow w;
    w.load(3, {0, 2});
    // The page has no cursor position yet, which is answered with a hint to move the mouse.
    w->aggiungi_punto_su_linea();
    ASSERT_TRUE(w.wait_status(QStringLiteral("Muovi il mouse sopra la mappa e riprova: L")));
    w.page->cursor = QVariant(QStringLiteral("[9.0]"));
    w->aggiungi_punto_su_linea();
    // A cursor with one number gets no message of its own: the command ends quietly and the
    // reading text stays on the status line.
    TestWindow::settle(100);
    EXPECT_TRUE(w.status_says(QString::fromUtf8("Ctrl+L: lettura cursore…")));
    EXPECT_EQ(w.db().size(), 3u);
    EXPECT_FALSE(w->file_modificato_flag);
}

TEST(PointCommandsWindow, WaypointToTrackPointNeedsMoreThanTheEnds) {
    EditingWindow w;
    w.load(5, {0, 4});
    // With two waypoints the refusal does not depend on the selection, be it the start, a plain
    // point or the end.
    for (const QVariant& sel : {QVariant(0), QVariant(2), QVariant(4)}) {
        w.page->selected = sel;
        // Clears the previous refusal, so that each wait needs a new one.
        w->aggiorna_status(QString());
        w->trasforma_waypoint_in_trackpoint();
        ASSERT_TRUE(w.wait_status(QStringLiteral("Operazione non consentita: presenti solo inizio/fine")));
    }
    w.load(5, {0, 2, 4});
    w.db()[2].note().testo = QStringLiteral("guado");
    w.page->selected = 2;
    w->trasforma_waypoint_in_trackpoint();
    ASSERT_TRUE(w.wait_status(QStringLiteral("Trasformato waypoint in trackpoint (idx 2)")));
    EXPECT_FALSE(is_waypoint(w.db()[2]));
    // The point loses its waypoint status but keeps its note text; the last waypoint moves from
    // number 3 to 2.
    EXPECT_EQ(w.db()[2].testo(), QStringLiteral("guado"));
    EXPECT_EQ(w->note_totali, 2);
    EXPECT_EQ(w.db()[4].waypoint_nota(), 2);
}

TEST(PointCommandsWindow, DeleteAsksFirstAndNoChangesNothing) {
    EditingWindow w;
    w.load(5, {0, 2, 4});
    // Types on the plain points either side of the one to be deleted, chosen to differ so that the
    // join shows which one wins.
    w.db()[1].set_road_type_out(3);
    w.db()[3].set_road_type_in(1);
    const QStringList before = w.dump();
    w.page->selected = 2;
    // Queued before the command runs, because the confirmation takes its answer from here.
    w.dialogs->answers.push_back(QMessageBox::No);
    w->cancella_punto();
    ASSERT_TRUE(TestWindow::wait_until([&] { return w.dialogs->count(QStringLiteral("ask")) == 1; }));
    const auto* q = w.dialogs->last(QStringLiteral("ask"));
    EXPECT_EQ(q->icon, QMessageBox::Question);
    EXPECT_EQ(q->title, QStringLiteral("Conferma"));
    EXPECT_EQ(q->text, QStringLiteral("Vuoi davvero cancellare il punto selezionato?"));
    TestWindow::settle(50);
    EXPECT_EQ(w.dump(), before);
    EXPECT_FALSE(w->file_modificato_flag);

    w.dialogs->answers.push_back(QMessageBox::Yes);
    w->cancella_punto();
    ASSERT_TRUE(w.wait_status(QStringLiteral("Cancellato punto 2")));
    ASSERT_EQ(w.db().size(), 4u);
    // Old point 3 is now at index 2. It is entered with 3, the type leaving point 1, in place of
    // its own 1, so the join follows neighbouring points and not waypoints.
    EXPECT_EQ(road_type_code(w.db()[2].road_type_in()), 3);
    EXPECT_EQ(w->note_totali, 2);
    EXPECT_EQ(w->num_punti_traccia, 4);
    EXPECT_TRUE(w->file_modificato_flag);
    EXPECT_EQ(w.page->track.size(), 4);
}

TEST(PointCommandsWindow, DeleteNeedsThreePoints) {
    EditingWindow w;
    w->cancella_punto(); // no track at all
    // Checked without waiting: too short a track is refused within the call, before any question
    // to the page.
    EXPECT_TRUE(w.status_says(QStringLiteral("Servono almeno 3 punti per cancellarne uno")));
    w.load(2, {0, 1});
    w.page->selected = 1;
    w->aggiorna_status(QString());
    w->cancella_punto();
    EXPECT_TRUE(w.status_says(QStringLiteral("Servono almeno 3 punti per cancellarne uno")));
    // Gives a late confirmation time to appear before its absence is checked.
    TestWindow::settle(50);
    EXPECT_EQ(w.dialogs->count(QStringLiteral("ask")), 0);
}

// The index must be checked when the answer arrives, not when the command starts. Index 6 was
// valid among eight points but not among the three that replaced them; a check made too early
// would reach past the end of the new track.
TEST(PointCommandsWindow, AnAnswerForAnOlderTrackIsCheckedAgainstTheNewOne) {
    EditingWindow w;
    w.load(8, {0, 7});
    w.page->selected = 6;
    w->aggiungi_waypoint();
    w.load(3, {0, 2}); // replaced before the page answered
    ASSERT_TRUE(w.wait_tell());
    EXPECT_EQ(w.dialogs->last(QStringLiteral("tell"))->text,
              QStringLiteral("Indice selezionato 6 fuori range."));
    EXPECT_EQ(w.db().size(), 3u);

    w.load(5, {0, 4});
    w.page->selected = 3;
    w->cancella_punto();
    w.load(3, {0, 2});
    ASSERT_TRUE(w.wait_status(QStringLiteral("Indice fuori range (Del)")));
    // The range check comes before the confirmation, so the user is not asked about a point that
    // no longer exists.
    EXPECT_EQ(w.dialogs->count(QStringLiteral("ask")), 0);
    EXPECT_EQ(w.db().size(), 3u);
}

} // namespace
} // namespace marvane
