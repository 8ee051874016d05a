#pragma once

#include "content/music/interval_name.h"
#include "content/music/mel_sca_deg.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

// One melodic interval for the interval-recognition melodies: two notes of the key, given
// by scale degree and octave, that make the interval rising or falling.
class TYIntRecord
{
public:
    int interval = 0; // semitones
    TIntervalName intervalName = TIntervalNameNS::intNone;
    bool descending = false;
    bool startMel = false; // the first note belongs to the tonic chord
    int tonality = 1;      // 1 major, 2 harmonic minor
    TMel_ScaDeg note1;
    TMel_ScaDeg note2;
};

// The intervals of C_INTREC_MEL_INTERVALS. One list for the process, filled after sign-in.
class TYIntRecData : public QList<TYIntRecord>
{
public:
    static TYIntRecData &instance();

    // Replaces the list with the table's rows and counts them. The text names the rows whose
    // notes do not make their interval (they stay loaded), or why the table could not be
    // read; empty when every row agrees.
    QString readData(const QSqlDatabase &database, qint64 &count);
};
