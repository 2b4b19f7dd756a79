// SPDX-License-Identifier: MIT
// The idle benchmark's peer: a bare QApplication with a QMainWindow (a menu, a central widget
// with a few children), shown and left in app.exec() until it is terminated. The focus is on the
// button, so no caret blinks: at rest, as the browser's form is.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu("&File");
    file->addAction("&Open");
    file->addAction("&Quit", &app, &QApplication::quit);
    window.menuBar()->addMenu("&Edit")->addAction("&Find");

    auto central = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(central.get()); // owned by its widget, as Qt has it
    layout->addWidget(new QLabel("Customer"));
    layout->addWidget(new QLineEdit("Ada Lovelace"));
    layout->addWidget(new QCheckBox("Active"));
    auto* save = new QPushButton("Save");
    layout->addWidget(save);
    window.setCentralWidget(central.release());
    window.resize(800, 600);
    window.show();
    save->setFocus();
    return app.exec();
}
