/*
 * Builds small scores in memory as UTF-8 bytes, so that a test can choose metre, pickup and length
 * by number. One note text is repeated for every beat, and a local lambda appends the measures in
 * order while counting them.
 */
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// A one-part MusicXML score of full bars of beat notes (a quarter in x/4, an eighth in x/8),
// led by an anacrusis of the given number of beats when it is above 0.
inline QByteArray extractScoreXml(int beats, int beatType, int anacrusisBeats, int fullBars)
{
    // With 2 divisions to the quarter an eighth lasts 1. Any beatType other than 8 is written with
    // quarter notes.
    const int noteDuration = beatType == 8 ? 1 : 2; // divisions: 2 to the quarter
    const QString type = beatType == 8 ? QStringLiteral("eighth") : QStringLiteral("quarter");
    const QString note = QStringLiteral("<note><pitch><step>C</step><octave>5</octave></pitch><duration>%1</duration>"
                                        "<type>%2</type></note>")
                             .arg(noteDuration)
                             .arg(type);
    const QString attributes = QStringLiteral("<attributes><divisions>2</divisions><key><fifths>0</fifths></key>"
                                              "<time><beats>%1</beats><beat-type>%2</beat-type></time>"
                                              "<clef><sign>G</sign><line>2</line></clef></attributes>")
                                   .arg(beats)
                                   .arg(beatType);
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">"
                                 "<part-list><score-part id=\"P1\"><part-name>Piano</part-name></score-part>"
                                 "</part-list><part id=\"P1\">");
    int number = 0;
    const auto measure = [&](int notes, bool pickup) {
        xml += QStringLiteral("<measure number=\"%1\"%2>").arg(number).arg(pickup ? QStringLiteral(" implicit=\"yes\"") : QString());
        // The attributes belong in the first measure only, which is number 0 with a pickup and
        // number 1 without.
        if (number == 0 || (number == 1 && anacrusisBeats == 0))
            xml += attributes;
        for (int n = 0; n < notes; ++n)
            xml += note;
        xml += QStringLiteral("</measure>");
        ++number;
    };
    // For 3/4 with one pickup beat and 3 full bars, measure 0 holds one note and measures 1 to 3
    // hold three each.
    if (anacrusisBeats > 0)
        measure(anacrusisBeats, true);
    else
        number = 1;
    for (int bar = 0; bar < fullBars; ++bar)
        measure(beats, false);
    xml += QStringLiteral("</part></score-partwise>\n");
    return xml.toUtf8();
}
