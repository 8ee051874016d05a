#pragma once

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <utility>

// MusicXML note-type names by note value (1 whole, 2 half, 4 quarter, 8 eighth, 16, 32,
// 5 breve), shared by the MusicXML import and export, and the inverse table. Types outside
// these tables do not exist for the program.
const QMap<int, QString> &musicXmlTypeNames();
const QHash<QString, int> &musicXmlTypeValues();

// The MusicXML clef of each clef type the score has, as sign and line, and the way back.
// Treble stands in for clef types MusicXML has no sign for; a sign and line of no clef
// type gives -1.
std::pair<QString, int> musicXmlClefSignLine(int clefType);
int musicXmlClefType(const QString &sign, int line);
// The line a sign stands on when a clef names none (MusicXML's line is optional): G 2,
// F 4, C 3, percussion 2; 0 for a sign of no clef type.
int musicXmlClefStandardLine(const QString &sign);
