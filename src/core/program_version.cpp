/*
 * Keeps one version record, created on first request and parsed in its constructor, while the
 * User-Agent text is put together later and cached. Nothing here locks, so the first calls and
 * destroyInstance() must not overlap between threads.
 */
#include "core/program_version.h"

#include "version_block.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>
#include <QtCore/QSysInfo>

namespace {

TProgramVersion *programVersion = nullptr;

// The edition this build is: it always works against the cloud service.
const QString editionWord = QStringLiteral("cloud");

} // namespace

TProgramVersion::TProgramVersion(const QString &productVersion, const QString &copyright)
    : m_copyright(copyright)
    , m_versionText(QString(productVersion).replace(QStringLiteral(", "), QStringLiteral(".")))
{
    const QStringList parts = m_versionText.split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i)
        m_numbers.append(i < parts.size() ? parts.at(i).trimmed().toInt(nullptr, 10) : 0);
}

QString TProgramVersion::copyright() const
{
    return m_copyright;
}

void TProgramVersion::destroyInstance()
{
    // Pointers handed out by instance() dangle from here on; a repeated call deletes null, which
    // does nothing.
    delete programVersion;
    programVersion = nullptr;
}

TProgramVersion *TProgramVersion::instance()
{
    if (!programVersion)
        programVersion = new TProgramVersion(QStringLiteral(KD_PRODUCT_VERSION), QStringLiteral(KD_LEGAL_COPYRIGHT));
    return programVersion;
}

QList<int> TProgramVersion::numbers() const
{
    return m_numbers;
}

QString TProgramVersion::userAgent()
{
    // The application name must be set before the first call, since a later change does not reach
    // the cached text.
    if (m_userAgent.isEmpty()) {
        const QString edition = editionWord.left(1).toUpper() + editionWord.mid(1);
        m_userAgent = QCoreApplication::applicationName() + edition + QLatin1Char('/') + m_versionText
                      + QStringLiteral(" (") + QSysInfo::prettyProductName() + QLatin1Char(')');
    }
    return m_userAgent;
}

QString TProgramVersion::versionText() const
{
    return m_versionText;
}
