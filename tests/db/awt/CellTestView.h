// SPDX-License-Identifier: MIT
// The grid side of the cell tests: StubView's style answers, a record of what a cell asks of its
// grid (routed events, capture, redraws), routing on to a real data source as the grid does, and
// an off-screen canvas a cell is drawn into the way the grid draws one cell.
#pragma once

#include "db/awt/CellHints.h"
#include "db/awt/DataSource.h"
#include "db/awt/TableViewStub.h"
#include "db/awt/event/CellEvent.h"
#include "host/Color.h"
#include "host/Graphics.h"
#include "host/Image.h"

#include <memory>
#include <vector>

namespace formwork::db::awt::test {

class CellTestView : public StubView {
public:
    void routeEvent(event::CellEvent& e) override {
        routed.push_back(e.getID());
        if (source)
            source->handleCellEvent(e);
    }
    void setCapture() override {
        captured = current;
        ++captures;
    }
    void setCapture(TableCell* c) override {
        captured = c;
        ++captures;
    }
    void lostCapture() override {
        captured = nullptr;
        ++releases;
    }
    void redrawCell(TableCell* c) override {
        ++redraws;
        if (canvas)
            draw(*c);
    }
    void redrawAroundCell(TableCell*) override { ++aroundRedraws; }
    void redrawAsync() override { ++asyncRedraws; }
    bool printMode() override { return printing; }

    // A fresh white canvas big enough for `bounds` with a margin around it.
    void makeCanvas() {
        canvas = host::Image::create(bounds.x + bounds.width + 20, bounds.y + bounds.height + 20,
                                     host::Color::white);
    }
    // Resolves the cell's style and lets it draw itself, as the grid's one-cell redraw does.
    void draw(TableCell& c) {
        if (!canvas)
            makeCanvas();
        CellHints hints(this);
        hints.setHints(&c);
        std::unique_ptr<host::Graphics> g = canvas->getGraphics();
        c.drawCell(*g, hints);
    }
    host::Color pixel(int x, int y) const { return canvas->getColor(x, y); }

    DataSource* source = nullptr;
    std::vector<int> routed;
    TableCell* captured = nullptr;
    int captures = 0;
    int releases = 0;
    int redraws = 0;
    int aroundRedraws = 0;
    int asyncRedraws = 0;
    bool printing = false;
    std::shared_ptr<host::Image> canvas;
};

} // namespace formwork::db::awt::test
