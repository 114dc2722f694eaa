// The program run on the folder given as the first argument, quitting by Ctrl+Q on its register
// as soon as the login page is up: the whole process a person waits for at a start.
#include <QApplication>
#include <QTest>

#include "app/Program.h"
#include "register/PosWindow.h"

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    if (argc < 2)
        return 2;
    return runProgram(QString::fromLocal8Bit(argv[1]),
                      [] { QTest::keyClick(PosWindow::instance(), Qt::Key_Q, Qt::ControlModifier); });
}
