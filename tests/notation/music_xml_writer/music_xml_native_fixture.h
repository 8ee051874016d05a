#pragma once

// Small native documents that the MusicXML export tests load into a score.

#include <QtCore/QByteArray>
#include <QtCore/QStringList>

// A whole native document: root attributes, bars and parts.
inline QByteArray nativeXml(const QByteArray &root, const QByteArray &bars, const QByteArray &parts)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<notation version=\"2\" " + root + "><bars>" + bars
        + "</bars><parts>" + parts + "</parts></notation>\n";
}

// Bars in the metre the attributes give (none: the score's 4/4); each shows its own.
inline QByteArray bars(int count, const QByteArray &attributes = QByteArray())
{
    const QByteArray own = attributes.isEmpty() ? QByteArray() : attributes + " time-sig-copy-prev=\"no\"";
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += "<bar " + own + "/>";
    return text;
}

// One part of measures, each given by the play string of its single voice ("" for an
// empty measure). The part's clef and key are those of its first measure.
inline QByteArray playPart(const QStringList &measures, const QByteArray &partAttributes = QByteArray(),
                           const QByteArray &firstMeasureAttributes = QByteArray())
{
    QByteArray text = "<part " + partAttributes + ">";
    for (int i = 0; i < measures.size(); ++i) {
        text += "<measure " + (i == 0 ? firstMeasureAttributes : QByteArray()) + ">";
        if (!measures.at(i).isEmpty())
            text += "<voice midiplay=\"" + measures.at(i).toUtf8() + "\"/>";
        text += "</measure>";
    }
    return text + "</part>";
}

// A 4/4 measure of a dotted quarter D, an eighth E, a quarter rest and a quarter chord
// C-G, all around middle C (octave 5).
inline QByteArray notesRestChordMeasure()
{
    return "<measure><voice>"
           "<event duration=\"4\" dot-count=\"1\"><note note-name=\"D\" octave=\"5\"/></event>"
           "<event duration=\"8\"><note note-name=\"E\" octave=\"5\"/></event>"
           "<event duration=\"4\" rest=\"yes\"/>"
           "<event duration=\"4\"><note note-name=\"C\" octave=\"5\"/><note note-name=\"G\" octave=\"5\"/></event>"
           "</voice></measure>";
}

// Three eighths C, D, E as a triplet: the first quarter of a bar.
inline QByteArray eighthTripletEvents()
{
    QByteArray text;
    const char *positions[] = {"Start", "Middle", "End"};
    const char *names[] = {"C", "D", "E"};
    for (int i = 0; i < 3; ++i)
        text += QByteArray("<event duration=\"8\" tuplet-base=\"8\" tuplet-left=\"3\" tuplet-right=\"2\" "
                           "tuplet-position=\"")
            + positions[i] + "\"><note note-name=\"" + names[i] + "\" octave=\"5\"/></event>";
    return text;
}
