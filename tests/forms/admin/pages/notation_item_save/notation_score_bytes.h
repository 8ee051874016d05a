#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// The MusicXML key of one sharp in major.
inline const char *const GMajorKey = "<key><fifths>1</fifths><mode>major</mode></key>";

// A score of two bars of 4/4 at 90 crotchets a minute, in G major unless another key element is
// given (an empty one: the score has none), as MusicXML, padded with a comment after its root
// to the given size when that is more than the score's own.
inline QByteArray notationScoreBytes(int size = 0, const QByteArray &key = GMajorKey)
{
    QByteArray bytes = QStringLiteral(
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?><score-partwise version=\"3.1\">"
                           "<part-list><score-part id=\"P1\"><part-name>Piano</part-name></score-part></part-list>"
                           "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions>%1"
                           "<time><beats>4</beats>"
                           "<beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>"
                           "<direction placement=\"above\"><direction-type><metronome><beat-unit>quarter</beat-unit>"
                           "<per-minute>90</per-minute></metronome></direction-type><sound tempo=\"90\"/></direction>"
                           "<note><pitch><step>G</step><octave>4</octave></pitch><duration>4</duration>"
                           "<type>whole</type></note></measure>"
                           "<measure number=\"2\"><note><pitch><step>D</step><octave>5</octave></pitch>"
                           "<duration>4</duration><type>whole</type></note></measure></part>"
                           "</score-partwise>")
                           .arg(QString::fromUtf8(key))
                           .toUtf8();
    const int padding = size - int(bytes.size()) - 7;
    if (padding > 0)
        bytes += "<!--" + QByteArray(padding, 'x') + "-->";
    return bytes;
}
