// The program's run on an application folder: the application object with its menu bar, the
// register, the start-up on the first turn of the event loop, and the shutdown.
#pragma once

#include <QString>
#include <functional>

// The folder of the running executable, read without a Qt application (empty when the system
// does not tell it; runProgram then asks the application).
QString programFolder();

// Makes the Qt application of argc and argv and runs the program on folder until its event loop
// ends. Then it ends the process with the exit status, without taking the windows and Qt apart;
// it takes them apart and answers the status only while text the program copied is still on
// the clipboard. whenStarted, when given, runs on the turn of the event loop after a successful
// start (the login page is up).
int runProgram(int& argc, char** argv, const QString& folder, const std::function<void()>& whenStarted = {});
