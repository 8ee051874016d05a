#pragma once

#include <QtCore/QString>

// The feedback, spacing, key-signature, free-text and multiple-choice settings of a
// question's content options, kept together as one record. TNotationContentOptions holds
// it as its base, so its users address these members directly; the generic drill keeps
// the record of its current question.
struct TNotationTextOptions
{
    QString feedbackCorrect;
    QString feedbackIncorrect;
    double spacingDisplayBelow = 0;
    double spacingDisplay2Below = 0;
    double spacingInstructBelow = 0;
    double spacingInstruct2Below = 0;
    // A clef type (TClefType).
    int keySigClefType = 0;
    bool keySigPalette = true;
    int keySigValue = 0;
    bool textSingleLine = false;
    int textSingleMWidth = 0;
    QString textSingleMask;
    QString textSinglePre;
    QString textSinglePost;
    QString textSingleAssessList;
    bool textSingleCaseInsensitive = true;
    bool textSingleStripInt = false;
    bool textPhonetic = false;
    int textMaxChars = 0;
    int textMaxWords = 200;
    bool textHideCounts = false;
    QString phoneticButtonsHidden;
    int multipleChoiceMax = 0;
};
