#pragma once

namespace marvane {

class MainWindow;

// While it lives the window shows the whole header, as the printed roadbook has it, without the
// button that folds it; then the header goes back to the form it had.
class WholeHeaderShown {
public:
    explicit WholeHeaderShown(MainWindow& w);
    ~WholeHeaderShown();
    WholeHeaderShown(const WholeHeaderShown&) = delete;
    WholeHeaderShown& operator=(const WholeHeaderShown&) = delete;

private:
    MainWindow& _w;
    bool _was_compact;
};

} // namespace marvane
