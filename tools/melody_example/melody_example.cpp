// Writes resources/midi/melody_test.kolml: a two-bar melody in C major and 4/4 in the native
// notation format, made with the program's own score model. Bar one climbs by step from the
// tonic to the subdominant, bar two falls through the dominant and the mediant back to the
// tonic, held for half a bar: every bar holds exactly four quarter notes' worth.
//     kd_melody_example <output file>

#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_note.h"
#include "notation/voice/notation_voice.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>
#include <QtWidgets/QApplication>

#include <cstdio>

namespace {

struct TMelodyNote
{
    char letter;
    int duration; // note value code: 4 a quarter, 2 a half
};

// The note names of the score model step five to a letter, C first (C natural is 2).
int noteName(char letter)
{
    return QStringLiteral("CDEFGAB").indexOf(QLatin1Char(letter)) * 5 + 2;
}

void fillBar(TNotationVoice &voice, const QList<TMelodyNote> &notes)
{
    voice.Clear();
    for (const TMelodyNote &note : notes) {
        auto *event = new TNotationEvent;
        event->duration = note.duration;
        event->notes.NoteAdd(noteName(note.letter), 5, false, false);
        voice.Append(event);
    }
    voice.GapsCompute();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kd_melody_example <output file>\n");
        return 2;
    }
    TNotationScore score;
    TNotationPart *part = score.PartAdd(-1);
    fillBar(*part->Measure(0)->Voice(0), {{'C', 4}, {'D', 4}, {'E', 4}, {'F', 4}});
    fillBar(*part->Measure(1)->Voice(0), {{'G', 4}, {'E', 4}, {'C', 2}});
    score.PartsMeasuresEqualize();
    const QString error = score.SaveFile(QString::fromLocal8Bit(argv[1]));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
