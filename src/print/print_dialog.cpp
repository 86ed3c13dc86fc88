/*
 * Lets the user choose the print layout and shows a page drawn with the choices. The constructor
 * builds three groups of fields, then the preview and its timer, and fills the fields from the
 * given options. From then on a change of a field ends in _refresh(), which enables the fields
 * that apply, keeps the shares within bounds and restarts the timer; when that runs out,
 * _paint_preview() reads options() and draws. The fields themselves are the store of the choices:
 * set_options() writes them and options() reads them back.
 */
#include "print/print_dialog.h"

#include "app/i18n.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace marvane {

namespace {

// Listed in this order in the width box, with the entry for another width after them at index 3.
// options(), set_options() and _refresh() count on that 3, so a width added here means changing
// them too.
constexpr double kRollWidths[] = {145.0, 148.0, 150.0};
constexpr QSize kPreviewSize(230, 330);

// Also used for shares and metres; one decimal unless the caller changes it.
QDoubleSpinBox* mm_box(QWidget* parent, double lo, double hi, double step) {
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(lo, hi);
    box->setDecimals(1);
    box->setSingleStep(step);
    return box;
}

QSpinBox* int_box(QWidget* parent, int lo, int hi) {
    auto* box = new QSpinBox(parent);
    box->setRange(lo, hi);
    return box;
}

} // namespace

PrintLayoutDialog::PrintLayoutDialog(QWidget* parent, QString lang, const PrintOptions& initial,
                                     PrintPreview preview)
    : QDialog(parent), _lang(std::move(lang)), _preview(std::move(preview)) {
    setObjectName(QStringLiteral("PrintLayoutDialog"));
    setWindowTitle(_t("print.dialog_title"));
    auto* choices = new QVBoxLayout;
    // The groups are built before the timer exists. This works because building them sends no
    // signal to _refresh(), which would use _preview_timer and the other groups' fields while they
    // are still null.
    choices->addWidget(_build_paper_group());
    choices->addWidget(_build_rows_group());
    choices->addWidget(_build_look_group());
    choices->addStretch(1);

    _preview_label = new QLabel(this);
    _preview_label->setObjectName(QStringLiteral("PrintPreview"));
    _preview_label->setFixedSize(kPreviewSize);
    _preview_label->setAlignment(Qt::AlignCenter);
    _preview_label->setStyleSheet(QStringLiteral("QLabel { background:#8a8a8a; }"));
    auto* preview_side = new QVBoxLayout;
    preview_side->addWidget(new QLabel(_t("print.preview"), this));
    preview_side->addWidget(_preview_label);
    preview_side->addStretch(1);

    auto* body = new QHBoxLayout;
    body->addLayout(choices, 1);
    body->addLayout(preview_side);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(_t("print.ok"));
    buttons->button(QDialogButtonBox::Cancel)->setText(_t("print.cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(body);
    outer->addWidget(buttons);

    // The preview follows the choices a moment after the last change, not at every keystroke.
    _preview_timer = new QTimer(this);
    _preview_timer->setSingleShot(true);
    _preview_timer->setInterval(120);
    connect(_preview_timer, &QTimer::timeout, this, [this] { _paint_preview(); });
    // Ends in _refresh(), so it needs all the fields and the timer in place. The first page is
    // then painted at once instead of after the timer's 120 ms.
    set_options(initial);
    _paint_preview();
}

QString PrintLayoutDialog::_t(const char* key, const NamedValues& values) const {
    return translate(_lang, QString::fromLatin1(key), values);
}

QWidget* PrintLayoutDialog::_build_paper_group() {
    auto* group = new QGroupBox(_t("print.format"), this);
    auto* form = new QFormLayout(group);
    _paper = new QComboBox(group);
    _paper->setObjectName(QStringLiteral("PrintPaper"));
    // options() casts the index straight to Paper and set_options() casts back, so the entries
    // must stand in the order of that enumeration.
    _paper->addItem(_t("print.paper_a5"));
    _paper->addItem(_t("print.paper_a4"));
    _paper->addItem(_t("print.paper_roll"));
    form->addRow(_t("print.paper"), _paper);
    _roll_width = new QComboBox(group);
    for (const double w : kRollWidths)
        _roll_width->addItem(QStringLiteral("%1 mm").arg(w, 0, 'f', 0));
    _roll_width->addItem(_t("print.width_other"));
    _roll_custom = mm_box(group, kMinRollWidthMm, kMaxRollWidthMm, 1.0);
    auto* width_row = new QHBoxLayout;
    width_row->addWidget(_roll_width);
    width_row->addWidget(_roll_custom);
    form->addRow(_t("print.roll_width"), width_row);
    _roll_output = new QComboBox(group);
    // Same rule as for the papers: the index is cast to RollOutput.
    _roll_output->addItem(_t("print.roll_pages"));
    _roll_output->addItem(_t("print.roll_continuous"));
    form->addRow(_t("print.roll_output"), _roll_output);
    // Connected only after the entries are added, because the first addItem() moves the index from
    // -1 to 0 and would signal.
    connect(_paper, &QComboBox::currentIndexChanged, this, [this] { _paper_changed(); });
    for (QComboBox* box : {_roll_width, _roll_output})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { _refresh(); });
    connect(_roll_custom, &QDoubleSpinBox::valueChanged, this, [this] { _refresh(); });
    return group;
}

QWidget* PrintLayoutDialog::_build_rows_group() {
    auto* group = new QGroupBox(_t("print.rows"), this);
    auto* form = new QFormLayout(group);
    // Both buttons have the group box as parent, so Qt unchecks one when the other is checked.
    _by_rows = new QRadioButton(_t("print.rows_per_page"), group);
    _by_height = new QRadioButton(_t("print.row_height"), group);
    _rows = int_box(group, 1, kMaxRowsPerPage);
    _row_height = mm_box(group, kMinRowHeightMm, kMaxRowHeightMm, 1.0);
    form->addRow(_by_rows, _rows);
    form->addRow(_by_height, _row_height);
    _distance_share = mm_box(group, 10.0, 80.0, 2.5);
    // The suffix is only shown; value() still gives the bare number that options() divides by 100.
    _distance_share->setSuffix(QStringLiteral(" %"));
    _tulip_share = mm_box(group, 10.0, 80.0, 2.5);
    _tulip_share->setSuffix(QStringLiteral(" %"));
    _notes_share = new QLabel(group);
    form->addRow(_t("print.share_distance"), _distance_share);
    form->addRow(_t("print.share_tulip"), _tulip_share);
    form->addRow(_t("print.share_notes"), _notes_share);
    for (QRadioButton* b : {_by_rows, _by_height})
        connect(b, &QRadioButton::toggled, this, [this] { _refresh(); });
    connect(_rows, &QSpinBox::valueChanged, this, [this] { _refresh(); });
    for (QDoubleSpinBox* b : {_row_height, _distance_share, _tulip_share})
        connect(b, &QDoubleSpinBox::valueChanged, this, [this] { _refresh(); });
    return group;
}

QWidget* PrintLayoutDialog::_build_look_group() {
    auto* group = new QGroupBox(_t("print.look"), this);
    auto* form = new QFormLayout(group);
    _margin = mm_box(group, 0.0, kMaxMarginMm, 0.5);
    form->addRow(_t("print.margin"), _margin);
    _cut_marks = new QCheckBox(_t("print.cut_marks"), group);
    form->addRow(QString(), _cut_marks);
    _colour = new QComboBox(group);
    // Index 0 means colour in options() and set_options().
    _colour->addItem(_t("print.in_colour"));
    _colour->addItem(_t("print.in_black_white"));
    form->addRow(_t("print.colour"), _colour);
    _green = new QCheckBox(_t("print.green_near"), group);
    _green_m = mm_box(group, 0.0, 5000.0, 10.0);
    // Whole metres, in place of the one decimal mm_box() sets.
    _green_m->setDecimals(0);
    _green_m->setSuffix(QStringLiteral(" m"));
    form->addRow(_green, _green_m);
    _join = new QCheckBox(_t("print.join_near"), group);
    _join_m = mm_box(group, 0.0, 5000.0, 10.0);
    _join_m->setDecimals(0);
    _join_m->setSuffix(QStringLiteral(" m"));
    form->addRow(_join, _join_m);
    for (QCheckBox* b : {_cut_marks, _green, _join})
        connect(b, &QCheckBox::toggled, this, [this] { _refresh(); });
    connect(_colour, &QComboBox::currentIndexChanged, this, [this] { _refresh(); });
    for (QDoubleSpinBox* b : {_margin, _green_m, _join_m})
        connect(b, &QDoubleSpinBox::valueChanged, this, [this] { _refresh(); });
    return group;
}

PrintOptions PrintLayoutDialog::options() const {
    PrintOptions o;
    o.paper = static_cast<Paper>(_paper->currentIndex());
    const int w = _roll_width->currentIndex();
    // Index 3, or -1 for no selection, takes the free value; index 1 gives 148 mm whatever
    // _roll_custom holds.
    o.roll_width_mm = w >= 0 && w < 3 ? kRollWidths[w] : _roll_custom->value();
    o.roll_output = static_cast<RollOutput>(_roll_output->currentIndex());
    o.sizing = _by_height->isChecked() ? RowSizing::row_height : RowSizing::rows_per_page;
    o.rows_per_page = _rows->value();
    o.row_height_mm = _row_height->value();
    o.margin_mm = _margin->value();
    o.cut_marks = _cut_marks->isChecked();
    o.colour = _colour->currentIndex() == 0;
    // The fields hold percent, the options fractions: 27.5 becomes 0.275.
    o.distance_share = _distance_share->value() / 100.0;
    o.tulip_share = _tulip_share->value() / 100.0;
    o.green_when_near = _green->isChecked();
    o.green_near_m = _green_m->value();
    o.join_when_near = _join->isChecked();
    o.join_near_m = _join_m->value();
    return clamped(o);
}

void PrintLayoutDialog::set_options(const PrintOptions& given) {
    const PrintOptions o = clamped(given);
    // While this is set, _refresh() returns at once and _paper_changed() leaves the rows per page
    // alone; otherwise setting the paper would overwrite them and act on half-filled fields.
    _filling = true;
    _paper->setCurrentIndex(static_cast<int>(o.paper));
    // Stays at the free width unless a preset lies within 0.05 mm, half a step of the box's one
    // decimal: 150.0 gives 2, 147.0 stays 3.
    int width_index = 3;
    for (int i = 0; i < 3; ++i)
        if (std::abs(kRollWidths[i] - o.roll_width_mm) < 0.05)
            width_index = i;
    _roll_width->setCurrentIndex(width_index);
    // Filled for a preset too, so that a switch to the free width starts from the same number.
    _roll_custom->setValue(o.roll_width_mm);
    _roll_output->setCurrentIndex(static_cast<int>(o.roll_output));
    (o.sizing == RowSizing::row_height ? _by_height : _by_rows)->setChecked(true);
    _rows->setValue(o.rows_per_page);
    _row_height->setValue(o.row_height_mm);
    _margin->setValue(o.margin_mm);
    _cut_marks->setChecked(o.cut_marks);
    _colour->setCurrentIndex(o.colour ? 0 : 1);
    _distance_share->setValue(o.distance_share * 100.0);
    _tulip_share->setValue(o.tulip_share * 100.0);
    _green->setChecked(o.green_when_near);
    _green_m->setValue(o.green_near_m);
    _join->setChecked(o.join_when_near);
    _join_m->setValue(o.join_near_m);
    _filling = false;
    // One pass for all the changes held back above.
    _refresh();
}

// A new paper starts with its own rows per page.
void PrintLayoutDialog::_paper_changed() {
    if (!_filling)
        _rows->setValue(default_rows_per_page(static_cast<Paper>(_paper->currentIndex())));
    // Called even after setValue(), which signals only when the number really changes: two papers
    // with the same default would otherwise leave the enabled fields as they were.
    _refresh();
}

// Which fields apply: a roll has its width and output, and always both its rows per page and its
// row height; a sheet one of the two.
void PrintLayoutDialog::_refresh() {
    if (_filling)
        return;
    const bool roll = _paper->currentIndex() == static_cast<int>(Paper::roll);
    _roll_width->setEnabled(roll);
    _roll_custom->setEnabled(roll && _roll_width->currentIndex() == 3);
    _roll_output->setEnabled(roll);
    const bool continuous = roll && _roll_output->currentIndex() == static_cast<int>(RollOutput::continuous);
    _by_rows->setEnabled(!roll);
    _by_height->setEnabled(!roll);
    _rows->setEnabled(roll ? !continuous : _by_rows->isChecked());
    _row_height->setEnabled(roll || _by_height->isChecked());
    // Leaves the notes at least 10 %: a distance of 30 caps the tulip at 60, and 80 caps it at 10,
    // the field's minimum. Lowering the maximum can lower the value too, which calls _refresh()
    // again from here; that second pass sets the same maximum and so ends.
    _tulip_share->setMaximum(90.0 - _distance_share->value());
    // Read after the cap is applied: 25 and 40 leave 35.0 %.
    _notes_share->setText(
        QStringLiteral("%1 %").arg(100.0 - _distance_share->value() - _tulip_share->value(), 0, 'f', 1));
    _green_m->setEnabled(_green->isChecked());
    _join_m->setEnabled(_join->isChecked());
    // start() on a running timer begins its 120 ms anew, so a burst of changes paints once.
    _preview_timer->start();
}

void PrintLayoutDialog::_paint_preview() {
    if (!_preview)
        return;
    // Asks for 220 by 320 pixels, ten less each way than the label, which leaves 5 pixels of grey
    // around a page of that size.
    const QImage page = _preview(options(), kPreviewSize - QSize(10, 10));
    _preview_label->setPixmap(QPixmap::fromImage(page));
}

std::optional<PrintOptions> QtDialogs::print_layout(QWidget* parent, const QString& lang,
                                                    const PrintOptions& initial,
                                                    const PrintPreview& preview) {
    PrintLayoutDialog dialog(parent, lang, initial, preview);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The dialog is closed but not yet destroyed, so its fields can still be read.
    return dialog.options();
}

} // namespace marvane
