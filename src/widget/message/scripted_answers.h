#pragma once

#include <QtCore/QString>

#include <functional>
#include <optional>

// Answers that stand in for the user. While a script is installed, every message box of
// IMessageRoutines and every dialog the main window runs asks it first; an answer it gives
// is taken as the user's and nothing is shown, no answer shows the box or dialog as usual.
// Tests install a script to choose outcomes; the program never does. GUI thread only.
class TScriptedAnswers
{
public:
    struct TAsked
    {
        QString kind;   // "question", "information", "warning", "error", or a dialog's class name
        QString title;
        QString text;
        QString detail; // a box's detail text
    };
    // A message box answers with a QMessageBox::StandardButton, a dialog with its outcome.
    using TScript = std::function<std::optional<int>(const TAsked &asked)>;

    static void install(TScript script);
    static void clear();
    static bool isInstalled();
    // The script's answer; none when no script is installed or it leaves this one to the user.
    static std::optional<int> answer(const TAsked &asked);
    // The script's answer when it gives one, else the outcome of running the dialog.
    static int runDialog(const TAsked &asked, const std::function<int()> &dialog);
};
