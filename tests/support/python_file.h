#pragma once

#include <QtCore/QProcess>
#include <QtCore/QDebug>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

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

// The file of that name in the folder, written as above; empty with a warning on failure.
inline QString writePythonFixture(const QTemporaryDir &folder, const QString &name, const QString &bytesExpression)
{
    const QString path = folder.filePath(name);
    QString error;
    if (!writeFileWithPython(path, bytesExpression, &error)) {
        qWarning().noquote() << error;
        return QString();
    }
    return path;
}
