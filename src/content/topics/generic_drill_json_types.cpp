// The library drill's value types in the JSON value registry.

#include "content/harmony/figured_chords_selection_type.h"
#include "content/topics/generic_drill_choice.h"
#include "content/topics/library_drill_records.h"
#include "core/json/json_registry.h"
#include "notation/options/notation_content_options.h"
#include "notation/options/notation_creative_options.h"

#include <QtCore/QCoreApplication>

namespace {

// Registers JSON converters for the value types a library drill uses: enumerations and records
// first, then the shared pointers, lists and optionals that wrap some of them. Each call is
// instantiated for one exact C++ type, so a wrapper has its own line beside the type it holds. The
// startup macro below calls this function, which is why it takes no arguments and returns nothing.
void registerGenericDrillJsonTypes()
{
    registerJsonConverters<TFiguredChordsSelectionTypeNS::FiguredKeyAction>();
    registerJsonConverters<TNotationContentOptions::SelectionsAction>();
    registerJsonConverters<TNotationContentOptions::TScoringMode>();
    registerJsonConverters<TNotationContentOptions::NoteTextType>();

    registerJsonConverters<LibraryDrill::AssessorExtendedAnswer>();
    registerJsonConverters<LibraryDrill::AssessorExtendedQuestion>();
    registerJsonConverters<LibraryDrill::AssessorExtendedQuestions>();
    registerJsonConverters<LibraryDrill::AssessorTextSingle>();
    registerJsonConverters<TNotationCreativeOptions>();

    // A shared pointer is a different template argument from the type it points to, so
    // TNotationCreativeOptions appears both plain and as a pointer.
    registerJsonConverters<QSharedPointer<TGenericDrillChoice>>();
    registerJsonConverters<QSharedPointer<TNotationCreativeOptions>>();

    registerJsonConverters<QList<QSharedPointer<TGenericDrillChoice>>>();
    registerJsonConverters<QList<LibraryDrill::AssessorExtendedAnswer>>();
    registerJsonConverters<QList<LibraryDrill::AssessorExtendedQuestion>>();

    registerJsonConverters<std::optional<LibraryDrill::AssessorExtendedQuestions>>();
    registerJsonConverters<std::optional<LibraryDrill::AssessorTextSingle>>();
}

} // namespace

// Runs inside the application object's constructor, before any stored question is read.
Q_COREAPP_STARTUP_FUNCTION(registerGenericDrillJsonTypes)
