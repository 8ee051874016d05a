#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QLoggingCategory>
#include <QtCore/QString>

// Logs at debug level how much a block grew (or shrank) the process's resident memory:
// "<label> net memory increase: <n> kb, size now: <m> kb". Like TDurationLogger it logs
// on its own category object named after the given category ("default" without one).
// Where the size cannot be read it logs nothing rather than a made-up growth.
class TMemoryUsageLogger
{
public:
    explicit TMemoryUsageLogger(const QString &label, const QLoggingCategory *category = nullptr);
    ~TMemoryUsageLogger();

private:
    Q_DISABLE_COPY_MOVE(TMemoryUsageLogger)

    QString m_label;
    // QLoggingCategory keeps only a pointer to its name, so the name lives here, before it.
    QByteArray m_categoryName;
    QLoggingCategory m_category;
    qint64 m_startSize;
};
