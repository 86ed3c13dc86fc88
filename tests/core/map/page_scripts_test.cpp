// The page scripts run in Node against a stand-in for the page's globals, so their reading rules
// are checked without a web view (the web-view tests run them in the real page).
#include "map/page_scripts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace marvane {
namespace {

// Globals the stand-in page can define; each case starts without them.
const char* kPrelude = R"JS(
globalThis.window = globalThis;
const NAMES = ['map', 'loadTrack', 'readLngLatAt', 'readCursorLngLat', 'recenterFirst', 'clearSelection'];
function src(data) { return {_data: data, setData(d) { this._data = d; }}; }
function wrapped(data) { return {_data: {geojson: data}, setData(d) { this._data = {geojson: d}; }}; }
function pt(props) { return {type: 'Feature', properties: props, geometry: {type: 'Point', coordinates: [9, 45]}}; }
function fc(features) { return {type: 'FeatureCollection', features: features}; }
function mapWith(S) {
  return {getSource(n) { return S[n]; }, easeTo(o) { log.push(['ease', o.center]); },
          once(ev, cb) { log.push(['once', ev]); cb(); }};
}
function run(setup, scripts) {
  for (const n of NAMES) delete globalThis[n];
  globalThis.log = [];
  let r;
  try {
    (0, eval)(setup);
    for (const s of scripts) r = (0, eval)(s);
  } catch (e) { log.push(['threw', String(e)]); }
  console.log(JSON.stringify({r: r === undefined ? 'undefined' : r, log: log}));
}
)JS";

// One row of a script table: setup runs first and defines the page's globals, then the scripts run
// in order. The expected log is empty by default, so a script that throws fails the case, because
// run() adds a 'threw' entry.
struct Case {
    const char* name;
    QString setup;
    QStringList scripts;
    // undefined has no JSON form, so run() reports it as the text "undefined", which keeps it
    // distinct from null.
    QJsonValue result; // the value of the last script
    QJsonArray log = {};
};

QString quoted(const QString& s) {
    // QJsonDocument takes an array or object at the top, so the string is wrapped and the two
    // brackets are cut off again: a"b becomes ["a\"b"], then "a\"b", which JavaScript reads as a
    // string literal.
    const QByteArray doc = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(doc.mid(1, doc.size() - 2));
}

// One Node run for all cases: one output line per case.
std::vector<QJsonObject> run_in_node(const std::vector<Case>& cases) {
    QString program = QString::fromUtf8(kPrelude);
    for (const Case& c : cases) {
        QStringList scripts;
        for (const QString& s : c.scripts)
            scripts << quoted(s);
        // Both values go in through one arg() call, so a %1 or %2 inside the setup text is left
        // alone; chained calls would replace it.
        program += QStringLiteral("run(%1, [%2]);\n").arg(quoted(c.setup), scripts.join(QLatin1Char(',')));
    }
    QProcess node;
    node.start(QStandardPaths::findExecutable(QStringLiteral("node")), {QStringLiteral("-")});
    node.write(program.toUtf8());
    // The dash makes Node read its program from standard input, and it runs only after end of
    // input; without this it would wait until the timeout.
    node.closeWriteChannel();
    EXPECT_TRUE(node.waitForFinished(30000));
    EXPECT_EQ(node.exitCode(), 0) << node.readAllStandardError().toStdString();
    std::vector<QJsonObject> out;
    // The output ends in a newline, so split() leaves an empty last piece that must not count as a
    // result.
    for (const QByteArray& line : node.readAllStandardOutput().split('\n'))
        if (!line.isEmpty())
            out.push_back(QJsonDocument::fromJson(line).object());
    return out;
}

// Comparing compact JSON gives readable failures; the array lets a bare number or null be printed.
// QJsonObject sorts its keys, so member order plays no part.
std::string text(const QJsonValue& v) {
    return QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact).toStdString();
}

void check(const std::vector<Case>& cases) {
    // GTEST_SKIP returns from this helper only, not from the calling test, so check() should stay
    // the last statement of a test.
    if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty())
        GTEST_SKIP() << "node not installed";
    const std::vector<QJsonObject> got = run_in_node(cases);
    // Results are paired with cases by index, so a missing or extra output line would shift the
    // rest.
    ASSERT_EQ(got.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(text(got[i].value(QStringLiteral("r"))), text(cases[i].result)) << cases[i].name;
        EXPECT_EQ(text(got[i].value(QStringLiteral("log"))), text(cases[i].log)) << cases[i].name;
    }
}

QString selected(const QString& props) {
    return QStringLiteral("window.map = mapWith({'selected-point': src(fc([pt(%1)]))});").arg(props);
}

// The fallback goes by null or absence, not by failed conversion: a null id moves on to idx, but
// id 'abc' gives null although idx is 5. Position 0 is real, so a plain truth test on id would be
// wrong. In JavaScript Number('') is 0 and Number(true) is 1, so both need a refusal of their own.
// A browser exposes an element with the id map as window.map, hence the case of a map without
// getSource.
TEST(PageScripts, SelectionReadsIdThenIdxThenI) {
    const QString q = page::selected_index();
    check({
        {"id", selected("{id: 3, idx: 8}"), {q}, 3},
        {"id 0 is a position", selected("{id: 0, idx: 9}"), {q}, 0},
        {"null id falls to idx", selected("{id: null, idx: 7}"), {q}, 7},
        {"then i", selected("{i: 4}"), {q}, 4},
        {"numeric text", selected("{id: '12'}"), {q}, 12},
        {"text that is no number", selected("{id: 'abc', idx: 5}"), {q}, QJsonValue::Null},
        {"empty text", selected("{id: ''}"), {q}, QJsonValue::Null},
        {"boolean", selected("{id: true}"), {q}, QJsonValue::Null},
        {"infinite", selected("{id: 'Infinity'}"), {q}, QJsonValue::Null},
        {"no properties",
         QStringLiteral("window.map = mapWith({'selected-point': src(fc([{type: 'Feature'}]))});"),
         {q},
         QJsonValue::Null},
        {"empty selection",
         QStringLiteral("window.map = mapWith({'selected-point': src(fc([]))});"),
         {q},
         QJsonValue::Null},
        {"no source", QStringLiteral("window.map = mapWith({});"), {q}, QJsonValue::Null},
        {"no map", QString(), {q}, QJsonValue::Null},
        {"only the map div", QStringLiteral("window.map = {id: 'map'};"), {q}, QJsonValue::Null},
        {"getSource throws",
         QStringLiteral("window.map = {getSource() { throw new Error('x'); }};"),
         {q},
         QJsonValue::Null},
        {"MapLibre's own _data form",
         QStringLiteral("window.map = mapWith({'selected-point': wrapped(fc([pt({id: 6})]))});"),
         {q},
         6},
    });
}

TEST(PageScripts, ClearedSelectionReadsNull) {
    // The selection starts at 3, so the null read by the second script shows that the first one
    // emptied it.
    const QString setup = selected("{id: 3}");
    check({
        {"setData", setup, {page::clear_selection(), page::selected_index()}, QJsonValue::Null},
        {"page function",
         setup + QStringLiteral("window.clearSelection = () => log.push(['clear']);"),
         {page::clear_selection()},
         QStringLiteral("undefined"),
         QJsonArray{QJsonArray{"clear"}}},
        {"no map", QString(), {page::clear_selection()}, QStringLiteral("undefined")},
    });
}

TEST(PageScripts, FocusSelectsThatTrackPointAndCentresOnIt) {
    // pt() gives every feature the coordinates [9, 45], so centring on [9.5, 45.5] for point 1
    // shows that the position comes from the track line. For point 5, past the end, the empty log
    // means that the view does not move.
    const QString setup =
        QStringLiteral("window.map = mapWith({'track-points': src(fc([pt({id: 0}), pt({id: 1})])),"
                       "'track-line': src({type: 'Feature', geometry: {type: 'LineString', coordinates: [[9, "
                       "45], [9.5, 45.5]]}}),"
                       "'selected-point': src(fc([]))});");
    check({
        {"first point",
         setup,
         {page::focus_point(0), page::selected_index()},
         0,
         QJsonArray{QJsonArray{"ease", QJsonArray{9, 45}}}},
        {"second point",
         setup,
         {page::focus_point(1), page::selected_index()},
         1,
         QJsonArray{QJsonArray{"ease", QJsonArray{9.5, 45.5}}}},
        {"past the end", setup, {page::focus_point(5), page::selected_index()}, QJsonValue::Null},
    });
}

TEST(PageScripts, RecentreWaitsForIdleAndNeedsAMap) {
    const QString r = page::recenter_when_idle();
    check({
        {"with recenterFirst",
         QStringLiteral("window.map = mapWith({}); window.recenterFirst = () => log.push(['recenter']);"),
         {r},
         QStringLiteral("undefined"),
         QJsonArray{QJsonArray{"once", "idle"}, QJsonArray{"recenter"}}},
        {"without recenterFirst",
         QStringLiteral("window.map = mapWith({});"),
         {r},
         QStringLiteral("undefined"),
         QJsonArray{QJsonArray{"once", "idle"}}},
        {"no map", QString(), {r}, QStringLiteral("undefined")},
        {"only the map div", QStringLiteral("window.map = {id: 'map'};"), {r}, QStringLiteral("undefined")},
    });
}

TEST(PageScripts, PositionAtASpotFallsBackToTheCursor) {
    const QString at = page::read_lnglat_at(12, 34);
    // Returns its own arguments, so [12,34] shows that x and y arrive in that order.
    const QString spot = QStringLiteral("window.readLngLatAt = (x, y) => JSON.stringify([x, y]);");
    const QString cursor = QStringLiteral("window.readCursorLngLat = () => '[9.25,45.5]';");
    // With both functions present, each script picks its own. A throwing page function must give
    // null with an empty log, so the script itself has to catch the error.
    check({
        {"spot", spot + cursor, {at}, QStringLiteral("[12,34]")},
        {"cursor only", cursor, {at}, QStringLiteral("[9.25,45.5]")},
        {"neither", QString(), {at}, QJsonValue::Null},
        {"page error",
         QStringLiteral("window.readLngLatAt = () => { throw new Error('x'); };"),
         {at},
         QJsonValue::Null},
        {"cursor script", cursor + spot, {page::read_cursor()}, QStringLiteral("[9.25,45.5]")},
        {"cursor script, none", QString(), {page::read_cursor()}, QJsonValue::Null},
    });
}

TEST(PageScripts, TrackArrivesAsData) {
    // loadTrack logs its argument as received; a track passed as text would show up in the log as
    // one string instead of an array of points.
    const QByteArray json = R"([{"lat":45.5,"lon":9.25,"flag":true},{"lat":45,"lon":9,"flag":false}])";
    check({
        {"loadTrack",
         QStringLiteral("window.loadTrack = (p) => { log.push(p); };"),
         {page::load_track(json)},
         QStringLiteral("undefined"),
         QJsonArray{QJsonDocument::fromJson(json).array()}},
        {"labels",
         QStringLiteral("window.toggleLabels = (on) => { log.push(on); };"),
         {page::toggle_labels(false), page::toggle_labels(true)},
         QStringLiteral("undefined"),
         QJsonArray{false, true}},
    });
}

} // namespace
} // namespace marvane
