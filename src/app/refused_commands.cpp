// The keys of the invert and reduce commands while those are off: they say on the status line why
// nothing happens, instead of doing nothing in silence.
#include "app/command_rules.h"
#include "app/mainwindow.h"

#include <QAction>
#include <QShortcut>

namespace marvane {

namespace {
// A shortcut on the action's keys that is on exactly while the action is off, so the two never
// compete for the keys.
void explain_when_off(MainWindow& w, QAction* act, std::function<QString()> reason_key) {
    auto* shortcut = new QShortcut(act->shortcut(), &w);
    shortcut->setEnabled(!act->isEnabled());
    QObject::connect(act, &QAction::changed, shortcut,
                     [act, shortcut] { shortcut->setEnabled(!act->isEnabled()); });
    QObject::connect(shortcut, &QShortcut::activated, &w, [&w, reason_key = std::move(reason_key)] {
        const QString key = reason_key();
        if (!key.isEmpty())
            w.aggiorna_status(w.t(key));
    });
}
} // namespace

void MainWindow::_explain_refused_commands() {
    explain_when_off(*this, act_inverti_gpx,
                     [this] { return invert_refusal_key(database_traccia ? &*database_traccia : nullptr); });
    explain_when_off(*this, act_riduci_punti_rdp, [this] {
        return reduce_refusal_key(database_traccia ? &*database_traccia : nullptr, file_modificato_flag);
    });
}

} // namespace marvane
