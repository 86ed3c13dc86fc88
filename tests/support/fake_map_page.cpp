/*
 * Stands in for the web page by recognising the text of each script and answering from the fields
 * a test sets. Scripts are compared with what the page script builders produce, so a change of
 * wording there is followed here. Each script is logged and takes effect at once, while its reply
 * waits for the event loop. A script that isn't recognised gets an invalid QVariant.
 */
#include "support/fake_map_page.h"

#include "map/page_scripts.h"
#include "map/page_track.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

namespace marvane::test {

FakeMapPage::FakeMapPage(QWidget* parent) : _view(new QWidget(parent)) {
    _view->setObjectName(QStringLiteral("FakeMapView"));
}

void FakeMapPage::run_script(const QString& script, Reply reply) {
    scripts << script;
    const QVariant result = answer(script);
    if (!reply)
        return;
    QPointer<QWidget> alive(_view);
    // The result is already fixed, so state changed before the timer fires doesn't alter this
    // reply. If the view is destroyed first, the reply is dropped.
    QTimer::singleShot(0, [alive, reply, result] {
        if (alive)
            reply(result);
    });
}

QVariant FakeMapPage::answer(const QString& script) {
    // Building the script with an empty argument and cutting at the first bracket gives the
    // function's name without repeating it here.
    static const QString load_prefix = page::load_track("").section(QLatin1Char('('), 0, 0);
    if (script.startsWith(load_prefix + QLatin1Char('('))) {
        const QString body = script.mid(load_prefix.size() + 1).chopped(2);
        track = QJsonDocument::fromJson(body.toUtf8()).array();
        return {};
    }
    static const QString packed_prefix = page::load_track_packed("", "").section(QLatin1Char('\''), 0, 0);
    if (script.startsWith(packed_prefix + QLatin1Char('\''))) {
        const QString body = script.mid(packed_prefix.size() + 1).chopped(2); // "<base64>',[...]"
        const qsizetype quote = body.indexOf(QLatin1Char('\''));
        // Skips the quote and the comma after the base64 text. A track that can't be read leaves
        // the list empty.
        const auto points = read_page_track(body.left(quote).toLatin1(), body.mid(quote + 2).toLatin1());
        track = QJsonArray();
        for (const PagePoint& p : points.value_or(std::vector<PagePoint>{}))
            track.append(QJsonObject{{QStringLiteral("lat"), p.lat},
                                     {QStringLiteral("lon"), p.lon},
                                     {QStringLiteral("flag"), p.flag}});
        return {};
    }
    if (script == page::selected_index()) {
        ++selection_queries;
        return selected;
    }
    if (script == page::clear_selection()) {
        selected = QVariant();
        return {};
    }
    if (script == page::read_move_target())
        return move_target;
    if (script == page::clear_move_target()) {
        move_target = QVariant();
        return {};
    }
    if (script == page::move_mode_start())
        move_mode = true;
    if (script == page::move_mode_stop())
        move_mode = false;
    if (script == page::read_cursor())
        return cursor;
    static const QRegularExpression at(QStringLiteral("readLngLatAt\\((-?\\d+),(-?\\d+)\\)"));
    // The second condition tells a call that reads a position from a script that merely mentions
    // the function.
    if (at.match(script).hasMatch() && script.contains(QStringLiteral("readCursorLngLat")))
        return lnglat_at.isValid() ? lnglat_at : cursor;
    static const QRegularExpression focus(QStringLiteral("\\}\\)\\((\\d+)\\)$"));
    const auto m = focus.match(script);
    // Other scripts may end in a call with a number too, so the script is rebuilt from that number
    // and compared whole.
    if (m.hasMatch() && script == page::focus_point(m.captured(1).toInt())) {
        const int i = m.captured(1).toInt();
        // A position outside the track leaves the selection as it was.
        if (i >= 0 && i < track.size())
            selected = i;
    }
    return {};
}

} // namespace marvane::test
