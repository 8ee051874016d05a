#pragma once

#include <QtCore/QObject>

// Where the figured chords offered by a question come from, and what a figured-chord
// notation does with its key and its modulations.
namespace TFiguredChordsSelectionTypeNS {
Q_NAMESPACE

enum class TFiguredChordsSelectionType {
    TonalityAll = 0,
    QuestionRequired,
    QuestionSelected,
    LevelRequired,
    LevelSelected,
    CourseRequired,
    CourseSelected,
    SelTypeMax = CourseSelected
};
Q_ENUM_NS(TFiguredChordsSelectionType)

enum FiguredKeyAction : int {
    UseQuestion = 0,
    Hide,
    Show,
    Edit
};
Q_ENUM_NS(FiguredKeyAction)

// Added for the content options: where a four-part answer takes its chords from.
enum FourPartSource {
    FromRoman = 0,
    FromBass,
    Default = FromRoman
};
Q_ENUM_NS(FourPartSource)

} // namespace TFiguredChordsSelectionTypeNS
