/*
 * Declares the print layout dialog. It is opened with starting options, run, and then asked for
 * options(); the fields are children of the dialog, so the pointers kept here own nothing and are
 * valid as long as it lives.
 */
#pragma once

#include "app/dialogs.h"
#include "app/i18n.h"
#include "print/print_options.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QTimer;

namespace marvane {

// The layout dialog of the roadbook print: paper, rows, margins, marks, colour, the row's boxes
// and the near-note habits, with page 1 drawn beside them as the choices change.
class PrintLayoutDialog final : public QDialog {
public:
    PrintLayoutDialog(QWidget* parent, QString lang, const PrintOptions& initial, PrintPreview preview);

    // Built from the fields at each call and clamped; it can be read while the dialog is open, as
    // the preview does.
    PrintOptions options() const;
    void set_options(const PrintOptions& options);

private:
    QString _t(const char* key, const NamedValues& values = {}) const;
    QWidget* _build_paper_group();
    QWidget* _build_rows_group();
    QWidget* _build_look_group();
    void _paper_changed();
    void _refresh();
    void _paint_preview();

    QString _lang;
    // May be empty: then no page is drawn.
    PrintPreview _preview;
    // True only while set_options() fills the fields, to hold back what their signals would do.
    bool _filling = false;
    QComboBox* _paper = nullptr;
    QComboBox* _roll_width = nullptr;
    QDoubleSpinBox* _roll_custom = nullptr;
    QComboBox* _roll_output = nullptr;
    QRadioButton* _by_rows = nullptr;
    QRadioButton* _by_height = nullptr;
    QSpinBox* _rows = nullptr;
    QDoubleSpinBox* _row_height = nullptr;
    QDoubleSpinBox* _margin = nullptr;
    QCheckBox* _cut_marks = nullptr;
    QComboBox* _colour = nullptr;
    QDoubleSpinBox* _distance_share = nullptr;
    QDoubleSpinBox* _tulip_share = nullptr;
    QLabel* _notes_share = nullptr;
    QCheckBox* _green = nullptr;
    QDoubleSpinBox* _green_m = nullptr;
    QCheckBox* _join = nullptr;
    QDoubleSpinBox* _join_m = nullptr;
    QLabel* _preview_label = nullptr;
    QTimer* _preview_timer = nullptr;
};

} // namespace marvane
