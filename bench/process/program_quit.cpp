// The program run on the folder given as the first argument, quitting by Ctrl+Q on its register
// as soon as the login page is up: the whole process a person waits for at a start. With
// "--settled" as the second argument it quits only once the work a start leaves for after the
// login page is drawn (the product window) is done too.
#include <QTest>
#include <QTimer>
#include <cstring>

#include "app/Program.h"
#include "products/ProductWindow.h"
#include "register/PosWindow.h"

namespace {
void quitWhenSettled() {
    if (!ProductWindow::exists()) {
        QTimer::singleShot(1, quitWhenSettled);
        return;
    }
    QTest::keyClick(PosWindow::instance(), Qt::Key_Q, Qt::ControlModifier);
}
} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2)
        return 2;
    const bool settled = argc > 2 && std::strcmp(argv[2], "--settled") == 0;
    return runProgram(argc, argv, QString::fromLocal8Bit(argv[1]), [settled] {
        if (settled)
            quitWhenSettled();
        else
            QTest::keyClick(PosWindow::instance(), Qt::Key_Q, Qt::ControlModifier);
    });
}
