#pragma once

#include "notes/fit_label.h"
#include "notes/row_fonts.h"

#include <QFrame>
#include <QPoint>
#include <QString>

#include <functional>
#include <map>
#include <optional>

class QLabel;
class QMouseEvent;
class QPlainTextEdit;

namespace marvane {

class VectorCanvas;

// What the notes list puts into a row's labels and text editor.
struct NoteRowFill {
    QString text;
    // Runs once the text is in the editor: the list connects its own text handler there, so that
    // loading the stored text passes through the row's length limit only.
    std::function<void(QPlainTextEdit*)> after_text;
    std::optional<QString> cap_header; // shown when set; empty and hidden otherwise
    bool cap_small_shown = true;
    QString cap_small;
    std::optional<QString> coordinates; // the label keeps its first text when unset
    QString rally_mark;                 // under the progressive distance; hidden when empty
    bool restarts = false;              // distances count from this note: a line above them
    QString number_tip;                 // tooltip of the number box
};

// One roadbook note: column A (distances and number), column B (the diagram), column C (CAP,
// text, bearing to the next point and coordinates).
//
// The diagram is made with the row. Columns A and C, and the separators, are made the first time
// one of their widgets is asked for or when the notes list brings the row near the view
// (build_widgets), and the notes list lets them go again when the row is scrolled far away
// (release_widgets): a long roadbook then has the widgets of the rows around the view only, and a
// rebuild after each edit stays quick. Meanwhile the row keeps what they show.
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
    // Fills the labels and the editor now if they exist, else when they are made.
    void fill(NoteRowFill content);

    int num() const { return _num; }

    // The record the row was built from: its position then and its coordinates, so that a text
    // committed after the track changed still reaches that record (notes/note_record.h).
    struct Source {
        int idx = -1;
        double lat = 0.0;
        double lon = 0.0;
    };
    Source source;

    VectorCanvas* canvasB = nullptr;
    // Called after the column A handler for a right-button press on the number box, with the
    // note number and the press's place on the screen, while the press is being handled: what
    // rebuilds the rows must wait until it is.
    std::function<void(int, QPoint)> on_number_menu;

    bool widgets_built() const { return _built; }
    void build_widgets();
    // Destroys the widgets of columns A and C, keeping what they show, unless the note's text is
    // being edited or one of them has the focus. True when they went.
    bool release_widgets();

    // The widgets of columns A and C; each makes them first if needed.
    QFrame* colA();
    FitLabel* lbl_prog(); // distances and CAP header shrink to fit (notes/fit_label.h)
    FitLabel* lbl_parz();
    QLabel* box_num();
    QFrame* sep1();
    QFrame* sep2();
    QFrame* cap_slot();
    FitLabel* cap_hdr();
    QPlainTextEdit* desc_edit();
    QPlainTextEdit* desc_lbl() { return desc_edit(); } // the same editor
    QLabel* cap_small();
    QLabel* coord_lbl();
    QLabel* rally_mark();
    QFrame* reset_line();

private:
    struct Widgets {
        QFrame* colA = nullptr;
        QFrame* colC = nullptr;
        FitLabel* lbl_prog = nullptr;
        FitLabel* lbl_parz = nullptr;
        QLabel* box_num = nullptr;
        QFrame* sep1 = nullptr;
        QFrame* sep2 = nullptr;
        QFrame* cap_slot = nullptr;
        FitLabel* cap_hdr = nullptr;
        QPlainTextEdit* desc_edit = nullptr;
        QLabel* cap_small = nullptr;
        QLabel* coord_lbl = nullptr;
        QLabel* rally_mark = nullptr;
        QFrame* reset_line = nullptr;
    };

    Widgets& _widgets();
    void _hide_until_built();
    QFrame* _build_column_a();
    QFrame* _build_column_c();
    void _apply_fill(NoteRowFill& content);
    NoteRowFill _fill_from_widgets() const;
    void _apply_recent();
    void _apply_short();
    void _enforce_maxlen();
    void _on_column_a_press(const QMouseEvent& press);

    int _num;
    double _km_prog;
    double _km_parz;
    RowFontSizes _fonts;
    std::function<void(int)> _on_click_a;
    bool _built = false;
    bool _hidden_until_built = false;
    QObject* _polish_when_shown = nullptr; // owned by the row; gone once the row is made whole
    Widgets _w;
    std::optional<NoteRowFill> _pending_fill;
    std::function<void(QPlainTextEdit*)> _after_text; // for every editor the row makes
    bool _recent = false;
    std::optional<bool> _short; // unset: column A keeps no style of its own
};

} // namespace marvane
