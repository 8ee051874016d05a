#include "widget/help/help_system.h"

#include "core/program_version.h"
#include "widget/message/message_routines.h"
#include "widget/settings/widget_settings.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLibraryInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>
#include <QtHelp/QHelpEngineCore>
#include <QtWidgets/QApplication>

namespace {

THelpSystem *helpSystem = nullptr;

const QString helpScheme = QStringLiteral("qthelp://");
const QString docFolder = QStringLiteral("/doc");
const QString collectionFolder = QStringLiteral("/help/");
const QString collectionFilePattern = QStringLiteral("%1%2-%3.qhc");
const QString fallbackLanguage = QStringLiteral("en_US");
// The first part of every help namespace; the collections installed with the program are
// built with the same one.
const QString organisationIdentifier = QStringLiteral("com.zentoria");
const QString organisationSite = QStringLiteral("https://www.zentoria.com");
const QString organisationHost = QStringLiteral("www.zentoria.com");
const QString viewerName = QStringLiteral("assistant");

constexpr int viewerStartTimeoutMs = 30000;
constexpr int viewerStopTimeoutMs = 3000;

int majorVersion()
{
    return TProgramVersion::instance()->numbers().value(0);
}

// Page addresses also come from the database. The command line of the viewer separates
// commands with ";" and ends them with a zero byte, so an address carrying either, or any
// other control character, could smuggle in commands of its own; a scheme, a backslash or a
// ".." step could leave the documentation. Such an address is refused.
bool isAcceptedPagePath(const QString &pagePath)
{
    static const QRegularExpression allowed(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_./#%~+-]+")));
    if (!allowed.match(pagePath).hasMatch())
        return false;
    const QString path = pagePath.section(QLatin1Char('#'), 0, 0);
    return !path.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

bool isAcceptedNamespace(const QString &helpNamespace)
{
    static const QRegularExpression allowed(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_.-]+")));
    return allowed.match(helpNamespace).hasMatch();
}

// The language code is stored in the school settings and names the collection file: only a
// plain language (and country) code may do that.
bool isKnownLanguageCode(const QString &language)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[a-z]{2,3}(_[A-Z]{2})?")));
    return pattern.match(language).hasMatch();
}

bool isExecutableFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

void showWarning(const QString &text)
{
    IMessageRoutines::warningBox(QApplication::activeWindow(), THelpSystem::tr("Show Help"), text);
}

void showHelpUnavailable()
{
    showWarning(THelpSystem::tr("Help not presently available.  Please contact %1.").arg(QCoreApplication::organizationName())
                + QStringLiteral("<br><a href=\"") + organisationSite + QStringLiteral("\">") + organisationHost
                + QStringLiteral("</a>"));
}

// False only when the collection holds the documentation of the address's namespace and that
// documentation has no such page: the viewer would show an empty page. A collection that
// cannot be read, or that does not hold the namespace, is left to the viewer.
bool collectionHoldsPage(const QString &collectionFile, const QString &helpNamespace, const QString &address)
{
    if (!QFileInfo::exists(collectionFile))
        return true;
    QHelpEngineCore engine(collectionFile);
    engine.setReadOnly(true);
    if (!engine.setupData() || !engine.registeredDocumentations().contains(helpNamespace))
        return true;
    QUrl page(address);
    page.setFragment(QString());
    return !engine.fileData(page).isEmpty();
}

} // namespace

THelpSystem::THelpSystem()
    : m_viewer(new QProcess(this))
{
}

THelpSystem::~THelpSystem()
{
    // The viewer must not outlive an orderly shutdown.
    stopViewer();
}

QString THelpSystem::collectionFilePath(const QString &appName, const QString &language, int majorVersion)
{
    return QCoreApplication::applicationDirPath() + collectionFolder
           + collectionFilePattern.arg(appName.toLower(), QString::number(majorVersion), language);
}

void THelpSystem::destroyInstance()
{
    delete helpSystem;
    helpSystem = nullptr;
}

THelpSystem *THelpSystem::instance()
{
    if (!helpSystem)
        helpSystem = new THelpSystem;
    return helpSystem;
}

void THelpSystem::setAppLanguage(const QString &appName, const QString &language)
{
    QString checkedLanguage = language;
    if (!isKnownLanguageCode(language)) {
        qWarning() << "help_system setAppLanguage: unknown language code" << language << "- using" << fallbackLanguage;
        checkedLanguage = fallbackLanguage;
    }

    const int major = majorVersion();
    QString path = collectionFilePath(appName, checkedLanguage, major);
    qDebug() << "help_system setAppLanguage" << path;
    if (!QFileInfo::exists(path))
        path = collectionFilePath(appName, fallbackLanguage, major);
    m_collectionFile = path;
    m_namespace = QStringLiteral("%1.%2.%3").arg(organisationIdentifier, appName, QString::number(major));

    // The viewer was started on the previous collection; the next request starts it anew.
    stopViewer();
}

void THelpSystem::setStudentHelp(bool student)
{
    if (student == m_studentHelp)
        return;
    m_studentHelp = student;
    stopViewer();
}

QString THelpSystem::collectionFile() const
{
    if (!m_studentHelp)
        return m_collectionFile;
    const QString students = studentCollectionFilePath(m_collectionFile);
    return QFileInfo::exists(students) ? students : m_collectionFile;
}

QString THelpSystem::studentCollectionFilePath(const QString &collectionFile)
{
    static const QLatin1String extension(".qhc");
    if (!collectionFile.endsWith(extension))
        return QString();
    return collectionFile.left(collectionFile.size() - extension.size()) + QStringLiteral("-student") + extension;
}

void THelpSystem::stopViewer()
{
    if (m_viewer->state() == QProcess::Running) {
        m_viewer->terminate();
        m_viewer->waitForFinished(viewerStopTimeoutMs);
    }
}

void THelpSystem::showDrillHelp(const QString &topicCode)
{
    showHelp(QStringLiteral("/topics/") + topicCode.toLower() + QStringLiteral("_d.html"), QString());
}

void THelpSystem::showHelp(const QString &pagePath, const QString &helpNamespace)
{
    if (TWidgetSettings::instance().languageCode.startsWith(QStringLiteral("zh_"))) {
        showHelpUnavailable();
        return;
    }

    const QString usedNamespace = helpNamespace.isEmpty() ? m_namespace : helpNamespace;
    if (!isAcceptedPagePath(pagePath) || !isAcceptedNamespace(usedNamespace)) {
        qWarning() << "help_system showHelp: refusing the help address" << pagePath << "in" << usedNamespace;
        return;
    }
    // A page named from the documentation folder itself ("./admin/sound.html") is the page
    // of the same path from the root: the viewer is given one address for both.
    const QString cleanPath = QDir::cleanPath(pagePath);
    QString address = helpScheme + usedNamespace + docFolder;
    if (!cleanPath.startsWith(QLatin1Char('/')))
        address += QLatin1Char('/');
    address += cleanPath;
    if (!collectionHoldsPage(collectionFile(), usedNamespace, address)) {
        qWarning() << "help_system showHelp: the help collection has no page" << address;
        showHelpUnavailable();
        return;
    }

    const QString failure = startAssistant();
    if (!failure.isEmpty()) {
        showWarning(failure);
        return;
    }

    // Two commands: hide the index panel, then open the page. The viewer ends each command
    // line with a zero byte.
    if (m_viewer->state() == QProcess::Running) {
        QByteArray command = (QStringLiteral("hide index;setSource ") + address).toLocal8Bit();
        command.append('\0');
        m_viewer->write(command);
    }
}

void THelpSystem::showTopicHelp(const QString &topicCode)
{
    showHelp(QStringLiteral("/topics/") + topicCode.toLower() + QStringLiteral(".html"), QString());
}

QString THelpSystem::startAssistant()
{
    if (m_viewer->state() == QProcess::Running)
        return QString();

    const QString program = viewerPath();
    const QString collection = collectionFile();
    qDebug() << "help exe path" << program;
    qDebug() << "help collection" << collection;

    m_viewer->setProcessChannelMode(QProcess::ForwardedChannels);
    m_viewer->start(program, {QStringLiteral("-enableRemoteControl"), QStringLiteral("-collectionFile"), collection},
                    QIODevice::ReadWrite);
    if (!m_viewer->waitForStarted(viewerStartTimeoutMs))
        return tr("Help System.  Could not start Qt Assistant from %1.").arg(program);
    return QString();
}

QString THelpSystem::viewerPath()
{
    // Beside the program first (an installed bundle), else the one of the Qt installation.
    const QString besideProgram = QCoreApplication::applicationDirPath() + QDir::separator() + viewerName;
    if (isExecutableFile(besideProgram))
        return besideProgram;
    const QString qtViewer = QLibraryInfo::path(QLibraryInfo::BinariesPath) + QDir::separator() + viewerName;
    if (isExecutableFile(qtViewer))
        return qtViewer;
    return besideProgram;
}
