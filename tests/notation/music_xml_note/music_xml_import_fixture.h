#pragma once

#include "content/music/key.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/music_xml/music_xml_reader.h"
#include "notation/part/notation_part.h"
#include "notation/voice/notation_voice.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QString>

// Small MusicXML documents for the import tests, read straight into a score.

// A partwise document with one part "P1" holding the measures given.
inline QByteArray musicXmlOnePart(const QByteArray &measures)
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<score-partwise version=\"3.1\"><part-list>"
                             "<score-part id=\"P1\"><part-name>P1</part-name></score-part>"
                             "</part-list><part id=\"P1\">")
           + measures + QByteArrayLiteral("</part></score-partwise>\n");
}

// A partwise document with two parts "P1" and "P2".
inline QByteArray musicXmlTwoParts(const QByteArray &first, const QByteArray &second)
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<score-partwise version=\"3.1\"><part-list>"
                             "<score-part id=\"P1\"><part-name>P1</part-name></score-part>"
                             "<score-part id=\"P2\"><part-name>P2</part-name></score-part>"
                             "</part-list><part id=\"P1\">")
           + first + QByteArrayLiteral("</part><part id=\"P2\">") + second
           + QByteArrayLiteral("</part></score-partwise>\n");
}

// One measure numbered 1 with the divisions (1: a quarter note lasts 1), further
// attributes and the content given.
inline QByteArray musicXmlMeasure(const QByteArray &content, int divisions = 1,
                                  const QByteArray &attributes = QByteArray())
{
    return QByteArrayLiteral("<measure number=\"1\"><attributes><divisions>") + QByteArray::number(divisions)
           + QByteArrayLiteral("</divisions>") + attributes + QByteArrayLiteral("</attributes>") + content
           + QByteArrayLiteral("</measure>");
}

// A pitched note of the step and MusicXML octave, its duration in divisions and its type;
// extra goes after the type.
inline QByteArray musicXmlNote(const char *step, int octave, int duration, const char *type,
                               const QByteArray &extra = QByteArray())
{
    return QByteArrayLiteral("<note><pitch><step>") + step + QByteArrayLiteral("</step><octave>")
           + QByteArray::number(octave) + QByteArrayLiteral("</octave></pitch><duration>")
           + QByteArray::number(duration) + QByteArrayLiteral("</duration><type>") + type
           + QByteArrayLiteral("</type>") + extra + QByteArrayLiteral("</note>");
}

// Imports the document into the score, transposing into the target key when it has a
// tonality; the reader's error text, empty on success.
inline QString musicXmlRead(TNotationScore &score, const QByteArray &xml,
                            const TKey &target = TKey(TTonalityNS::tonNone, 0, true))
{
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    TMusicXmlReader reader(&buffer);
    reader.targetKeySet(target);
    return reader.read(&score);
}

// The first line of an error text: the message without line, column and elements.
inline QString musicXmlMessage(const QString &error)
{
    return error.section(QLatin1Char('\n'), 0, 0);
}

// Voice v of measure m of part p; null when any of them is missing.
inline TNotationVoice *musicXmlVoice(const TNotationScore &score, int p, int m, int v)
{
    if (p >= score.PartCount() || m >= score.Part(p)->MeasureCount())
        return nullptr;
    const TNotationMeasure *measure = score.Part(p)->MeasureAt(m);
    return v < measure->VoiceCount() ? measure->VoiceAt(v) : nullptr;
}
