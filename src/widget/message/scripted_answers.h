#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <optional>

// Answers that stand in for the user. While a script is installed or the queue of expected
// asks is in use, every message box of IMessageRoutines, every dialog the main window runs
// and every dialog opened by a dialog class's static ask asks here first; an answer given
// here is taken as the user's and nothing is shown, no answer shows the box or dialog as
// usual. Tests install a script or fill the queue to choose outcomes; the program never
// does. GUI thread only.
//
// The queue lets a test name the asks it expects, in order, each with its answer. Every
// ask while the queue is in use is recorded with its exact texts. An ask that matches the
// front of the queue takes that answer and the front leaves the queue; any other ask (the
// queue is empty, or its front expects another kind or other texts) is recorded as
// unexpected, leaves the queue as it is and is answered with UnexpectedAnswer without
// showing anything, so that a headless test never waits for a user. The test then fails
// on queueProblems().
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

    // An ask that a test expects, and its answer. A title or text that is given must match
    // the ask's exactly; one left out matches any.
    struct TExpected
    {
        QString kind;
        int answer = 0;
        std::optional<QString> title;
        std::optional<QString> text;

        bool matches(const TAsked &asked) const;
    };

    // The answer to an ask the queue does not expect: no button of a box, a rejected dialog.
    static constexpr int UnexpectedAnswer = 0;

    static void install(TScript script);
    // Ends the script and the queue, and forgets what was recorded.
    static void clear();
    static bool isInstalled();
    // The answer of the script, else of the queue; none when neither is in use or the
    // script leaves this one to the user and no queue is in use.
    static std::optional<int> answer(const TAsked &asked);
    // The scripted answer when there is one, else the outcome of running the dialog.
    static int runDialog(const TAsked &asked, const std::function<int()> &dialog);

    // Starts using the queue, empty and with nothing recorded; enqueue starts it too.
    static void startQueue();
    static void enqueue(const TExpected &expected);
    static bool isQueueInUse();
    // Every ask since the queue started, in order, expected or not.
    static QList<TAsked> asked();
    // The asks the queue did not expect.
    static QList<TAsked> unexpected();
    // The expected asks not asked yet.
    static QList<TExpected> pending();
    // Empty when every ask was expected and every expected ask came; otherwise one line per
    // unexpected ask and per expected ask still waiting, for the failure of a test.
    static QString queueProblems();
};
