#pragma once

#include "core/task_result.h"
#include "sound/midi/midi_play_parts.h"
#include "topics/drill/drill.h"

#include <QtCore/QSharedPointer>
#include <QtCore/QString>

class TDrillOptions;
class TNotationScore;

namespace GenericDrillInfo {

// The text a comparison returns for a wrong answer; any other non-empty text is an error.
inline const QString IncorrectText = QStringLiteral("Incorrect.");

// CHOICE_EXTRACT_TYPE values.
enum ChoiceExtract { ChoiceText = 0, ChoiceAudio = 1, ChoiceImage = 2, ChoiceNotation = 3, ChoiceMidi = 4 };

// Creative entry modes of figured and jazz chord symbols.
constexpr int EntryModeFigured = 14;
constexpr int EntryModeJazz = 15;

// TNotationPlayMode bits All, Part, Bar, Measure and Event: a result score plays what is clicked.
constexpr int ResultPlayMode = 47;

// A valid note name is below this; it also stands for "no starting note".
constexpr int NoNoteName = 35;

// Whether the question type compares the answer with a second copy of the correct notation.
bool comparesWithCopy(int questionType);

// Parts with the defaults of a prompt: every part of the score at 90 beats a minute in 4/4.
TMidiPlayParts playPartsOf(const TNotationScore &score);

// Records the error in result and returns false.
bool fail(TTaskResult &result, const QString &message, TErrorTypeNS::TErrorType type,
          const QString &detail = QString());

// A text of the assessor in the user's language.
QString trAssessor(const char *text);

// A new group of feedback sections of the kind, appended to the feedback.
TDrill::FeedbackSectionGroup &addGroup(TDrill::Feedback &feedback, int kind, const QString &heading = QString());

// Runs a comparison that counts the items it expected, the wrong ones and the right ones,
// and gives the drill those counts when the comparison came to a verdict (an empty text or
// IncorrectText); returns the comparison's text.
template<class Compare>
QString countedComparison(TDrill *drill, Compare &&compare)
{
    int expected = 0;
    int incorrect = 0;
    int correct = 0;
    const QString result = compare(expected, incorrect, correct);
    if ((result.isEmpty() || result == IncorrectText) && drill)
        drill->setComplexResult(expected, incorrect, correct);
    return result;
}

// A copy of the score, null for a null score.
QSharedPointer<TNotationScore> cloneOf(const QSharedPointer<TNotationScore> &score);

// Marks the score as changed, when there is one.
void markModified(const QSharedPointer<TNotationScore> &score);

} // namespace GenericDrillInfo
