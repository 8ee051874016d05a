#pragma once

struct TProgramIdentity;

// Runs the program for the identity that main() built; returns the event loop's exit code.
int runProgram(int &argc, char **argv, const TProgramIdentity &identity);
