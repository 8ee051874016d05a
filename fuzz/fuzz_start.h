#pragma once

// How a fuzz harness starts, in its LLVMFuzzerInitialize: the messages it keeps quiet and
// the application object its readers need. Each harness says which, once; what it does
// with its inputs stays its own.

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <string>
#include <type_traits>

namespace kdfuzz {

// Every message goes nowhere: a reader's notes and refusals are built from what its input
// says, but thousands of inputs a second would only flood the output.
inline void discardMessages(QtMsgType, const QMessageLogContext &, const QString &) {}

// What is kept quiet: nothing; the program's own log ("kd.*"), which would log every refused
// input; every category's debug and warning output; or every message, from before the
// application object is made.
enum class TQuiet { Nothing, ProgramLog, DebugAndWarnings, Everything };

// How long the application object lives: destroyed among the exit handlers, or as long as
// the process (destroyed at exit, it would outlive Qt's own statics and meet the font cache
// gone).
enum class TLifetime { ToExit, Process };

namespace detail {

inline void quietBefore(TQuiet quiet)
{
    if (quiet == TQuiet::Everything)
        qInstallMessageHandler(discardMessages);
}

inline void quietAfter(TQuiet quiet)
{
    if (quiet == TQuiet::ProgramLog)
        QLoggingCategory::setFilterRules(QStringLiteral("kd.*=false"));
    else if (quiet == TQuiet::DebugAndWarnings)
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.warning=false"));
}

} // namespace detail

// A harness without an application object.
inline void start(TQuiet quiet)
{
    detail::quietBefore(quiet);
    detail::quietAfter(quiet);
}

// A harness with an application object of the class Application, given the fuzzer's
// arguments (those of LLVMFuzzerInitialize): a QCoreApplication, in which the areas register
// their types and JSON converters while it is constructed; a QGuiApplication, whose fonts a
// score measures its symbols with (the music font); or a QApplication, for readers that make
// widgets. A GUI application runs on the offscreen platform. Returns the application made
// (a harness that ends it itself deletes one of TLifetime::Process).
template <class Application>
Application *start(int *argc, char ***argv, TQuiet quiet = TQuiet::Nothing, TLifetime lifetime = TLifetime::Process)
{
    if constexpr (!std::is_same_v<Application, QCoreApplication>)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    detail::quietBefore(quiet);
    Application *made = nullptr;
    if (lifetime == TLifetime::ToExit) {
        static Application application(*argc, *argv);
        made = &application;
    } else {
        made = new Application(*argc, *argv);
    }
    detail::quietAfter(quiet);
    return made;
}

// The same with the harness's name alone for the application's arguments, not the fuzzer's
// options.
template <class Application>
Application *start(const char *name, TQuiet quiet = TQuiet::Nothing, TLifetime lifetime = TLifetime::Process)
{
    // Kept as long as the application that refers to them.
    static std::string programName(name);
    static int argc = 1;
    static char *arguments[] = {programName.data(), nullptr};
    static char **argv = arguments;
    return start<Application>(&argc, &argv, quiet, lifetime);
}

} // namespace kdfuzz
