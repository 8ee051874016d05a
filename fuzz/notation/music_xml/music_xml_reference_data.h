#pragma once

// What the program has read from its packaged database before it opens a MusicXML file: the
// time signatures (metres other than 4/4), the instrument catalogue (part names), the
// tonalities and the chord library (chord symbols). A harness reads them once, in
// LLVMFuzzerInitialize, from a copy of the packaged database that the fuzz build packs
// (KD_FUZZ_DATABASE_PACK_DIR names the folder of its resource file).

#include "content/music/time_sig_data.h"
#include "content/music/tonality_data.h"
#include "content/reference/instrument_data.h"
#include "content/theory_reference/chord_data.h"
#include "core/resources/search_paths.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "fuzz_start.h"
#include "test_paths.h"

#include <QtGui/QGuiApplication>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>

#include <cstdio>
#include <cstdlib>

inline void musicXmlReferenceDataLoad()
{
    setupSearchPaths();
    QDir::setSearchPaths(QStringLiteral("database"), {kdTestPath(KD_FUZZ_DATABASE_PACK_DIR)});
    // Kept until the process ends, with the database in it.
    static QTemporaryDir *folder = new QTemporaryDir;
    const QString path = folder->filePath(QStringLiteral("koldar7.fdb"));
    const QString connectionName = QStringLiteral("fuzz-reference-data");
    TTaskResult result;
    bool ok = folder->isValid() && TDatabase::extractLocalDatabase(result, path, QStringLiteral("koldar7.fdb"));
    QString error = ok ? QString() : result.fullMessage();
    if (ok) {
        QSqlDatabase database = TDatabase::addFirebirdConnection(connectionName, QString(), path,
                                                                 QStringLiteral("SYSDBA"), QString(), 3050);
        ok = database.open();
        if (!ok)
            error = database.lastError().text();
        ok = ok && TTimeSigData::readDB(result, database) && TInstrumentData::instance().readDB(result, database)
            && TTonalityData::instance().readDB(result, database) && TChordData::instance()->readDB(result, database);
        if (!ok && error.isEmpty())
            error = result.fullMessage();
        database.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    if (!ok) {
        std::fprintf(stderr, "The packaged reference data cannot be read: %s\n", qPrintable(error));
        std::exit(1);
    }
}

// What a MusicXML harness's LLVMFuzzerInitialize does: the score measures its symbols with
// the music font, which needs a GUI application; it lives as long as the process (destroyed
// at exit, it would outlive Qt's own statics). Then the reference data.
inline void musicXmlFuzzerStart(int *argc, char ***argv)
{
    kdfuzz::start<QGuiApplication>(argc, argv);
    musicXmlReferenceDataLoad();
}
