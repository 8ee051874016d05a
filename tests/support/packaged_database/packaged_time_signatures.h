#pragma once

#include "content/music/time_sig_data.h"
#include "content/reference/instrument_data.h"
#include "core/task_result.h"
#include "packaged_test_database.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>

// The supplied time signatures and instrument catalogue loaded into their program-wide
// sets from a copy of the packaged database, for bars in metres other than 4/4 (without
// them every metre reads as 4/4) and the instruments of parts. Keep one for the test run;
// tests that use it call kd_use_packaged_database().
class TPackagedTimeSignatures
{
public:
    ~TPackagedTimeSignatures()
    {
        mConnection.close();
        mConnection = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("packaged-time-signatures"));
    }

    // Empty on success, else what failed.
    QString load()
    {
        if (!mFolder.isValid())
            return mFolder.errorString();
        QString error;
        mConnection = openPackagedDatabaseCopy(mFolder.filePath(QStringLiteral("time-signatures.fdb")),
                                               QStringLiteral("packaged-time-signatures"), &error);
        if (!mConnection.isOpen())
            return error;
        TTaskResult result;
        if (!TTimeSigData::readDB(result, mConnection) || !TInstrumentData::instance().readDB(result, mConnection))
            return result.fullMessage();
        return QString();
    }

    const QSqlDatabase &connection() const { return mConnection; }

private:
    QTemporaryDir mFolder;
    QSqlDatabase mConnection;
};
