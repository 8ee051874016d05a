#pragma once

#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>

// Writes a file with python3, so that a test's input comes from an encoder other than the
// program's: the bytes are those of the Python expression (a bytes value, such as
// "'a,b\r\n'.encode('utf-16')"). False with the reason when python3 fails.
inline bool writeFileWithPython(const QString &path, const QString &bytesExpression, QString *error)
{
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys\nwith open(sys.argv[1], 'wb') as f:\n    f.write(%1)\n").arg(bytesExpression),
                  path});
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        *error = QStringLiteral("python3: %1 %2").arg(python.errorString(),
                                                     QString::fromLocal8Bit(python.readAllStandardError()));
        return false;
    }
    return true;
}
