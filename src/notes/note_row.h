#pragma once

#include "notes/fit_label.h"

#include <QFrame>

#include <functional>
#include <map>

class QLabel;
class QPlainTextEdit;

namespace marvane {

class VectorCanvas;
struct RowFontSizes;

// One roadbook note: column A (distances and number), column B (the diagram), column C (CAP,
// text, bearing to the next point and coordinates).
class NoteRow final : public QFrame {
    Q_OBJECT

public:
    using Fonts = std::map<QString, double>;
    using Sizes = std::map<QString, int>;

    NoteRow(int num, double km_prog, double km_parz, const Fonts& fonts, const Sizes& sizes,
            std::function<void(int)> on_click_a, QWidget* parent = nullptr);

    void set_recent(bool flag);
    void set_selected(bool flag);
    void set_short(bool flag);

    int num() const { return _num; }

    // The record the row was built from: its position then and its coordinates, so that a text
    // committed after the track changed still reaches that record (notes/note_record.h).
    struct Source {
        int idx = -1;
        double lat = 0.0;
        double lon = 0.0;
    };
    Source source;

    QFrame* colA = nullptr;
    FitLabel* lbl_prog = nullptr; // distances and CAP header shrink to fit (notes/fit_label.h)
    FitLabel* lbl_parz = nullptr;
    QLabel* box_num = nullptr;
    QFrame* sep1 = nullptr;
    QFrame* sep2 = nullptr;
    VectorCanvas* canvasB = nullptr;
    QFrame* cap_slot = nullptr;
    FitLabel* cap_hdr = nullptr;
    QPlainTextEdit* desc_edit = nullptr;
    QPlainTextEdit* desc_lbl = nullptr; // the same editor
    QLabel* cap_small = nullptr;
    QLabel* coord_lbl = nullptr;

private:
    QFrame* _build_column_a(double km_prog, double km_parz, const RowFontSizes& f);
    QFrame* _build_column_c(const RowFontSizes& f);
    void _enforce_maxlen();

    int _num;
    int _text_max_len = 37;
    std::function<void(int)> _on_click_a;
};

} // namespace marvane
