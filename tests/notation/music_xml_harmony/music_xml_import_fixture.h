#pragma once

#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/model/notation_score.h"
#include "notation/music_xml/music_xml_reader.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

// Small partwise documents for the import tests of chord symbols and directions: one
// part, measures built from snippets, read straight through the reader.
namespace MusicXmlFixture {

// Divisions 1 (a quarter is one division), key and time signature, treble clef. An empty
// mode writes no "mode".
inline QString attributes(int fifths, const QString &mode, int beats = 4, int beatType = 4, int divisions = 1)
{
    const QString modeElement = mode.isEmpty() ? QString() : QStringLiteral("<mode>%1</mode>").arg(mode);
    return QStringLiteral("<attributes><divisions>%1</divisions><key><fifths>%2</fifths>%3</key>"
                          "<time><beats>%4</beats><beat-type>%5</beat-type></time>"
                          "<clef><sign>G</sign><line>2</line></clef></attributes>")
        .arg(QString::number(divisions), QString::number(fifths), modeElement, QString::number(beats),
             QString::number(beatType));
}

// A note C of that duration in divisions and type.
inline QString note(int duration = 1, const QString &type = QStringLiteral("quarter"))
{
    return QStringLiteral("<note><pitch><step>C</step><octave>4</octave></pitch><duration>%1</duration>"
                          "<voice>1</voice><type>%2</type></note>")
        .arg(QString::number(duration), type);
}

inline QString measure(int number, const QString &content)
{
    return QStringLiteral("<measure number=\"%1\">%2</measure>").arg(QString::number(number), content);
}

inline QByteArray document(const QString &measures)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">"
                          "<part-list><score-part id=\"P1\"><part-name></part-name></score-part></part-list>"
                          "<part id=\"P1\">%1</part></score-partwise>")
        .arg(measures)
        .toUtf8();
}

// The import's error text, empty on success.
inline QString import(TNotationScore &score, const QByteArray &xml)
{
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    TMusicXmlReader reader(&buffer);
    return reader.read(&score);
}

// The first line of an error text: the message without line, column and elements.
inline QString message(const QString &error)
{
    return error.section(QLatin1Char('\n'), 0, 0);
}

// The chord symbols of one side in bar order.
inline QList<const TNotationBarChord *> chords(const TNotationScore &score, bool above)
{
    QList<const TNotationBarChord *> list;
    for (int b = 0; b < score.BarCount(); ++b) {
        const TNotationBar *bar = score.BarAt(b);
        for (int i = 0; i < bar->WidgetCount(); ++i) {
            const auto *chord = dynamic_cast<const TNotationBarChord *>(bar->Widget(i));
            if (chord && chord->above == above)
                list.append(chord);
        }
    }
    return list;
}

} // namespace MusicXmlFixture
