// A small window with a form builder on its content area, for tests of control kinds.
#pragma once

#include <QApplication>
#include <QTest>

#include "platform/FormBuilder.h"
#include "platform/Window.h"

namespace platform_test {

class FormWindow : public platform::Window {
  public:
    FormWindow() {
        surface = new QWidget(this);
        setCentralWidget(surface);
        resize(800, 600);
        form = new platform::FormBuilder(this, surface);
    }
    // Shows the window and lets it lay out, so that clicks land where the form placed things.
    void showReady() {
        show();
        activateWindow();
        (void)QTest::qWaitForWindowActive(this);
        QApplication::processEvents();
    }
    QWidget* surface;
    platform::FormBuilder* form;
};

} // namespace platform_test
