// The register window: construction and the global accessor.
#include "register/PosWindow.h"

namespace {
PosWindow* g_posWindow = nullptr;
}

PosWindow::PosWindow(QWidget* parent) : platform::Window(parent) { g_posWindow = this; }

PosWindow::~PosWindow() {
    if (g_posWindow == this)
        g_posWindow = nullptr;
}

PosWindow* PosWindow::instance() {
    if (!g_posWindow)
        new PosWindow();
    return g_posWindow;
}

void PosWindow::destroyInstance() { delete g_posWindow; }
