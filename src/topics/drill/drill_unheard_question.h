#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

// A question that is only heard, asked on a computer where its sound cannot be heard: the
// drill forms say so in the question and take no answer for it, so that no student is marked
// on a sound that never played. The tapping forms, which can be followed by eye, show the
// beats instead.
class TDrillUnheardQuestion
{
    Q_DECLARE_TR_FUNCTIONS(TDrillUnheardQuestion)

public:
    // How the question's sound is played: as sound data (a recording), or by the MIDI
    // player (MIDI files and scores).
    enum class Sound { Recording, Midi };

    // Whether a sound of that kind is heard on this computer now.
    static bool heard(Sound sound);
    // What the form says in place of the sound.
    static QString text();
};
