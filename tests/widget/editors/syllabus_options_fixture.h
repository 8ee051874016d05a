#pragma once

#include "content/drill_options.h"
#include "content/music/time_sig_data.h"
#include "content/music/time_sig_options.h"
#include "content/reference/midi_drum.h"
#include "content/reference/midi_instrument.h"
#include "content/theory_reference/chord_data.h"
#include "content/theory_reference/chord_symbol.h"
#include "core/task_result.h"

#include "packaged_test_database.h"

#include <QtCore/QString>

// A copy of the packaged database with the reference data the syllabus option widgets list
// (time signatures, chords with their symbols, drums and instruments) read from it.
struct TSyllabusOptionsFixture
{
    explicit TSyllabusOptionsFixture(const QString &prefix)
        : databases(prefix)
    {
    }

    // Empty when everything was read; otherwise what failed.
    QString open(const QStringList &statements = {})
    {
        database = databases.open(statements);
        if (!database.isOpen())
            return QStringLiteral("the database copy did not open");
        TTaskResult result;
        if (!TTimeSigData::readDB(result, database) || !TChordData::instance()->readDB(result, database)
            || !TMidiDrumList::instance().readDB(result, database)
            || !TMidiInstrumentList::instance().readDB(result, database))
            return result.fullMessage();
        return QString();
    }

    TPackagedTestDatabase databases;
    QSqlDatabase database;
};

// Drill options enabling every symbol of every chord and the default grouping of every
// time signature: what a scrape accepts.
inline TDrillOptions completeDrillOptions()
{
    TDrillOptions options;
    for (const auto &chord : std::as_const(TChordData::instance()->chords))
        for (const auto &symbol : std::as_const(chord->symbols))
            options.setSymbolEnabled(symbol->symbolNum, true);
    for (int code = 0; code < TTimeSigNS::NUM_TIME_SIGS_EXCL_NONE_MIXED; ++code)
        for (const TTimeSigGrouping &grouping : TTimeSigData::timeSig(code).groupings)
            if (grouping.isDefault)
                TTimeSigOptions::appendGrouping(options.groupings, code, grouping.groupingNum);
    return options;
}
