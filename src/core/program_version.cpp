#include "core/program_version.h"

#include "version_block.h"

#include <QtCore/QStringList>

TProgramVersion::TProgramVersion(const QString &productVersion)
    : m_productVersion(productVersion)
{
    const QStringList parts = productVersion.split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i)
        m_numbers.append(i < parts.size() ? parts.at(i).trimmed().toInt(nullptr, 10) : 0);
}

TProgramVersion *TProgramVersion::instance()
{
    static TProgramVersion version(QStringLiteral(KD_PRODUCT_VERSION));
    return &version;
}

QList<int> TProgramVersion::numbers() const
{
    return m_numbers;
}

QString TProgramVersion::productVersion() const
{
    return m_productVersion;
}
