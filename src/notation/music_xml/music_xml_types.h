#pragma once

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QString>

// MusicXML note-type names by note value (1 whole, 2 half, 4 quarter, 8 eighth, 16, 32,
// 5 breve), shared by the MusicXML import and export, and the inverse table. Types outside
// these tables do not exist for the program.
const QMap<int, QString> &musicXmlTypeNames();
const QHash<QString, int> &musicXmlTypeValues();
