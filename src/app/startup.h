#pragma once

#include <QStringList>

// Starts the application in its fixed order, runs the event loop and answers the exit code.
int runPictavo(int argc, char** argv);

// The start-up steps after the platform is up, without the event loop: the file types, the
// application object with its menu bar and menu handlers, the open event and the main window; the
// items handed over on the command line follow once the event loop runs. Tests run it to start the
// application in-process.
class AppClass;
AppClass& startPictavo(const QStringList& documents = {});
