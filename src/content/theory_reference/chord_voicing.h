#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QString>
#include <QtCore/QUuid>

class QSqlDatabase;
class TTaskResult;

// One way to lay out a chord's notes: treble notes above bass notes, both note strings
// written on C like the chord. Written by its chord.
struct TChordVoicing
{
    Q_DECLARE_TR_FUNCTIONS(TChordVoicing)

public:
    int voicingNum = 0;
    QString name;
    QString trebleNotes;
    QString bassNotes;
    bool editable = true;
    bool enabled = true;
    QUuid uuid;

    // The next voicing number; below 1 when none could be had.
    static int getNewKey(TTaskResult &result, const QSqlDatabase &database);
    static int nameMaxLength(const QSqlDatabase &database);
};
