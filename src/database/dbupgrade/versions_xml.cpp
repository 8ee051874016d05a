#include "database/dbupgrade/versions_xml.h"

#include <QtXml/QDomElement>

namespace {

const QLatin1StringView programInfoName("program_info");

// The first child of the root with that name whose attribute holds exactly the number.
QDomElement findNumbered(const QDomDocument &document, const QString &name, const QString &attribute, int number)
{
    const QString text = QString::number(number);
    for (QDomElement element = document.documentElement().firstChildElement(name); !element.isNull();
         element = element.nextSiblingElement(name)) {
        if (element.attribute(attribute) == text)
            return element;
    }
    return QDomElement();
}

} // namespace

bool parseVersionsXml(QDomDocument &document, const QByteArray &content)
{
    QDomDocument parsed;
    if (!parsed.setContent(content)) {
        document.clear();
        return false;
    }
    document = parsed;
    return versionsProgramInfo(document);
}

bool versionsContentRange(const QDomDocument &document, int dbVersion, int &content, int &contentMax)
{
    content = 0;
    contentMax = 0;
    const QDomElement version = findNumbered(document, QStringLiteral("version"), QStringLiteral("db_version"), dbVersion);
    if (version.isNull())
        return false;
    bool ok = false;
    const int lowest = version.attribute(QStringLiteral("content")).toInt(&ok);
    if (!ok)
        return false;
    content = lowest;
    const int highest = version.attribute(QStringLiteral("content_upg_max")).toInt(&ok);
    if (ok)
        contentMax = highest;
    return true;
}

QString versionsDownloadUrl(const QDomDocument &document, int contentVersion, bool wholeDatabase)
{
    const QDomElement content =
        findNumbered(document, QStringLiteral("content"), QStringLiteral("content_version"), contentVersion);
    // An entry without the update's address counts as missing altogether.
    if (content.isNull() || content.firstChildElement(QStringLiteral("url_win")).text().isEmpty())
        return QString();
    return content.firstChildElement(wholeDatabase ? QStringLiteral("url_win_db") : QStringLiteral("url_win")).text();
}

namespace {

QString &supportDownloadBase()
{
    static QString base;
    return base;
}

} // namespace

void setSupportDownloadBase(const QString &baseAddress)
{
    supportDownloadBase() = baseAddress;
}

QDomDocument &versionsDocument()
{
    static QDomDocument document;
    return document;
}

bool versionsProgramInfo(const QDomDocument &document)
{
    return document.documentElement().tagName() == programInfoName;
}

QString versionsXmlPath()
{
    return supportDownloadBase() + QStringLiteral("versions.xml");
}
