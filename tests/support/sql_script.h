#pragma once

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The statements of a script of rows as the test fixtures write them: statements end with a
// semicolon at the end of a line, and /* comments */ are left out. Empty with the reason in
// error when the script cannot be read.
inline QStringList sqlScriptStatements(const QString &path, QString *error = nullptr)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (error)
            *error = file.fileName() + QStringLiteral(": ") + file.errorString();
        return {};
    }
    QString text = QString::fromUtf8(file.readAll());
    text.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    QStringList result;
    for (const QString &statement : text.split(QRegularExpression(QStringLiteral(";\\s*\\n")))) {
        const QString trimmed = statement.trimmed();
        if (!trimmed.isEmpty())
            result.append(trimmed);
    }
    return result;
}
