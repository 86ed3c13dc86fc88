// The window's side of the notes' rally fields: the menu on a note's number, the dialog of the
// other fields, the check report and the question before an OpenRally export.
#include "app/mainwindow.h"
#include "notes/note_edits.h"
#include "rally/rally_check.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace marvane {

namespace {

// The menu's entries: none, every kind, a separator, the dialog.
constexpr int kNoKindItem = 0;

// Index of the dialog entry: entry 0 and the separator add two to the number of kinds. With three
// kinds, they take 1 to 3, the separator 4 and the dialog 5. Must follow the order in which
// _on_note_number_menu fills the list.
int dialog_item() {
    return static_cast<int>(rally_kinds().size()) + 2;
}

// The default radii follow the name: open 90 and clear 30 give "(90/30 m)", clear 30 alone gives
// "(30 m)". Without a clear radius nothing is added, even if there is an open one.
QString kind_item(const MainWindow& w, RallyKind kind) {
    const RallyRadii radii = default_radii(kind);
    QString item =
        rally_kind_mark(kind) + QStringLiteral(" — ") + w.t(QStringLiteral("kind.") + rally_kind_name(kind));
    if (radii.clear)
        item += QStringLiteral(" (") +
                (radii.open ? QString::number(*radii.open) + QStringLiteral("/") : QString()) +
                QString::number(*radii.clear) + QStringLiteral(" m)");
    return item;
}

// The texts are matched to the members of RallyDialogTexts by position, so the order here must
// stay that of the struct.
RallyDialogTexts dialog_texts(const MainWindow& w, int num) {
    auto t = [&w](const char* key) { return w.t(QString::fromLatin1(key)); };
    return {w.t(QStringLiteral("rally.dialog_title"), {{QStringLiteral("n"), QString::number(num)}}),
            t("rally.open"),
            t("rally.clear"),
            t("rally.speed"),
            t("rally.reset"),
            t("rally.neutralization"),
            t("rally.show_coordinates"),
            t("rally.none")};
}

// Fields that are present but empty count as none.
bool uses_rally_fields(const TrackDb& db) {
    return std::any_of(db.begin(), db.end(),
                       [](const TrackPoint& p) { return p.rally() && !p.rally()->empty(); });
}

} // namespace

// Offers the kinds with the note's present one ticked, and passes the choice on to
// _set_note_rally, directly or by way of the dialog. A number without a note, or no track, shows
// no menu.
void MainWindow::_on_note_number_menu(int num, const QPoint& global_pos) {
    const auto it = _note_idx_by_num.find(num);
    if (!database_traccia || it == _note_idx_by_num.end())
        return;
    const RallyFields current = (*database_traccia)[it->second].rally().value_or(RallyFields{});
    QStringList items{t(QStringLiteral("rally.no_kind"))};
    int checked = kNoKindItem;
    for (const RallyKind kind : rally_kinds()) {
        // The size before the append is the index this kind is about to get.
        if (current.kind == kind)
            checked = static_cast<int>(items.size());
        items << kind_item(*this, kind);
    }
    // The empty string becomes the separator, which takes up an index like any other entry.
    items << QString() << t(QStringLiteral("rally.more"));
    const int picked = dialogs().pick_menu_item(this, global_pos, items, checked);
    // Dismissing the menu gives -1; picking the ticked entry again would change nothing.
    if (picked < 0 || picked == checked)
        return;
    if (picked == dialog_item()) {
        _edit_note_rally(num, current);
        return;
    }
    // Entry 0 clears the kind; the others are shifted by one against rally_kinds().
    const std::optional<RallyKind> kind =
        picked == kNoKindItem ? std::nullopt
                              : std::optional<RallyKind>(rally_kinds()[static_cast<std::size_t>(picked - 1)]);
    RallyFields chosen = with_kind(current, kind);
    // A speed zone is nothing without its limit: the dialog asks for it at once.
    if (kind == RallyKind::dz && !chosen.speed)
        if (const auto edited = dialogs().edit_rally_fields(this, dialog_texts(*this, num), chosen))
            chosen = *edited;
    // If the dialog for the limit was cancelled, the choice from the menu is stored all the same,
    // and the check reports a "dz" without a limit.
    _set_note_rally(num, chosen);
}

void MainWindow::_edit_note_rally(int num, RallyFields fields) {
    if (const auto edited = dialogs().edit_rally_fields(this, dialog_texts(*this, num), fields))
        _set_note_rally(num, *edited);
}

// The single place where the menu and the dialog write a note's rally fields: it stores them,
// records the undo step and refreshes what shows them.
void MainWindow::_set_note_rally(int num, const RallyFields& fields) {
    const auto it = _note_idx_by_num.find(num);
    if (!database_traccia || it == _note_idx_by_num.end())
        return;
    // Edits still open in the notes go in first, so that they are not mixed into the rally step or
    // lost when the notes are rebuilt.
    commit_open_note_edits(*this);
    TrackPoint& p = (*database_traccia)[it->second];
    // Empty fields are stored as no fields at all, so a note that was cleared equals one that
    // never had any.
    const std::optional<RallyFields> stored =
        fields.empty() ? std::nullopt : std::optional<RallyFields>(fields);
    // Confirming the dialog unchanged must not mark the document as changed or add an undo step.
    if (p.rally() == stored)
        return;
    p.note().rally = stored;
    _document_changed(StepName(QStringLiteral("step.rally")));
    rebuild_notes_from_db();
    // An open report would otherwise still list findings from before this change.
    if (_check_report && _check_report->isVisible())
        _fill_check_report();
}

// Builds the report on the first call and reuses it afterwards. It is shown without blocking the
// window, so notes can be mended while the list stays open.
void MainWindow::verifica_roadbook() {
    if (!database_traccia)
        return;
    commit_open_note_edits(*this);
    if (!_check_report) {
        _check_report = new QDialog(this);
        _check_report->setObjectName(QStringLiteral("rally-check-report"));
        _check_report->resize(560, 360);
        auto* layout = new QVBoxLayout(_check_report);
        _check_list = new QListWidget(_check_report);
        layout->addWidget(_check_list);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, _check_report);
        QPushButton* again =
            buttons->addButton(t(QStringLiteral("check.again")), QDialogButtonBox::ActionRole);
        layout->addWidget(buttons);
        // Closing only hides the dialog, so the pointers to it and to its list stay valid for the
        // next call.
        connect(buttons, &QDialogButtonBox::rejected, _check_report, &QDialog::hide);
        connect(again, &QPushButton::clicked, this, [this] { _fill_check_report(); });
        connect(_check_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
            const int num = item->data(Qt::UserRole).toInt();
            // Number 0 marks a finding of the whole roadbook; the "check.empty" row holds no data,
            // which also reads as 0. Neither has a note to go to.
            if (num <= 0)
                return;
            _ensure_note_visible(num, true);
            on_click_column_A(num);
        });
    }
    _check_report->setWindowTitle(t(QStringLiteral("check.title")));
    _fill_check_report();
    _check_report->show();
    _check_report->raise();
}

void MainWindow::_fill_check_report() {
    _check_list->clear();
    // Stands in when no track is loaded, as the report can stay open without one; the check then
    // gives "check.no_dss".
    const TrackDb none;
    const auto findings = check_roadbook(database_traccia ? *database_traccia : none);
    for (const RallyFinding& f : findings) {
        auto* item = new QListWidgetItem(finding_line(f, current_lang), _check_list);
        item->setData(Qt::UserRole, f.note);
    }
    if (findings.empty())
        new QListWidgetItem(t(QStringLiteral("check.empty")), _check_list);
}

// True lets the export go on: at once when there is nothing to report, otherwise only if the user
// confirms.
bool MainWindow::_export_despite_check() {
    // A roadbook that gives its notes no rally meaning is for display only: nothing to check.
    if (!database_traccia || !uses_rally_fields(*database_traccia))
        return true;
    const auto findings = check_roadbook(*database_traccia);
    if (findings.empty())
        return true;
    constexpr std::size_t shown = 12;
    QStringList lines;
    for (std::size_t i = 0; i < findings.size() && i < shown; ++i)
        lines << finding_line(findings[i], current_lang);
    // With 15 findings the question shows 12 lines and the ellipsis, while the count in its text
    // is still 15.
    if (findings.size() > shown)
        lines << QStringLiteral("…");
    const QString text =
        t(QStringLiteral("check.export_warning"), {{QStringLiteral("n"), QString::number(findings.size())},
                                                   {QStringLiteral("lines"), lines.join(QLatin1Char('\n'))}});
    return dialogs().choose(this, t(QStringLiteral("check.title")), text,
                            t(QStringLiteral("check.export_anyway")), t(QStringLiteral("check.cancel")));
}

} // namespace marvane
