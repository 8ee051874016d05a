#pragma once

// Ends the program after a fatal error. QCoreApplication::quit does nothing while no
// event loop runs (during start-up, or between the loops of modal dialogs) and can be
// refused by a window that will not close. So the request is queued and retried until
// an event loop runs, which it then ends with a failure exit code, until the main
// event loop has finished.
void requestFatalQuit();
// A fatal quit is requested and the main event loop has not finished yet.
bool isFatalQuitPending();
