#pragma once

#include "test_database.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>

// Runs one of the packaged database scripts on a test database, statement by statement.
// The scripts this serves hold plain statements ended by ";" at the end of a line.
inline bool runSchemaScript(TTestDatabase &database, const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString() + QLatin1Char(' ') + path;
        return false;
    }
    QString text = QString::fromUtf8(file.readAll());
    text.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    for (const QString &part : text.split(QRegularExpression(QStringLiteral(";\\s*\\n")))) {
        const QString statement = part.trimmed();
        if (statement.isEmpty() || statement.compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0)
            continue;
        if (!database.execute(statement, error))
            return false;
    }
    return true;
}
