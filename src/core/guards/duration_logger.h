#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QElapsedTimer>
#include <QtCore/QLoggingCategory>
#include <QtCore/QString>

// Logs how long a block took when it ends: "<label> duration: <ms> ms".
// The logger makes its own category object under the given category's name ("default"
// without one), so the program's logging rules switch it by that name; with debug output
// filtered out it costs a timer and little else.
class TDurationLogger
{
public:
    explicit TDurationLogger(const QString &label, const QLoggingCategory *category = nullptr,
                             bool logAsInfo = false);
    ~TDurationLogger();

private:
    Q_DISABLE_COPY_MOVE(TDurationLogger)

    QString m_label;
    // QLoggingCategory keeps only a pointer to its name, so the name lives here, before it.
    QByteArray m_categoryName;
    QLoggingCategory m_category;
    bool m_logAsInfo;
    QElapsedTimer m_timer;
};
