#include "core/program_version.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "test_database.h"
#include "widget/admin/admin_manager.h"
#include "widget/admin/admin_page.h"
#include "widget/admin/admin_session.h"
#include "widget/help/help_system.h"

#include <QtSql/QSqlError>
#include <QtTest/QtTest>

#include <memory>

namespace {

// Goes into both the expected namespace and setAppLanguage(). The two uses must agree, or the
// comparison in helpRequested() fails.
const QString appName = QStringLiteral("Sample");

// Lets a test choose what the page answers: the two public fields feed helpTabIndex() and
// helpUrl(), so they must be set before help is requested.
class TTestPage : public TAdminPage
{
    Q_OBJECT

public:
    TTestPage(int pageId, TAdminSession *session, QWidget *parent = nullptr)
        : TAdminPage(pageId, session, parent)
    {
    }

    int helpTabIndex() const override { return tabIndex; }
    QString helpUrl() const override { return ownHelpUrl; }
    void refreshPage() override {}
    bool scrapePage() override { return true; }

    using IMessageRoutines::owner;
    // Replaces the %1 of a stored address. An address without the placeholder ignores it.
    int tabIndex = 0;
    // While this is empty the address stored for the page id is used. Any text here wins over the
    // stored one.
    QString ownHelpUrl;
};

} // namespace

class TAdminPageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void construction();
    void expandableIsAStoredProperty();
    void setCopyrightAlwaysAnnounces();
    void helpRequested_data();
    void helpRequested();
    void helpRequestedWithoutAddress();

private:
    QByteArray received() const;
    // Returns true once at least size bytes are recorded, and false when ten seconds pass without
    // them. More bytes than asked for also count as success, so callers compare the content
    // afterwards.
    bool waitForReceived(qsizetype size) const;

    QTemporaryDir mDir;
    QString mRecordPrefix;
    QString mNamespace;
    std::unique_ptr<TTestDatabase> mDatabase;
};

void TAdminPageTest::initTestCase()
{
    QVERIFY(mDir.isValid());
    mRecordPrefix = mDir.filePath(QStringLiteral("viewer"));
    // The recorded input is read back from this prefix plus ".stdin". The variable has to be set
    // before a help request starts the viewer, because a process gets its environment when it
    // starts.
    qputenv("KD_HELP_VIEWER_RECORD", QFile::encodeName(mRecordPrefix));
    QVERIFY2(QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/assistant")).isExecutable(),
             "the recording viewer is built beside the test");
    mNamespace = QStringLiteral("com.zentoria.%1.%2").arg(appName).arg(TProgramVersion::instance()->numbers().value(0));

    // The stored help addresses of two administration ids, one with a tab placeholder.
    mDatabase = std::make_unique<TTestDatabase>(TTestDatabase::Embedded, QStringLiteral("admin-page"));
    QVERIFY2(mDatabase->isValid(), qPrintable(mDatabase->errorText()));
    // One statement is executed at a time, and the first failure ends the setup with its error
    // text. G_ADMIN_MENU gets no rows; only G_ADMIN holds data.
    for (const QString &statement :
         {QStringLiteral("CREATE TABLE G_ADMIN (ADMIN_FORM_ID INTEGER NOT NULL PRIMARY KEY, HELP_URL VARCHAR(255))"),
          QStringLiteral("CREATE TABLE G_ADMIN_MENU (APP_NUM INTEGER, MENU_ID INTEGER, PARENT_ID INTEGER, "
                         "CAPTION VARCHAR(100), ADMIN_FORM_ID INTEGER, FORM_TAB_INDEX INTEGER)"),
          QStringLiteral("INSERT INTO G_ADMIN VALUES (10, '/admin/users_%1.html')"),
          QStringLiteral("INSERT INTO G_ADMIN VALUES (40, '/main/viewer.html')")}) {
        QString error;
        QVERIFY2(mDatabase->execute(statement, &error), qPrintable(error));
    }
    // The connection name is the key by which cleanupTestCase() finds this connection again. The
    // local handle ends with this function, so it does not keep the connection in use at removal.
    QSqlDatabase connection =
        TDatabase::addFirebirdConnection(QStringLiteral("admin-page"), mDatabase->hostName(), mDatabase->filePath(),
                                         mDatabase->userName(), mDatabase->password(), mDatabase->port());
    QVERIFY2(connection.open(), qPrintable(connection.lastError().text()));
    TTaskResult result;
    QVERIFY2(TAdminManager::instance()->readDB(result, connection, 2), qPrintable(result.fullMessage()));
}

void TAdminPageTest::cleanupTestCase()
{
    // Taken down in reverse order of setup: the manager first, then the connection, and the
    // database last, so that nothing is still connected when it goes.
    TAdminManager::destroyInstance();
    // Passing false fetches the connection without opening it again. The temporary handle is gone
    // at the end of the statement, which matters because removeDatabase() expects no handle to be
    // left.
    QSqlDatabase::database(QStringLiteral("admin-page"), false).close();
    QSqlDatabase::removeDatabase(QStringLiteral("admin-page"));
    mDatabase.reset();
}

void TAdminPageTest::init()
{
    // Runs before each data row too, so a row never sees bytes of the row before. It also creates
    // the file, which QFileSystemWatcher needs: it cannot watch a path that does not exist.
    QFile file(mRecordPrefix + QStringLiteral(".stdin"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    THelpSystem::instance()->setAppLanguage(appName, QStringLiteral("en_US"));
}

void TAdminPageTest::cleanup()
{
    THelpSystem::destroyInstance();
}

QByteArray TAdminPageTest::received() const
{
    // A file that cannot be opened reads the same as an empty one.
    QFile file(mRecordPrefix + QStringLiteral(".stdin"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool TAdminPageTest::waitForReceived(qsizetype size) const
{
    // Watching starts before the first size check, so a write that lands between the check and the
    // wait still wakes the wait.
    QFileSystemWatcher watcher({mRecordPrefix + QStringLiteral(".stdin")});
    QSignalSpy changed(&watcher, &QFileSystemWatcher::fileChanged);
    // One deadline covers all rounds of the loop: after three seconds of partial writes, the next
    // wait lasts at most 7000 ms. The size is checked once more after a timeout, in case the last
    // bytes came without a notification.
    QDeadlineTimer deadline(10000);
    while (received().size() < size) {
        if (deadline.hasExpired() || !changed.wait(int(qMax<qint64>(1, deadline.remainingTime()))))
            return received().size() >= size;
    }
    return true;
}

void TAdminPageTest::construction()
{
    TAdminSession session;
    // Declared before the page so that the page is destroyed first and leaves its parent's child
    // list. In the other order the parent would delete an object that lives on the stack.
    QWidget stack;
    TTestPage page(26, &session, &stack);

    QCOMPARE(page.pageId(), 26);
    QCOMPARE(page.appSession(), &session);
    QCOMPARE(page.parentWidget(), &stack);
    QVERIFY(!page.isWindow());
    QVERIFY(page.expandable());
    QVERIFY(page.copyright().isEmpty());
    // Message boxes of a page belong to the page itself.
    QCOMPARE(page.owner(), &page);
    QCOMPARE(qobject_cast<IMessageRoutines *>(&page), static_cast<IMessageRoutines *>(&page));
}

void TAdminPageTest::expandableIsAStoredProperty()
{
    TTestPage page(60, nullptr);
    // indexOfProperty() gives -1 for an unknown name, and property(-1) gives an invalid property,
    // so isValid() is checked before the other traits.
    const QMetaProperty property = page.metaObject()->property(page.metaObject()->indexOfProperty("expandable"));
    QVERIFY(property.isValid());
    QVERIFY(property.isReadable());
    QVERIFY(property.isWritable());
    QVERIFY(property.isStored());

    QCOMPARE(page.property("expandable"), QVariant(true));
    // setProperty() returns true only for a declared property. For an unknown name it would add a
    // dynamic property and return false.
    QVERIFY(page.setProperty("expandable", false));
    QVERIFY(!page.expandable());
    page.setExpandable(true);
    QCOMPARE(page.property("expandable"), QVariant(true));
}

void TAdminPageTest::setCopyrightAlwaysAnnounces()
{
    TTestPage page(23, nullptr);
    QSignalSpy announced(&page, &TAdminPage::showCopyright);
    QString seenWhenAnnounced;
    // Reads the text while the signal is being emitted, which proves that the page stores the new
    // value before it announces it.
    connect(&page, &TAdminPage::showCopyright, &page, [&] { seenWhenAnnounced = page.copyright(); });

    page.setCopyright(QStringLiteral("© 2024 Example School"));
    QCOMPARE(announced.count(), 1);
    QCOMPARE(seenWhenAnnounced, QStringLiteral("© 2024 Example School"));

    // Setting the same text again must raise the count from 1 to 2; the page does not suppress
    // unchanged values. Clearing the text counts as well.
    page.setCopyright(QStringLiteral("© 2024 Example School"));
    QCOMPARE(announced.count(), 2);

    page.setCopyright(QString());
    QCOMPARE(announced.count(), 3);
    QVERIFY(page.copyright().isEmpty());
}

void TAdminPageTest::helpRequested_data()
{
    QTest::addColumn<int>("pageId");
    QTest::addColumn<QString>("ownHelpUrl");
    QTest::addColumn<int>("tabIndex");
    QTest::addColumn<QString>("shownPage");

    QTest::newRow("own address") << 26 << QStringLiteral("/main/people.html") << 2 << QStringLiteral("/main/people.html");
    // Id 10 has a stored address, so this row shows the precedence. The next row leaves the page's
    // own address empty and gets the stored one, with %1 replaced by 2.
    QTest::newRow("own address before stored") << 10 << QStringLiteral("/main/own.html") << 0
                                               << QStringLiteral("/main/own.html");
    QTest::newRow("stored with tab index") << 10 << QString() << 2 << QStringLiteral("/admin/users_2.html");
    QTest::newRow("stored without tab") << 40 << QString() << 2 << QStringLiteral("/main/viewer.html");
}

void TAdminPageTest::helpRequested()
{
    QFETCH(int, pageId);
    QFETCH(QString, ownHelpUrl);
    QFETCH(int, tabIndex);
    QFETCH(QString, shownPage);

    TTestPage page(pageId, nullptr);
    page.ownHelpUrl = ownHelpUrl;
    page.tabIndex = tabIndex;
    // Help buttons reach the page through its slot.
    QVERIFY(QMetaObject::invokeMethod(&page, "helpRequested"));

    QByteArray expected = "hide index;setSource qthelp://" + mNamespace.toLatin1() + "/doc" + shownPage.toLatin1();
    // The viewer's command ends with a zero byte, which joining C strings leaves out. Appending it
    // here also makes the wait last until the terminator has arrived.
    expected.append('\0');
    QVERIFY2(waitForReceived(expected.size()), received().constData());
    QCOMPARE(received(), expected);
}

// An id without a stored address gives the help system nothing it would show.
void TAdminPageTest::helpRequestedWithoutAddress()
{
    // Id 17 has neither a row in G_ADMIN nor an address of its own. The expected warning must be
    // announced before the call, and the test fails if it never comes.
    TTestPage page(17, nullptr);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refusing the help address")));
    page.helpRequested();
    QVERIFY(received().isEmpty());
}

QTEST_MAIN(TAdminPageTest)
#include "tst_admin_page.moc"
