/*
 * Times its own lifetime, copying the category's name so that the caller's category object is not
 * needed afterwards.
 */
#include "core/guards/duration_logger.h"

TDurationLogger::TDurationLogger(const QString &label, const QLoggingCategory *category,
                                 bool logAsInfo)
    : m_label(label),
      m_categoryName(category ? QByteArray(category->categoryName()) : QByteArrayLiteral("default")),
      m_category(m_categoryName.constData()),
      m_logAsInfo(logAsInfo)
{
    // Started last, so copying the label and setting up the category are not counted.
    m_timer.start();
}

TDurationLogger::~TDurationLogger()
{
    const qint64 ms = m_timer.elapsed();
    if (m_logAsInfo)
        qCInfo(m_category).noquote() << m_label << "duration:" << ms << "ms";
    else
        qCDebug(m_category).noquote() << m_label << "duration:" << ms << "ms";
}
