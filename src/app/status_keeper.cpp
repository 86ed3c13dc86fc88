/*
 * Keeps one helper object per status bar that remembers the lasting line and shows it again when
 * the bar goes empty.
 */
#include "app/status_keeper.h"

#include <QStatusBar>

namespace marvane {
namespace {

// Child of the bar holding its lasting line.
class StatusLineKeeper final : public QObject {
public:
    explicit StatusLineKeeper(QStatusBar* bar) : QObject(bar), _bar(bar) {
        setObjectName(QStringLiteral("StatusLineKeeper"));
        connect(bar, &QStatusBar::messageChanged, this, [this](const QString& text) {
            // Showing the line emits messageChanged again, but with text, so the handler stops
            // there.
            if (text.isEmpty() && !_line.isEmpty())
                _bar->showMessage(_line);
        });
    }
    void set_line(const QString& line) {
        // Stored before it is shown: when line is empty, the handler must already see the empty
        // value, or the old line would come back.
        _line = line;
        _bar->showMessage(line);
    }

private:
    QStatusBar* _bar;
    QString _line;
};

} // namespace

void show_status_line(QStatusBar* bar, const QString& line) {
    // The name must match the one set in the constructor, or each call would add another keeper.
    auto* keeper =
        bar->findChild<StatusLineKeeper*>(QStringLiteral("StatusLineKeeper"), Qt::FindDirectChildrenOnly);
    if (!keeper)
        keeper = new StatusLineKeeper(bar);
    keeper->set_line(line);
}

} // namespace marvane
