#include "topics/drill/drill_user_answer.h"

bool TDrill::UserAnswer::hasAnswer(bool extra) const
{
    if (notation)
        return notation->modified;
    return choice >= 0 || choice2 >= 0 || extra || !tapping.isEmpty() || !tappingRight.isEmpty() || !text.isEmpty()
           || !choiceIndexes.isEmpty() || !singingNotes.isEmpty() || recordingDuration > 0;
}

bool TDrill::UserAnswer::differsFrom(const UserAnswer &other) const
{
    if (notation || other.notation) {
        if (!notation || !other.notation)
            return true;
        return notation->SaveData(true) != other.notation->SaveData(true);
    }
    if (!text.isEmpty() || !other.text.isEmpty())
        return text != other.text;
    if (!tapping.isEmpty() || !tappingRight.isEmpty() || !other.tapping.isEmpty() || !other.tappingRight.isEmpty())
        // Tap equality leaves out what the matching made of a tap.
        return tapping != other.tapping || tappingRight != other.tappingRight;
    if (value != NoValue || other.value != NoValue)
        return value != other.value;
    if (choice >= 0 || other.choice >= 0)
        return choice != other.choice;
    if (choice2 >= 0 || other.choice2 >= 0)
        return choice2 != other.choice2;
    if (!choiceIndexes.isEmpty() || !other.choiceIndexes.isEmpty())
        return choiceIndexes != other.choiceIndexes;
    if (recordingDuration > 0 || other.recordingDuration > 0)
        return recordingDuration != other.recordingDuration;
    if (!singingNotes.isEmpty() || !other.singingNotes.isEmpty())
        return singingNotes != other.singingNotes;
    // Nothing to compare: treated as a change so that an empty answer is never taken as
    // the one already stored.
    return true;
}
