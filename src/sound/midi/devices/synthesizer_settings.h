#pragma once

#include <QtCore/QString>

// What the software synthesizer takes from the program settings.
struct TSynthesizerSettings
{
    double gain = 1.0;
    bool reverb = false;
    bool chorus = false;
    QString soundFonts;       // comma-separated files; empty for the built-in fonts
    QString waveOutputDevice; // the ALSA name of the wave output when no sound server answers
};
