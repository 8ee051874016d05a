#pragma once

#include "content/music/tonality_data.h"
#include "packaged_test_database.h"

#include <QtCore/QTemporaryDir>

// Opens a copy of the packaged database under the connection name, in the folder given.
inline QSqlDatabase openPackagedCopy(const QTemporaryDir &folder, const QString &connectionName, QString &error)
{
    return openPackagedDatabaseCopy(folder.filePath(connectionName + QStringLiteral(".fdb")), connectionName, &error);
}
