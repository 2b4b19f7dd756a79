// SPDX-License-Identifier: MIT
// formwork-demo: a frame with native and lightweight widgets of the toolkit. With a display it
// shows the window until it is closed; under the offscreen platform it writes a PNG of the frame
// (out/demo.png, or the path given as the first argument) and says where.
#include "DemoCanvas.h"
#include "host/ActionEvent.h"
#include "host/ActionListener.h"
#include "host/BorderLayout.h"
#include "host/Button.h"
#include "host/Checkbox.h"
#include "host/CheckboxGroup.h"
#include "host/Choice.h"
#include "host/EventQueue.h"
#include "host/Frame.h"
#include "host/Graphics.h"
#include "host/Image.h"
#include "host/Label.h"
#include "host/List.h"
#include "host/Panel.h"
#include "host/TextField.h"
#include "host/Toolkit.h"
#include "host/WindowAdapter.h"
#include "host/light/BorderFactory.h"
#include "host/light/ImageIcon.h"
#include "host/light/JButton.h"
#include "host/light/JLabel.h"
#include "host/light/JPanel.h"
#include "host/light/JProgressBar.h"
#include "host/light/JToolBar.h"
#include "host/light/TitledBorder.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

using namespace formwork;

using namespace host;
using namespace host::light;

namespace {

// Without a display the toolkit runs on the offscreen platform, as it decides at start-up.
bool offscreen() {
    // A non-empty QT_QPA_PLATFORM settles the answer alone and by exact match, so "xcb" gives
    // false even when no display is set.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform != nullptr && *platform != '\0') {
        return std::string(platform) == "offscreen";
    }
    // Only unset variables count as having no display; one set to an empty string still counts as
    // a display.
    return std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr;
}

// A 16 x 16 arrow (direction -1 left, +1 right), with a bar for first/last.
std::shared_ptr<Icon> arrowIcon(int direction, bool bar, const Color& colour) {
    auto image = Image::createTransparent(16, 16);
    auto g = image->getGraphics();
    g->setColor(colour);
    // The tip sits on the side the arrow points to. Right gives the corners (5,2), (13,8), (5,14);
    // a direction of zero or less gives the left arrow, with its tip at x = 2.
    const int tip = direction > 0 ? 13 : 2;
    const int back = direction > 0 ? 5 : 10;
    const std::array<int, 3> xs = {back, tip, back};
    const std::array<int, 3> ys = {2, 8, 14};
    g->fillPolygon(xs, ys, 3);
    if (bar) {
        // The bar stands at the tip, not the back, and starts at the triangle's top edge, y = 2.
        g->fillRect(direction > 0 ? 13 : 1, 2, 2, 13);
    }
    g->dispose();
    return std::make_shared<ImageIcon>(image);
}

// Draws a 12 x 12 square with a white patch near its top; the two-pixel margin around it stays
// transparent.
std::shared_ptr<Icon> boxIcon(const Color& colour) {
    auto image = Image::createTransparent(16, 16);
    auto g = image->getGraphics();
    g->setColor(colour);
    g->fillRect(2, 2, 12, 12);
    g->setColor(Color::white);
    g->fillRect(5, 3, 6, 4);
    g->dispose();
    return std::make_shared<ImageIcon>(image);
}

// Moves the progress bar and tells the status line what was pressed.
struct Actions : ActionListener {
    // Both pointers are borrowed and have no null check, so they must be set before the first
    // action is dispatched.
    JProgressBar* progress = nullptr;
    JLabel* status = nullptr;
    void actionPerformed(ActionEvent& e) override {
        const std::string& cmd = e.getActionCommand();
        // An unlisted command falls through to +100, which is why SAVE and OK are reset to 0
        // below. A new command that should leave the bar alone has to join that test.
        int step = cmd == "NEXT" ? 10 : cmd == "PREVIOUS" ? -10 : cmd == "FIRST" ? -100 : 100;
        if (cmd == "SAVE" || cmd == "OK") {
            step = 0;
        }
        // No limit is applied here: from 65, NEXT passes 75, FIRST passes -35 and LAST passes 165
        // to setValue.
        progress->setValue(progress->getValue() + step);
        status->setText("Action: " + cmd);
    }
};

// Closing the window disposes it; the last frame gone ends Toolkit::run().
struct Closer : WindowAdapter {
    Frame* frame = nullptr;
    void windowClosing(WindowEvent&) override { frame->dispose(); }
};

} // namespace

int main(int argc, char** argv) {
    // The first call into the event queue starts the toolkit on this thread.
    EventQueue::invokeLater([] {});
    const bool toFile = offscreen();
    const std::string outPath = argc > 1 ? argv[1] : "out/demo.png";

    Frame frame("Formwork demo");
    frame.setSize(640, 420);
    Actions actions;

    // ---- Toolbar of lightweight buttons ----
    auto* toolbar = frame.add(std::make_unique<JToolBar>(), Constraints(BorderLayout::NORTH));
    toolbar->setFloatable(false);
    const Color navy(0, 0, 128);
    struct Tool {
        const char* text;
        const char* command;
        int mnemonic;
        std::shared_ptr<Icon> icon;
    };
    const std::array<Tool, 4> tools = {{{"First", "FIRST", 'F', arrowIcon(-1, true, navy)},
                                        {"Prev", "PREVIOUS", 'P', arrowIcon(-1, false, navy)},
                                        {"Next", "NEXT", 'N', arrowIcon(1, false, navy)},
                                        {"Last", "LAST", 'L', arrowIcon(1, true, navy)}}};
    for (const Tool& t : tools) {
        auto* b = toolbar->add(std::make_unique<JButton>(t.text, t.icon));
        b->setActionCommand(t.command);
        b->setMnemonic(t.mnemonic);
        b->setToolTipText(std::string(t.text) + " record");
        b->setMargin({2, 4, 2, 4});
        b->addActionListener(&actions);
    }
    toolbar->addSeparator();
    auto* save = toolbar->add(std::make_unique<JButton>("Save", boxIcon(Color(0, 128, 0))));
    save->setActionCommand("SAVE");
    save->setMnemonic('S');
    save->setMargin({2, 4, 2, 4});
    save->addActionListener(&actions);

    // ---- The form: native widgets at fixed places ----
    auto* form = frame.add(std::make_unique<Panel>(), Constraints(BorderLayout::CENTER));
    form->setLayout(static_cast<LayoutManager*>(nullptr));
    auto place = [&](auto comp, int x, int y, int w, int h) {
        auto* raw = form->add(std::move(comp));
        raw->setBounds(x, y, w, h);
        return raw;
    };
    place(std::make_unique<Label>("Name:", Label::RIGHT), 10, 12, 80, 22);
    place(std::make_unique<TextField>("Formwork", 20), 96, 10, 180, 26);
    place(std::make_unique<Label>("Password:", Label::RIGHT), 10, 44, 80, 22);
    auto* password = place(std::make_unique<TextField>("secret", 20), 96, 42, 180, 26);
    password->setEchoChar(U'*');
    place(std::make_unique<Checkbox>("Remember me", true), 96, 74, 180, 22);
    auto group = std::make_unique<CheckboxGroup>();
    place(std::make_unique<Checkbox>("SQLite", true, group.get()), 96, 98, 90, 22);
    place(std::make_unique<Checkbox>("PostgreSQL", false, group.get()), 186, 98, 110, 22);
    auto* language = place(std::make_unique<Choice>(), 96, 124, 180, 26);
    for (const char* l : {"English", "Français", "Deutsch", "日本語"}) {
        language->add(l);
    }
    language->select(3);
    auto* list = place(std::make_unique<List>(5), 10, 158, 266, 96);
    for (const char* item : {"customers", "orders", "order_lines", "products", "suppliers"}) {
        list->add(item);
    }
    list->select(1);
    auto* ok = place(std::make_unique<Button>("OK"), 96, 262, 85, 26);
    ok->addActionListener(&actions);
    place(std::make_unique<Button>("Cancel"), 191, 262, 85, 26);
    place(std::make_unique<demo::DemoCanvas>(), 292, 10, 330, 150);

    // ---- Lightweight status panel ----
    auto* statusPanel = form->add(std::make_unique<JPanel>(std::make_unique<BorderLayout>(6, 6)));
    statusPanel->setBounds(292, 170, 330, 118);
    statusPanel->setBorder(
        BorderFactory::createTitledBorder(BorderFactory::createEtchedBorder(), "Progress"));
    auto* progress =
        statusPanel->add(std::make_unique<JProgressBar>(), Constraints(BorderLayout::NORTH));
    progress->setStringPainted(true);
    progress->setValue(65);
    auto* note = statusPanel->add(std::make_unique<JLabel>("Lightweight label 軽量ラベル"),
                                  Constraints(BorderLayout::CENTER));
    note->setBorder(BorderFactory::createLoweredBevelBorder());
    note->setOpaque(true);
    note->setBackground(Color::white);

    auto* status = frame.add(std::make_unique<JLabel>("Ready"), Constraints(BorderLayout::SOUTH));
    status->setBorder(BorderFactory::createCompoundBorder(
        BorderFactory::createLoweredBevelBorder(), BorderFactory::createEmptyBorder(2, 4, 2, 4)));
    actions.progress = progress;
    actions.status = status;

    Closer closer;
    closer.frame = &frame;
    frame.addWindowListener(&closer);
    frame.setVisible(true);

    if (toFile) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!(frame.isShowing() && frame.isValid()) &&
               std::chrono::steady_clock::now() < deadline) {
            EventQueue::dispatchPending();
            std::this_thread::yield();
        }
        EventQueue::dispatchPending();
        auto image = frame.grabImage();
        if (!image) {
            std::cerr << "formwork-demo: the frame could not be captured\n";
            return 1;
        }
        const std::filesystem::path path(outPath);
        if (path.has_parent_path()) {
            std::filesystem::create_directories(path.parent_path());
        }
        image->savePng(outPath);
        std::cout << "formwork-demo: wrote " << outPath << " (" << image->getWidth() << "x"
                  << image->getHeight() << ")\n";
    } else {
        Toolkit::run();
    }
    frame.removeWindowListener(&closer);
    frame.dispose();
    return 0;
}
