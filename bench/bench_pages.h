#pragma once

#include "map/map_page.h"
#include "map/page_scripts.h"

#include <QVariant>
#include <QWidget>

// A map page that answers nothing: a benchmark measures the window, not the map.
class SilentMapPage final : public marvane::MapPage {
public:
    explicit SilentMapPage(QWidget* parent) : _view(new QWidget(parent)) {}
    QWidget* view() const override { return _view; }
    void run_script(const QString&, Reply) override {}

private:
    QWidget* _view;
};

// A page that answers the selection query at once with `selected` and nothing else, and counts
// the script text sent to it.
class AnsweringMapPage final : public marvane::MapPage {
public:
    explicit AnsweringMapPage(QWidget* parent) : _view(new QWidget(parent)) {}
    QWidget* view() const override { return _view; }
    void run_script(const QString& script, Reply reply) override {
        bytes_sent += script.size();
        if (reply)
            reply(script == marvane::page::selected_index() ? selected : QVariant());
    }
    QVariant selected;
    qint64 bytes_sent = 0;

private:
    QWidget* _view;
};
