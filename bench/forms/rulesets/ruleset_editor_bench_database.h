#pragma once

// A copy of the packaged database with the statements run on it, and a session on it, for
// the rule-set editors' benchmarks.
#include "application/session/app_session.h"

#include "packaged_test_database.h"

#include <memory>

struct TRulesetEditorBenchDatabase
{
    bool open(const QString &name, const QStringList &statements)
    {
        copies = std::make_unique<TPackagedTestDatabase>(name);
        database = copies->open(statements);
        if (!database.isOpen()) {
            error = QStringLiteral("no copy of the packaged database");
            return false;
        }
        session = std::make_unique<TAppSession>();
        session->setDatabase(database);
        return true;
    }

    std::unique_ptr<TPackagedTestDatabase> copies;
    QSqlDatabase database;
    std::unique_ptr<TAppSession> session;
    QString error;
};
