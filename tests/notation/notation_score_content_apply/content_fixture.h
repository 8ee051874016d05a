#pragma once

#include "../notation_score_rows/score_widgets_fixture.h"

#include "notation/options/content_apply_context.h"
#include "notation/options/notation_content_options.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

// Scores and options for the content-option tests.

using Usage = TNotationContentOptions::VoiceUsage;
using PartsUsage = TNotationContentOptions::PartsUsage;

// One part per list of bars: measure b holds voice 1 as written in voice1.at(b) and, when
// given, voice 2 as voice2.at(b) (see voice_text.h).
inline TNotationPart *contentPartAdd(TNotationScore &score, const QStringList &voice1, const QStringList &voice2 = {})
{
    scoreBarsFill(score, voice1);
    TNotationPart *part = score.Part(score.PartCount() - 1);
    for (int b = 0; b < voice2.size(); ++b)
        voiceFromText(*part->Measure(b)->Voice(1), voice2.at(b));
    return part;
}

// Two parts of two 4/4 bars; part 1 has a second voice.
inline void twoPartScore(TNotationScore &score)
{
    contentPartAdd(score, {QStringLiteral("4=C 4=D 4=E 4=F"), QStringLiteral("2=G 2=A")});
    contentPartAdd(score, {QStringLiteral("4=E 4=F 4=G 4=A"), QStringLiteral("1=B")},
                   {QStringLiteral("2=C 2=D"), QStringLiteral("2=E 2=F")});
}

inline TNotationContentOptions::PartEntry partEntry(Usage voice1, Usage voice2, bool percussion = false)
{
    TNotationContentOptions::PartEntry entry;
    entry.voice1 = voice1;
    entry.voice2 = voice2;
    entry.percussion = percussion;
    return entry;
}

// The events of a voice, each as a letter and its offset: "n" a note that is not
// editable, "e" an editable note, "l" editable with its notes locked, "h" highlighted,
// "r" a run of rests (one entry for the run); a missing voice is "-".
inline QString eventsText(const TNotationMeasure *measure, int voiceIndex)
{
    if (voiceIndex >= measure->VoiceCount())
        return QStringLiteral("-");
    const TNotationVoice *voice = measure->VoiceAt(voiceIndex);
    QStringList parts;
    bool inRests = false;
    for (int i = 0; i < voice->Count(); ++i) {
        const TNotationEvent *event = voice->Event(i);
        const QString at = QLatin1Char('@') + QString::number(event->offset);
        if (event->rest || event->NoteCount() == 0) {
            if (!inRests)
                parts << QLatin1Char('r') + at;
            inRests = true;
            continue;
        }
        inRests = false;
        QChar letter = QLatin1Char('n');
        if (event->highlighted)
            letter = QLatin1Char('h');
        else if (event->editable)
            letter = event->NoteAt(0)->editable ? QLatin1Char('e') : QLatin1Char('l');
        parts << letter + at;
    }
    return parts.join(QLatin1Char(' '));
}

// The flags the content options give a part: playable and editable, then per voice
// shown, played and editable, each letter upper case when set: "PE SPE SPE".
inline QString partFlags(const TNotationPart *part)
{
    auto flag = [](bool on, char letter) { return on ? QChar::fromLatin1(letter) : QLatin1Char('-'); };
    QString text;
    text += flag(part->playable, 'P');
    text += flag(part->editable, 'E');
    for (const TNotationVoiceOptions &voice : part->voiceOptions) {
        text += QLatin1Char(' ');
        text += flag(voice.active, 'S');
        text += flag(voice.play, 'P');
        text += flag(voice.editable, 'E');
    }
    return text;
}
