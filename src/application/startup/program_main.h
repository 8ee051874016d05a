#pragma once

#include <functional>

struct TProgramIdentity;

// What main() does for every product: prepares the environment the embedded database
// client needs, creates the application with the high-DPI rounding that prefers the
// floor, drops debug messages, builds the identity of application number appNum (then
// adjusted by chooseIdentity) and runs the main window until the event loop ends.
// Returns the loop's exit code.
int runProgram(int &argc, char **argv, int appNum, const std::function<void(TProgramIdentity &)> &chooseIdentity);
