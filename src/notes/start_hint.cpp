/*
 * Adds the label with the first steps to the notes column and later finds it again by object name
 * to renew its text, so no pointer to it has to be kept.
 */
#include "notes/start_hint.h"

#include "app/mainwindow.h"

#include <QLabel>
#include <QVBoxLayout>

namespace marvane {

namespace {
const QString& hint_name() {
    static const QString name = QStringLiteral("StartHint");
    return name;
}
} // namespace

void add_start_hint(MainWindow& w) {
    auto* hint = new QLabel(w.t(QStringLiteral("hint.start")), w.note_root);
    hint->setObjectName(hint_name());
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    hint->setMinimumHeight(MainWindow::NOTE_H);
    hint->setStyleSheet(QStringLiteral("QLabel { color:#555; font-size:15pt; padding:24px; }"));
    w.note_v->addWidget(hint);
}

void retranslate_start_hint(MainWindow& w) {
    if (!w.note_root)
        return;
    // Once the label has been deleted, findChild gives null and nothing is done.
    if (auto* hint = w.note_root->findChild<QLabel*>(hint_name()))
        hint->setText(w.t(QStringLiteral("hint.start")));
}

} // namespace marvane
