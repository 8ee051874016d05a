#pragma once

#include "application/startup/program_command_line.h"

#include <QtWidgets/QMainWindow>

struct TProgramIdentity;

// The window the program runs while the main window with its home pages and start-up
// steps is not there yet: it takes the product's name, the command line and the
// settings (with the trust of cloud connections), and shows an empty window titled with
// the product name.
class TProgramMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit TProgramMainWindow(const TProgramIdentity *identity);
    ~TProgramMainWindow() override;

    const TProgramCommandLine &commandLine() const { return mCommandLine; }
    const TProgramIdentity *identity() const { return mIdentity; }
    // Reads the command line (help ends the process there) and the settings, and shows
    // the window; false when the program cannot go on.
    bool start();

private:
    const TProgramIdentity *mIdentity;
    TProgramCommandLine mCommandLine;
};
