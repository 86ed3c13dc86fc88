// The real menu of kinds and dialog of rally fields behind the window's dialog seam.
#include "app/dialogs.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QMenu>
#include <QSpinBox>

#include <vector>

namespace marvane {

namespace {

// A spin box whose lowest value stands for "not set".
QSpinBox* optional_box(QWidget* parent, int lowest, int highest, const QString& none,
                       const std::optional<int>& value) {
    // The range starts one below the lowest real value, and the box shows the "none" text there.
    // For limits of 10 to 500 it runs from 9 to 500, and 9 means not set.
    auto* box = new QSpinBox(parent);
    box->setRange(lowest - 1, highest);
    box->setSpecialValueText(none);
    // Must come after setRange: a spin box clamps to the range in force, which is 0 to 99 at
    // first, so 200 would turn into 99.
    box->setValue(value.value_or(lowest - 1));
    return box;
}

// The reverse of optional_box: the minimum is the extra step below the real values and reads back
// as empty.
std::optional<int> value_of(const QSpinBox* box) {
    return box->value() == box->minimum() ? std::nullopt : std::optional<int>(box->value());
}

} // namespace

// Returns the index in items of the entry picked, or -1 when the menu is dismissed.
int QtDialogs::pick_menu_item(QWidget* parent, const QPoint& global_pos, const QStringList& items,
                              int checked) {
    QMenu menu(parent);
    std::vector<QAction*> actions;
    for (const QString& item : items) {
        if (item.isEmpty()) {
            // The separator is kept in the vector too; without it, the entries behind it would
            // come back one index too low.
            actions.push_back(menu.addSeparator());
            continue;
        }
        QAction* action = menu.addAction(item);
        // The size before the push is this entry's index. Only the ticked entry is made checkable,
        // and a checked of -1 ticks none.
        action->setCheckable(static_cast<int>(actions.size()) == checked);
        action->setChecked(static_cast<int>(actions.size()) == checked);
        actions.push_back(action);
    }
    const QAction* picked = menu.exec(global_pos);
    const auto it = std::find(actions.begin(), actions.end(), picked);
    return picked && it != actions.end() ? static_cast<int>(it - actions.begin()) : -1;
}

// Runs the dialog until it is closed. An empty result means cancelled, which differs from fields
// that were all cleared and confirmed.
std::optional<RallyFields> QtDialogs::edit_rally_fields(QWidget* parent, const RallyDialogTexts& texts,
                                                        const RallyFields& fields) {
    QDialog dialog(parent);
    dialog.setWindowTitle(texts.title);
    auto* form = new QFormLayout(&dialog);
    // The boxes and the layout belong to the dialog on the stack and go with it, so their values
    // are read before this method returns.
    QSpinBox* open = optional_box(&dialog, kMinRadius, kMaxRadius, texts.none, fields.open);
    QSpinBox* clear = optional_box(&dialog, kMinRadius, kMaxRadius, texts.none, fields.clear);
    QSpinBox* speed = optional_box(&dialog, kMinSpeed, kMaxSpeed, texts.none, fields.speed);
    QSpinBox* neutralization =
        optional_box(&dialog, kMinNeutralization, kMaxNeutralization, texts.none, fields.neutralization);
    auto* reset = new QCheckBox(texts.reset, &dialog);
    reset->setChecked(fields.reset);
    auto* show_coordinates = new QCheckBox(texts.show_coordinates, &dialog);
    show_coordinates->setChecked(fields.show_coordinates);
    form->addRow(texts.open, open);
    form->addRow(texts.clear, clear);
    form->addRow(texts.speed, speed);
    form->addRow(texts.neutralization, neutralization);
    form->addRow(reset);
    form->addRow(show_coordinates);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Starts from the fields passed in, so that what the dialog does not show, such as the kind,
    // is kept.
    RallyFields out = fields;
    out.open = value_of(open);
    out.clear = value_of(clear);
    out.speed = value_of(speed);
    out.neutralization = value_of(neutralization);
    out.reset = reset->isChecked();
    out.show_coordinates = show_coordinates->isChecked();
    return out;
}

} // namespace marvane
