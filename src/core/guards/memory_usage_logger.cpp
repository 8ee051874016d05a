/*
 * Compares the process's memory size at construction and destruction and logs the difference. The
 * first reading is taken whether or not debug output is on, since the level is checked only at the
 * end.
 */
#include "core/guards/memory_usage_logger.h"

#include "core/process_memory.h"

namespace {

// Kilobytes of 1024 bytes, rounded up (towards positive infinity for a shrinking size).
qint64 kilobytesRoundedUp(qint64 bytes)
{
    // Division truncates towards zero, so only a positive remainder needs the extra one: 1025
    // gives 2, while -1536 gives -1.
    qint64 kb = bytes / 1024;
    if (bytes % 1024 > 0)
        ++kb;
    return kb;
}

} // namespace

TMemoryUsageLogger::TMemoryUsageLogger(const QString &label, const QLoggingCategory *category)
    : m_label(label),
      m_categoryName(category ? QByteArray(category->categoryName()) : QByteArrayLiteral("default")),
      m_category(m_categoryName.constData()),
      m_startSize(processWorkingSetSize())
{
}

TMemoryUsageLogger::~TMemoryUsageLogger()
{
    if (!m_category.isDebugEnabled() || m_startSize <= 0)
        return;
    const qint64 size = processWorkingSetSize();
    if (size <= 0)
        return;
    qCDebug(m_category).noquote() << m_label << "net memory increase:"
                                  << kilobytesRoundedUp(size - m_startSize) << "kb, size now:"
                                  << kilobytesRoundedUp(size) << "kb";
}
