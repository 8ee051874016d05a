#pragma once

#include "database/translated/translated_field.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QSharedPointer>

class QSqlDatabase;
class TTaskResult;

// A polyrhythm pattern of C_POLRHY_PATTERN: its name, default tempo range and the pattern
// as notation XML (held uncompressed).
class TPolyRhythmPattern
{
public:
    int number = 0;
    TTranslatedField<35> name;
    int defaultTempoMin = 90;
    int defaultTempoMax = 90;
    QByteArray notation;
};

// The polyrhythm patterns in their sort order; one list for the process, read after every
// sign-in on the GUI thread. Names are translated when read.
class TPolyRhythmData : public QList<QSharedPointer<TPolyRhythmPattern>>
{
public:
    static TPolyRhythmData &instance();

    bool readDB(TTaskResult &result, const QSqlDatabase &database);
};
