// The back-office window frame: the close button and the register's open flag.
#include "setup/BackOfficeWindow.h"

#include <QPushButton>

#include "register/PosWindow.h"

BackOfficeWindow::BackOfficeWindow(const QString& objectName, const QString& title, bool PosWindow::*openFlag,
                                   QWidget* parent)
    : platform::Window(parent), openFlag_(openFlag) {
    setObjectName(objectName);
    setWindowTitle(title);
    setCentralWidget(new QWidget(this));
    resize(800, 600);
    // The register that opened the window; never made here when it is gone.
    if (openFlag_)
        register_ = PosWindow::instance();
}

QPushButton* BackOfficeWindow::addCloseButton(const QString& name, const QString& caption,
                                              std::function<void()> action) {
    auto* button = new QPushButton(caption, centralWidget());
    button->setGeometry(690, 550, 90, 30);
    registerControl(name, button);
    if (action)
        connect(button, &QPushButton::clicked, this, std::move(action));
    else
        connect(button, &QPushButton::clicked, this, &QWidget::close);
    return button;
}

void BackOfficeWindow::setOpenFlag(bool open) {
    if (openFlag_ && register_)
        (*register_).*openFlag_ = open;
}

void BackOfficeWindow::showEvent(QShowEvent* e) {
    platform::Window::showEvent(e);
    setOpenFlag(true);
}

void BackOfficeWindow::hideEvent(QHideEvent* e) {
    // Every way of closing ends here, so the register never keeps a stale open flag. A minimised
    // window is still open.
    if (!e->spontaneous())
        setOpenFlag(false);
    platform::Window::hideEvent(e);
}
