#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cmath>

// The argon2 command-line tool as an independent check of stored password hashes.
namespace TArgon2Tool {

// The salt of an encoded hash ("$argon2i$v=19$m=65536,t=3,p=1$<salt>$<hash>").
inline QByteArray saltOf(const QString &stored)
{
    return QByteArray::fromBase64(stored.split(QLatin1Char('$')).value(4).toLatin1(), QByteArray::OmitTrailingEquals);
}

// The tool takes the salt as a command-line argument, which cannot hold a NUL byte (nor
// keep a line feed at its end through the shell): such a salt cannot be given to it.
inline bool takesSalt(const QByteArray &salt)
{
    return !salt.contains('\0') && !salt.endsWith('\n');
}

// The encoded hash the tool makes of the password with the parameters and salt of stored;
// empty when it cannot.
inline QString hashLike(const QString &stored, const QString &password)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 6)
        return QString();
    QMap<QString, int> parameters;
    for (const QString &parameter : parts.at(3).split(QLatin1Char(','))) {
        const QStringList pair = parameter.split(QLatin1Char('='));
        if (pair.size() == 2)
            parameters.insert(pair.at(0), pair.at(1).toInt());
    }
    const QByteArray salt = saltOf(stored);
    const QByteArray hash = QByteArray::fromBase64(parts.at(5).toLatin1(), QByteArray::OmitTrailingEquals);
    const int memoryLog = int(std::lround(std::log2(parameters.value(QStringLiteral("m")))));
    QString escaped;
    for (const char byte : salt)
        escaped += QStringLiteral("\\0%1").arg(uint(uchar(byte)), 3, 8, QLatin1Char('0'));
    QProcess tool;
    tool.start(QStringLiteral("/bin/sh"),
               {QStringLiteral("-c"),
                QStringLiteral("exec argon2 \"$(printf '%b' \"$1\")\" -%1 -t %2 -m %3 -p %4 -l %5 -e")
                    .arg(parts.at(1).mid(6))
                    .arg(parameters.value(QStringLiteral("t")))
                    .arg(memoryLog)
                    .arg(parameters.value(QStringLiteral("p")))
                    .arg(hash.size()),
                QStringLiteral("sh"), escaped});
    if (!tool.waitForStarted())
        return QString();
    tool.write(password.toUtf8());
    tool.closeWriteChannel();
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return QString();
    return QString::fromLatin1(tool.readAllStandardOutput()).trimmed();
}

} // namespace TArgon2Tool
