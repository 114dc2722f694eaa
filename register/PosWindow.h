// The sales register window: the form with its controls and the cashier's behaviour.
#pragma once

#include "platform/Window.h"

class PosWindow : public platform::Window {
    Q_OBJECT
public:
    explicit PosWindow(QWidget* parent = nullptr);
    ~PosWindow() override;

    // The one register window (made on first use).
    static PosWindow* instance();
    // Destroys the one register window, if there is one.
    static void destroyInstance();
};
