// Tillvik's entry point: the Qt application, then the program on the executable's folder.
#include <QApplication>

#include "app/Program.h"

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    // Data/ lives beside the executable, so a copied executable carries its own data along.
    return runProgram(QCoreApplication::applicationDirPath());
}
