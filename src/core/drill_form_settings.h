#pragma once

class QWidget;

// The program settings that drill windows read: the wait before a new question first
// plays, and whether the drill windows offer their Help button. They live in the program
// settings, which the drills cannot reach; the settings install a reader here when they
// are created, and every read asks it again, so a changed setting shows at once. Without
// a reader the factory values hold.
struct TDrillFormSettings
{
    int delayBeforePlayMsecs = 1000;
    bool showHelp = true;

    using Reader = TDrillFormSettings (*)();
    // Asks for the drill information password over the parent window; true when the
    // right password was entered. Never shows or logs the password.
    using PasswordPrompt = bool (*)(QWidget *parent);

    static TDrillFormSettings current();
    // Any thread may read; install or remove (nullptr) the reader on the GUI thread.
    static void setReader(Reader reader);

    // Without an installed prompt the drill information stays closed.
    static bool askDrillInfoPassword(QWidget *parent);
    static void setPasswordPrompt(PasswordPrompt prompt);
};
