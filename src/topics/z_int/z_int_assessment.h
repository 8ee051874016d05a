#pragma once

#include "sound/midi/midi_play_list.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

// Judges one answer to an interval question, for the running drill and for a stored
// question alike. Question types: 0 identify, 1 notate, 2 inverse. Directions: 0 up,
// 1 down. The question notes stand as the question presents them: for identify and
// inverse questions the lower note first.
class TZIntAssessment
{
    Q_DECLARE_TR_FUNCTIONS(TZIntDrill)

public:
    struct Answer
    {
        // In: the chosen interval (-1 for none) of a multiple-choice answer, or the
        // entered notes of a notate answer. Out: the answer's interval, direction and notes.
        int interval = -1;
        int direction = 0;
        TMidiPlayList notes;
    };

    // Fills the answer and returns the message, empty when the answer is right. A wrong
    // answer's message starts with the prefix and two spaces.
    static QString assess(int questionType, int questionDirection, int questionInterval,
                          const TMidiPlayList &questionNotes, int correctInterval, const QString &prefix,
                          Answer &answer);

    // What the result page and the stored answer's feedback play for the question: its
    // notes one after the other and then together, and for an inverse question the
    // inversion after them in the same way.
    static TMidiPlayList questionPlayback(const TMidiPlayList &questionNotes, const TMidiPlayList &correctNotes,
                                          bool inverse);
    // A two-note answer played the same way; nothing for any other answer.
    static TMidiPlayList answerPlayback(const TMidiPlayList &answerNotes);

private:
    static QString assessChoice(int questionType, int questionDirection, const TMidiPlayList &questionNotes,
                                int correctInterval, const QString &prefix, Answer &answer);
    static QString assessNotation(int questionDirection, const TMidiPlayList &questionNotes, int correctInterval,
                                  const QString &prefix, Answer &answer);
};
