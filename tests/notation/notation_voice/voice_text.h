#pragma once

#include "notation/voice/notation_voice.h"

#include <QtCore/QStringList>

// Voices written as text, one token an event: the note-value code, a dot per dot, "r" for a
// rest, "/3:2" for a tuplet of that ratio on the event's own value (position letter S, M,
// E or O after the ratio), "g" for a given (not editable) event and "=" with a note name
// (C, D, E, F, G, A, B) for its pitch in octave 5. "4.r" is a dotted quarter rest,
// "8/3:2S" the start of an eighth triplet, "4=E" a quarter E.

inline void voiceFromText(TNotationVoice &voice, const QString &text)
{
    static const QString positions = QStringLiteral("NOSME");
    static const QString letters = QStringLiteral("CDEFGAB");
    voice.Clear();
    for (const QString &token : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        auto *event = new TNotationEvent;
        int i = 0;
        while (i < token.size() && token.at(i).isDigit())
            ++i;
        event->duration = token.left(i).toInt();
        int name = 2;
        bool rest = false;
        while (i < token.size()) {
            const QChar c = token.at(i);
            if (c == QLatin1Char('.')) {
                ++event->dotCount;
            } else if (c == QLatin1Char('r')) {
                rest = true;
            } else if (c == QLatin1Char('g')) {
                event->editable = false;
            } else if (c == QLatin1Char('=')) {
                name = letters.indexOf(token.at(++i)) * 5 + 2;
            } else if (c == QLatin1Char('/')) {
                const int colon = token.indexOf(QLatin1Char(':'), i);
                int end = colon + 1;
                while (end < token.size() && token.at(end).isDigit())
                    ++end;
                event->TupletSet(token.mid(i + 1, colon - i - 1).toInt(), token.mid(colon + 1, end - colon - 1).toInt());
                if (end < token.size() && positions.contains(token.at(end)))
                    event->tupletPosition = positions.indexOf(token.at(end));
                i = end;
                continue;
            }
            ++i;
        }
        event->rest = rest;
        if (!rest)
            event->notes.NoteAdd(name, 5, false, false);
        voice.Append(event);
    }
    voice.GapsCompute();
}

// Each event as "code[dots][r][/position]@offset", joined by blanks; tuplet positions as
// in voiceFromText.
inline QString voiceToText(const TNotationVoice &voice)
{
    static const QString positions = QStringLiteral("NOSME");
    QStringList parts;
    for (int i = 0; i < voice.Count(); ++i) {
        const TNotationEvent *event = voice.Event(i);
        QString part = QString::number(event->duration) + QString(event->dotCount, QLatin1Char('.'));
        if (event->rest)
            part += QLatin1Char('r');
        if (event->IsTuplet())
            part += QLatin1Char('/') + positions.at(event->tupletPosition);
        parts << part + QLatin1Char('@') + QString::number(event->offset);
    }
    return parts.join(QLatin1Char(' '));
}
