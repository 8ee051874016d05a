#include "widget/help/help_system.h"

#include "core/program_version.h"
#include "widget/settings/widget_settings.h"

#include <QtHelp/QHelpEngineCore>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <csignal>

namespace {

const QString appName = QStringLiteral("Sample");

// What a message box showed before the test closed it.
struct TShownBox
{
    QString title;
    QString text;
};

} // namespace

class THelpSystemTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void collectionFilePath_data();
    void collectionFilePath();
    void pageAddresses_data();
    void pageAddresses();
    void addressOpensCollectionPage();
    void oneViewerForManyRequests();
    void closedViewerStartsAgain();
    void languageChoosesCollection_data();
    void languageChoosesCollection();
    void languageChangeClosesViewer();
    void chineseHelpUnavailable_data();
    void chineseHelpUnavailable();
    void refusesUnsafeAddresses_data();
    void refusesUnsafeAddresses();
    void pageMissingFromCollection_data();
    void pageMissingFromCollection();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QByteArray command(const QString &page) const;
    QString collection(const QString &language) const;
    QStringList starts() const;
    QByteArray received() const;
    bool waitForStarts(int count) const;
    bool waitForReceived(qsizetype size) const;
    void closeNextBox();

    QTemporaryDir m_dir;
    QString m_recordPrefix;
    int m_major = 0;
    QString m_namespace;
    TShownBox m_box;
};

void THelpSystemTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_recordPrefix = m_dir.filePath(QStringLiteral("viewer"));
    qputenv("KD_HELP_VIEWER_RECORD", QFile::encodeName(m_recordPrefix));
    QVERIFY2(QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/assistant")).isExecutable(),
             "the recording viewer is built beside the test");

    m_major = TProgramVersion::instance()->numbers().value(0);
    QVERIFY(m_major > 0);

    // The namespace comes from the collection that the help generator built from the sample
    // project, not from the help system.
    QHelpEngineCore engine(collection(QStringLiteral("en_US")));
    engine.setReadOnly(true);
    QVERIFY2(engine.setupData(), qPrintable(engine.error()));
    const QStringList namespaces = engine.registeredDocumentations();
    QCOMPARE(namespaces.size(), 1);
    m_namespace = namespaces.first();
    QCOMPARE(m_namespace, QStringLiteral("com.zentoria.Sample.%1").arg(m_major));
}

void THelpSystemTest::init()
{
    for (const QString &suffix : {QStringLiteral(".args"), QStringLiteral(".stdin")}) {
        QFile file(m_recordPrefix + suffix);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }
    TWidgetSettings::instance().languageCode = QStringLiteral("en_US");
    THelpSystem::instance()->setAppLanguage(appName, QStringLiteral("en_US"));
}

void THelpSystemTest::cleanup()
{
    THelpSystem::destroyInstance();
}

QByteArray THelpSystemTest::command(const QString &page) const
{
    QByteArray bytes = "hide index;setSource qthelp://" + m_namespace.toLatin1() + "/doc" + page.toLatin1();
    bytes.append('\0');
    return bytes;
}

QString THelpSystemTest::collection(const QString &language) const
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/help/sample%1-%2.qhc").arg(m_major).arg(language);
}

QStringList THelpSystemTest::starts() const
{
    QFile file(m_recordPrefix + QStringLiteral(".args"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QByteArray THelpSystemTest::received() const
{
    QFile file(m_recordPrefix + QStringLiteral(".stdin"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool THelpSystemTest::waitForStarts(int count) const
{
    QFileSystemWatcher watcher({m_recordPrefix + QStringLiteral(".args")});
    QSignalSpy changed(&watcher, &QFileSystemWatcher::fileChanged);
    QDeadlineTimer deadline(10000);
    while (starts().size() < count) {
        if (deadline.hasExpired() || !changed.wait(int(qMax<qint64>(1, deadline.remainingTime()))))
            return starts().size() >= count;
    }
    return true;
}

bool THelpSystemTest::waitForReceived(qsizetype size) const
{
    QFileSystemWatcher watcher({m_recordPrefix + QStringLiteral(".stdin")});
    QSignalSpy changed(&watcher, &QFileSystemWatcher::fileChanged);
    QDeadlineTimer deadline(10000);
    while (received().size() < size) {
        if (deadline.hasExpired() || !changed.wait(int(qMax<qint64>(1, deadline.remainingTime()))))
            return received().size() >= size;
    }
    return true;
}

// Closes the next message box once it is shown, keeping its title and text. The box may only
// appear after pending events have been processed, so the closer waits for its Show event.
void THelpSystemTest::closeNextBox()
{
    m_box = {};
    qApp->installEventFilter(this);
}

bool THelpSystemTest::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QMessageBox *>(watched);
    if (box && event->type() == QEvent::Show) {
        qApp->removeEventFilter(this);
        m_box = {box->windowTitle(), box->text()};
        QMetaObject::invokeMethod(box, [box] { box->done(QMessageBox::Ok); }, Qt::QueuedConnection);
    }
    return false;
}

void THelpSystemTest::collectionFilePath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("major");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("sample") << QStringLiteral("Sample") << QStringLiteral("de_DE") << 7 << QStringLiteral("sample7-de_DE.qhc");
    QTest::newRow("language case kept") << QStringLiteral("ZENTORIA") << QStringLiteral("pt_BR") << 12
                                        << QStringLiteral("zentoria12-pt_BR.qhc");
}

void THelpSystemTest::collectionFilePath()
{
    QFETCH(QString, name);
    QFETCH(QString, language);
    QFETCH(int, major);
    QFETCH(QString, fileName);

    QCOMPARE(THelpSystem::collectionFilePath(name, language, major),
             QCoreApplication::applicationDirPath() + QStringLiteral("/help/") + fileName);
}

void THelpSystemTest::pageAddresses_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("page");

    // Exactly one "/" between the documentation folder and the page.
    QTest::newRow("page") << QStringLiteral("page") << QStringLiteral("general/open_source.html")
                          << QStringLiteral("/general/open_source.html");
    QTest::newRow("page with slash") << QStringLiteral("page") << QStringLiteral("/general/open_source.html")
                                     << QStringLiteral("/general/open_source.html");
    QTest::newRow("topic") << QStringLiteral("topic") << QStringLiteral("ABC_DEF") << QStringLiteral("/topics/abc_def.html");
    QTest::newRow("drill") << QStringLiteral("drill") << QStringLiteral("ABC_DEF") << QStringLiteral("/topics/abc_def_d.html");
    QTest::newRow("generic drill") << QStringLiteral("drill") << QStringLiteral("generic")
                                   << QStringLiteral("/topics/generic_d.html");
}

void THelpSystemTest::pageAddresses()
{
    QFETCH(QString, kind);
    QFETCH(QString, argument);
    QFETCH(QString, page);

    THelpSystem *help = THelpSystem::instance();
    if (kind == QLatin1String("topic"))
        help->showTopicHelp(argument);
    else if (kind == QLatin1String("drill"))
        help->showDrillHelp(argument);
    else
        help->showHelp(argument, QString());

    // The command text and exactly one zero byte, no line break.
    const QByteArray expected = command(page);
    QVERIFY(waitForReceived(expected.size()));
    QCOMPARE(received(), expected);

    QVERIFY(waitForStarts(1));
    QCOMPARE(starts(), QStringList{QStringLiteral("-enableRemoteControl\t-collectionFile\t") + collection(QStringLiteral("en_US"))});
}

void THelpSystemTest::addressOpensCollectionPage()
{
    THelpSystem::instance()->showDrillHelp(QStringLiteral("ABC_DEF"));
    const QByteArray expected = command(QStringLiteral("/topics/abc_def_d.html"));
    QVERIFY(waitForReceived(expected.size()));

    // The address that reached the viewer names a page of the real collection.
    const QByteArray sent = received();
    const QByteArray prefix("hide index;setSource ");
    QVERIFY(sent.startsWith(prefix) && sent.endsWith('\0'));
    const QUrl address(QString::fromLatin1(sent.mid(prefix.size()).chopped(1)));
    QHelpEngineCore engine(collection(QStringLiteral("en_US")));
    engine.setReadOnly(true);
    QVERIFY(engine.setupData());
    QVERIFY(engine.fileData(address).contains("<title>Sample page abc_def_d</title>"));
}

void THelpSystemTest::oneViewerForManyRequests()
{
    THelpSystem *help = THelpSystem::instance();
    help->showTopicHelp(QStringLiteral("ABC_DEF"));
    help->showHelp(QStringLiteral("general/open_source.html"), QString());
    const QByteArray expected = command(QStringLiteral("/topics/abc_def.html")) + command(QStringLiteral("/general/open_source.html"));
    QVERIFY(waitForReceived(expected.size()));
    QCOMPARE(received(), expected);
    QCOMPARE(starts().size(), 1);

    // A namespace of the caller's own replaces the current one.
    help->showHelp(QStringLiteral("x.html"), QStringLiteral("org.other.Docs.2"));
    QByteArray other("hide index;setSource qthelp://org.other.Docs.2/doc/x.html");
    other.append('\0');
    QVERIFY(waitForReceived(expected.size() + other.size()));
    QCOMPARE(received(), expected + other);
    QCOMPARE(starts().size(), 1);
}

void THelpSystemTest::closedViewerStartsAgain()
{
    THelpSystem *help = THelpSystem::instance();
    help->showTopicHelp(QStringLiteral("ABC_DEF"));
    const QByteArray first = command(QStringLiteral("/topics/abc_def.html"));
    QVERIFY(waitForReceived(first.size()));

    // The user closes the viewer.
    auto *viewer = help->findChild<QProcess *>();
    QVERIFY(viewer);
    QCOMPARE(viewer->state(), QProcess::Running);
    ::kill(pid_t(viewer->processId()), SIGTERM);
    QVERIFY(viewer->waitForFinished(10000));

    help->showDrillHelp(QStringLiteral("ABC_DEF"));
    QVERIFY(waitForStarts(2));
    const QByteArray expected = first + command(QStringLiteral("/topics/abc_def_d.html"));
    QVERIFY(waitForReceived(expected.size()));
    QCOMPARE(received(), expected);
}

void THelpSystemTest::languageChoosesCollection_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("collectionLanguage");

    QTest::newRow("german present") << QStringLiteral("de_DE") << QStringLiteral("de_DE");
    QTest::newRow("french missing") << QStringLiteral("fr_FR") << QStringLiteral("en_US");
    // Stored language codes that would name another file or carry commands are not used.
    QTest::newRow("path") << QStringLiteral("../../de_DE") << QStringLiteral("en_US");
    QTest::newRow("command") << QStringLiteral("de_DE;quit") << QStringLiteral("en_US");
    QTest::newRow("line break") << QStringLiteral("de_DE\n") << QStringLiteral("en_US");
    QTest::newRow("empty") << QString() << QStringLiteral("en_US");
}

void THelpSystemTest::languageChoosesCollection()
{
    QFETCH(QString, language);
    QFETCH(QString, collectionLanguage);

    if (language != QLatin1String("de_DE") && language != QLatin1String("fr_FR"))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unknown language code")));
    THelpSystem *help = THelpSystem::instance();
    help->setAppLanguage(appName, language);
    help->showTopicHelp(QStringLiteral("ABC_DEF"));
    QVERIFY(waitForStarts(1));
    QCOMPARE(starts().first().section(QLatin1Char('\t'), 2), collection(collectionLanguage));

    // The namespace holds no language.
    const QByteArray expected = command(QStringLiteral("/topics/abc_def.html"));
    QVERIFY(waitForReceived(expected.size()));
    QCOMPARE(received(), expected);
}

void THelpSystemTest::languageChangeClosesViewer()
{
    THelpSystem *help = THelpSystem::instance();
    help->showTopicHelp(QStringLiteral("ABC_DEF"));
    QVERIFY(waitForStarts(1));
    auto *viewer = help->findChild<QProcess *>();
    QVERIFY(viewer);
    QCOMPARE(viewer->state(), QProcess::Running);

    help->setAppLanguage(appName, QStringLiteral("de_DE"));
    QCOMPARE(viewer->state(), QProcess::NotRunning);

    help->showTopicHelp(QStringLiteral("ABC_DEF"));
    QVERIFY(waitForStarts(2));
    QCOMPARE(starts().at(1).section(QLatin1Char('\t'), 2), collection(QStringLiteral("de_DE")));
}

void THelpSystemTest::chineseHelpUnavailable_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("available");

    QTest::newRow("zh_CN") << QStringLiteral("zh_CN") << false;
    QTest::newRow("zh_TW") << QStringLiteral("zh_TW") << false;
    // The comparison is case-sensitive.
    QTest::newRow("ZH_CN") << QStringLiteral("ZH_CN") << true;
    QTest::newRow("zh without country") << QStringLiteral("zh") << true;
}

void THelpSystemTest::chineseHelpUnavailable()
{
    QFETCH(QString, language);
    QFETCH(bool, available);

    TWidgetSettings::instance().languageCode = language;
    THelpSystem *help = THelpSystem::instance();
    if (available) {
        help->showTopicHelp(QStringLiteral("ABC_DEF"));
        QVERIFY(waitForStarts(1));
        return;
    }

    QCoreApplication::setOrganizationName(QStringLiteral("Koldar"));
    closeNextBox();
    help->showTopicHelp(QStringLiteral("ABC_DEF"));
    QCOMPARE(m_box.title, QStringLiteral("Show Help"));
    QVERIFY2(m_box.text.startsWith(QStringLiteral("Help not presently available.  Please contact Koldar.<br><a href=\"https://")),
             qPrintable(m_box.text));
    QVERIFY(m_box.text.endsWith(QStringLiteral("</a>")));
    QVERIFY(!help->findChild<QProcess *>()->processId());
    QVERIFY(starts().isEmpty());
}

void THelpSystemTest::refusesUnsafeAddresses_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("helpNamespace");

    QTest::newRow("command separator") << QStringLiteral("general/a.html;show index") << QString();
    QTest::newRow("zero byte") << QStringLiteral("general/a.html") + QChar(0) + QStringLiteral("hide bookmarks") << QString();
    QTest::newRow("line feed") << QStringLiteral("general/a.html\nquit") << QString();
    QTest::newRow("trailing line feed") << QStringLiteral("general/a.html\n") << QString();
    QTest::newRow("tab") << QStringLiteral("general\ta.html") << QString();
    QTest::newRow("delete") << QStringLiteral("general/a.html") + QChar(0x7f) << QString();
    QTest::newRow("space") << QStringLiteral("general/a.html setSource x") << QString();
    QTest::newRow("other scheme") << QStringLiteral("file:///etc/passwd") << QString();
    QTest::newRow("parent folder") << QStringLiteral("../../org.other.Docs.1/doc/x.html") << QString();
    QTest::newRow("backslash") << QStringLiteral("general\\a.html") << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("namespace separator") << QStringLiteral("x.html") << QStringLiteral("org.a.B.1;quit");
    QTest::newRow("namespace line feed") << QStringLiteral("x.html") << QStringLiteral("org.a.B.1\n");
    QTest::newRow("namespace path") << QStringLiteral("x.html") << QStringLiteral("org.a/../b");
}

void THelpSystemTest::refusesUnsafeAddresses()
{
    QFETCH(QString, page);
    QFETCH(QString, helpNamespace);

    THelpSystem *help = THelpSystem::instance();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refusing the help address")));
    help->showHelp(page, helpNamespace);
    // Commands reach the viewer in order: had the refused one been written, it would come first.
    help->showHelp(QStringLiteral("general/open_source.html#licences"), QString());
    const QByteArray expected = command(QStringLiteral("/general/open_source.html#licences"));
    QVERIFY(waitForReceived(expected.size()));
    QCOMPARE(received(), expected);
}

void THelpSystemTest::pageMissingFromCollection_data()
{
    QTest::addColumn<QString>("page");

    QTest::newRow("missing page") << QStringLiteral("/main/tests.html");
    QTest::newRow("missing page with anchor") << QStringLiteral("admin/missing.html#part");
    QTest::newRow("missing topic") << QStringLiteral("/topics/abc_xyz.html");
}

// A page the collection does not hold is not opened on an empty viewer: the user is told that
// the help is not available, and the viewer is neither started nor told anything.
void THelpSystemTest::pageMissingFromCollection()
{
    QFETCH(QString, page);

    QCoreApplication::setOrganizationName(QStringLiteral("Koldar"));
    THelpSystem *help = THelpSystem::instance();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("the help collection has no page")));
    closeNextBox();
    help->showHelp(page, QString());
    QCOMPARE(m_box.title, QStringLiteral("Show Help"));
    QVERIFY2(m_box.text.startsWith(QStringLiteral("Help not presently available.  Please contact Koldar.<br><a href=\"https://")),
             qPrintable(m_box.text));
    QVERIFY(!help->findChild<QProcess *>()->processId());
    QVERIFY(starts().isEmpty());

    // A page it holds, with an anchor, opens.
    help->showHelp(QStringLiteral("general/open_source.html#licences"), QString());
    const QByteArray expected = command(QStringLiteral("/general/open_source.html#licences"));
    QVERIFY(waitForReceived(expected.size()));
    QCOMPARE(received(), expected);
}

QTEST_MAIN(THelpSystemTest)
#include "tst_help_system.moc"
