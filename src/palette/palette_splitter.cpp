// The notes column and the palette share the panel through a splitter the user drags; the palette
// folds to its tab bar with one click. Both are remembered in the settings.
#include "app/mainwindow.h"
#include "app/program_settings.h"

#include <QSettings>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace marvane {

namespace {
const QString kSplitKey = QStringLiteral("layout/notes_palette_split");
const QString kFoldedKey = QStringLiteral("layout/palette_folded");

// The palette's first height: the toolbar and the tabs as designed, or on a short window the toolbar,
// the tab bar and two rows of icons (tiles 4 px taller than their icons, with the flow's spacing).
int first_palette_height(bool short_window, int tab_bar) {
    if (!short_window)
        return MainWindow::H_BAR + MainWindow::H_TABS;
    const int tile = MainWindow::TAB_ICON_H + 4;
    return MainWindow::H_BAR + tab_bar + 2 * tile + 3 * MainWindow::TAB_ICON_SP;
}
} // namespace

QWidget* MainWindow::_build_notes_and_palette(QWidget* notes, QWidget* palette) {
    notes_splitter = new QSplitter(Qt::Vertical);
    notes_splitter->setObjectName(QStringLiteral("NotesPaletteSplitter"));
    notes_splitter->setChildrenCollapsible(false);
    notes_splitter->addWidget(notes);
    notes_splitter->addWidget(palette);
    notes_splitter->setStretchFactor(0, 1);
    notes_splitter->setStretchFactor(1, 0);
    palette->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    tabs->setFixedHeight(QWIDGETSIZE_MAX); // undoes the fixed height: the splitter sizes the palette
    tabs->setMinimumHeight(tabs->tabBar()->sizeHint().height());
    tabs->setMaximumHeight(QWIDGETSIZE_MAX);

    palette_fold_button = new QToolButton(tabs);
    palette_fold_button->setObjectName(QStringLiteral("PaletteFold"));
    palette_fold_button->setAutoRaise(true);
    tabs->setCornerWidget(palette_fold_button, Qt::TopRightCorner);
    connect(palette_fold_button, &QToolButton::clicked, this, [this] { _fold_palette(!_palette_folded); });
    // Any tab picked while folded opens the palette again.
    connect(tabs->tabBar(), &QTabBar::tabBarClicked, this, [this] {
        if (_palette_folded)
            _fold_palette(false);
    });

    const QByteArray state = program_settings().value(kSplitKey).toByteArray();
    if (state.isEmpty() || !notes_splitter->restoreState(state))
        notes_splitter->setSizes({1000, H_BAR + H_TABS});
    connect(notes_splitter, &QSplitter::splitterMoved, this,
            [this] { program_settings().setValue(kSplitKey, notes_splitter->saveState()); });
    _fold_palette(program_settings().value(kFoldedKey, false).toBool());
    return notes_splitter;
}

void MainWindow::_fit_palette_split(bool short_window) {
    if (!notes_splitter || program_settings().contains(kSplitKey))
        return; // the user's own split stays
    const int first = first_palette_height(short_window, tabs->tabBar()->sizeHint().height());
    if (_palette_folded) {
        _unfolded_palette_height = first;
        return;
    }
    const QList<int> sizes = notes_splitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (total > first && sizes.value(1) != first)
        notes_splitter->setSizes({total - first, first});
}

void MainWindow::_fold_palette(bool folded) {
    _palette_folded = folded;
    for (int i = 0; i < tabs->count(); ++i)
        if (QWidget* page = tabs->widget(i))
            page->setVisible(!folded && i == tabs->currentIndex());
    const int bar = tabs->tabBar()->sizeHint().height();
    tabs->setMaximumHeight(folded ? bar : QWIDGETSIZE_MAX);
    bottom_fixed->setMaximumHeight(folded ? H_BAR + bar : QWIDGETSIZE_MAX);
    // A folded palette has no height to drag: the handle's pixels go to the notes (-1: the style's width).
    notes_splitter->setHandleWidth(folded ? 0 : -1);
    const QList<int> sizes = notes_splitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (folded && total > 0) {
        _unfolded_palette_height = sizes.value(1);
        notes_splitter->setSizes({total - (H_BAR + bar), H_BAR + bar});
    } else if (!folded && total > 0 && _unfolded_palette_height > 0) {
        notes_splitter->setSizes({total - _unfolded_palette_height, _unfolded_palette_height});
    }
    palette_fold_button->setText(folded ? QStringLiteral("▴") : QStringLiteral("▾"));
    palette_fold_button->setToolTip(
        t(folded ? QStringLiteral("palette.unfold") : QStringLiteral("palette.fold")));
    program_settings().setValue(kFoldedKey, folded);
}

} // namespace marvane
