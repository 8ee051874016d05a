#pragma once

#include "content/reference/cadence_filter.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

class QSqlDatabase;
class TTaskResult;

// A short cadence example as a MusicXML score, with its first and second cadence under
// each terminology and as chord identifiers (-1 for a file with one cadence).
struct TCadenceMidiFile
{
    QString fileName;
    int ukId1 = 0;
    int ukId2 = 0;
    int usaPerfAuthId1 = 0;
    int usaPerfAuthId2 = 0;
    int usaAuthId1 = 0;
    int usaAuthId2 = 0;
    int chordNumId1 = 0;
    int chordNumId2 = 0;
    bool major = true;
    bool melody = false;
    QByteArray xml;
    bool isPiano = false;

    // Whether the file answers the filter's key mode, melody and cadences.
    bool matches(const TCadenceFilter &filter) const;
};

// The cadence files, in file-name order; read once after the login.
class TCadenceMidiData
{
public:
    static TCadenceMidiData &instance();

    bool readDB(TTaskResult &result, const QSqlDatabase &database);
    int count() const { return int(files.size()); }
    // One of the files that match, chosen at random; null when none matches.
    QSharedPointer<TCadenceMidiFile> randomFile(const TCadenceFilter &filter) const;

    QList<QSharedPointer<TCadenceMidiFile>> files;
};
