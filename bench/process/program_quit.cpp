// The program run on the folder given as the first argument, closing its register (as its close
// box does) on the turn of the event loop after the login page is first drawn: the whole process
// a person waits for at a start. (Ctrl+Q sent to a window that no window manager has made active
// reaches no shortcut on an X display.) With "--settled" as the second argument it quits only once the work a
// start leaves for after the login page is drawn (the product window) is done too.
#include <QEvent>
#include <QTimer>
#include <cstring>

#include "app/Program.h"
#include "products/ProductWindow.h"
#include "register/PosWindow.h"

namespace {
void quit() {
    PosWindow::instance()->close();
}

void quitWhenSettled() {
    if (!ProductWindow::exists()) {
        QTimer::singleShot(1, quitWhenSettled);
        return;
    }
    quit();
}

// Quits on the turn after the register's next paint, which draws the login page the start
// has just set up: made as the start's last step, before that paint, so the hook is the one
// the paint reaches first (a paint still due is not repeated by the update asked for here).
class QuitWhenDrawn : public QObject {
public:
    explicit QuitWhenDrawn(QWidget* window) : QObject(window) {
        window->installEventFilter(this);
        window->update();
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && !drawn_) {
            drawn_ = true;
            QTimer::singleShot(0, this, quit);
        }
        return false;
    }

private:
    bool drawn_ = false;
};
} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2)
        return 2;
    const bool settled = argc > 2 && std::strcmp(argv[2], "--settled") == 0;
    return runProgram(argc, argv, QString::fromLocal8Bit(argv[1]), [settled] {
        if (settled)
            quitWhenSettled();
        else
            new QuitWhenDrawn(PosWindow::instance());
    });
}
