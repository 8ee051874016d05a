#pragma once

#include "../../content/schema_script.h"

#include "content/music/time_sig_data.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "test_database.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>

#include <memory>

// The supplied time signatures loaded into the program-wide table, for bars in meters
// other than 4/4 (without them every meter reads as 4/4). Keep one for the test run.
class TBarMetres
{
public:
    ~TBarMetres()
    {
        mConnection.close();
        mConnection = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("bar-metres"));
    }

    // Empty on success, else what failed.
    QString load()
    {
        mDatabase = std::make_unique<TTestDatabase>(TTestDatabase::Embedded, QStringLiteral("bar-metres"));
        if (!mDatabase->isValid())
            return mDatabase->errorText();
        QString error;
        if (!runSchemaScript(*mDatabase, QStringLiteral(KD_SCHEMA_DIR "/0300_music_theory.sql"), &error)
            || !runSchemaScript(*mDatabase, QStringLiteral(KD_SCHEMA_DIR "/0310_time_signatures.sql"), &error))
            return error;
        mConnection = TDatabase::addFirebirdConnection(QStringLiteral("bar-metres"), mDatabase->hostName(),
                                                       mDatabase->filePath(), mDatabase->userName(),
                                                       mDatabase->password(),
                                                       mDatabase->port() > 0 ? mDatabase->port() : 3050);
        if (!mConnection.open())
            return mConnection.lastError().text();
        TTaskResult result;
        if (!TTimeSigData::readDB(result, mConnection))
            return result.fullMessage();
        return QString();
    }

private:
    std::unique_ptr<TTestDatabase> mDatabase;
    QSqlDatabase mConnection;
};
