// The program's run on an application folder: the application object with its menu bar, the
// register, the start-up on the first turn of the event loop, and the shutdown.
#pragma once

#include <QString>
#include <functional>

// Makes the Qt application of argc and argv and runs the program on folder (the executable's
// folder when empty) until its event loop ends; answers the exit status. whenStarted, when
// given, runs as the last step of a successful start, once the login page is set up and
// before it is drawn.
int runProgram(int& argc, char** argv, const QString& folder = {}, const std::function<void()>& whenStarted = {});
