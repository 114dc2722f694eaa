// Tillvik's entry point: the program on the executable's folder.
#include "app/Program.h"

int main(int argc, char* argv[]) {
    // Data/ lives beside the executable, so a copied executable carries its own data along.
    return runProgram(argc, argv);
}
