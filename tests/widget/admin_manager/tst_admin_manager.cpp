/*
 * Tests the manager that creates administration forms by id, reads the administration menu and
 * supplies help addresses. Recording registrations stand in for the real forms, so a test can see
 * which one was asked and with what values. The databases are prepared once and only read
 * afterwards: the packaged tables, two copies with rows of the tests' own and one without the
 * tables. The manager is a single shared instance, so each test function enters its registrations
 * in init() and cleanup() destroys the manager again. Most checks follow a readDB() call into the
 * menu tree, the registrations linked to its entries and the help list.
 */
#include "core/resources/search_paths.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "database/sql/sql_query.h"
#include "test_database.h"
#include "test_paths.h"
#include "widget/admin/admin_form.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_manager.h"
#include "widget/admin/admin_session.h"
#include "widget/admin/registered_admin.h"
#include "widget/skin/default_dialog_flags.h"

#include <QtCore/QTranslator>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>

#include <memory>
#include <vector>

namespace {

const QString packagedDir = kdTestPath(KD_PACKAGED_PACK_DIR);

// A form that keeps what its registration was asked to build it with.
class TRecordingForm : public TAdminForm
{
    Q_OBJECT

public:
    TRecordingForm(int formId, qulonglong showPage, TAdminSession *session, QWidget *parent, int currentNum)
        : TAdminForm(formId, session, parent, defaultDialogFlags)
        , showPage(showPage)
        , currentNum(currentNum)
    {
    }

    // Both values are kept exactly as they arrived, so a test can compare them with what it passed
    // to the manager.
    const qulonglong showPage;
    const int currentNum;

protected:
    void retranslateUi() override {}
};

// Constructing one enters it in the manager and destroying it takes it out again, as the counts in
// the tests show. The tag tells two registrations with the same form id apart.
class TRecordingRegistration : public TRegisteredAdmin
{
public:
    TRecordingRegistration(int formId, int registrationValue, const QString &tag)
        : TRegisteredAdmin(formId, registrationValue)
        , tag(tag)
    {
    }

    TAdminForm *createAdmin(qulonglong showPage, TAdminSession *session, QWidget *parent, int currentNum) override
    {
        auto *form = new TRecordingForm(formId(), showPage, session, parent, currentNum);
        // The tag travels on the form as its object name, which is how a test knows which
        // registration built it.
        form->setObjectName(tag);
        return form;
    }

    const QString tag;
};

// Menu captions translated into German in their column's context; "Reference" only in
// another context, where the menu must not look.
class TMenuTranslator : public QTranslator
{
public:
    // The base class would report an empty translator, as no file is loaded; installTranslator()
    // would then return false and announce no language change.
    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        const QString source = QString::fromUtf8(sourceText);
        if (qstrcmp(context, "g_admin_menu.caption") == 0) {
            if (source == QLatin1String("Security"))
                return QStringLiteral("Sicherheit");
            if (source == QLatin1String("Scales"))
                return QStringLiteral("Tonleitern");
        }
        if (qstrcmp(context, "TAdminPage") == 0 && source == QLatin1String("Reference"))
            return QStringLiteral("Referenz");
        // A null string means that this translator has no entry, and Qt then falls back to the
        // source text. That is why "Unknown form" stays as it is.
        return QString();
    }
};

// The filter that was active before the tests; it is called first by the new one and put back in
// cleanupTestCase().
QLoggingCategory::CategoryFilter previousFilter = nullptr;

// The tests run with debug output off; the manager's debug lines are part of what they check.
void enableDefaultDebug(QLoggingCategory *category)
{
    // installFilter() already passes the existing categories through the new filter before it
    // returns, when this pointer is still null.
    if (previousFilter)
        previousFilter(category);
    // Comes after the earlier filter, so that its answer for the default category is overruled.
    if (qstrcmp(category->categoryName(), "default") == 0)
        category->setEnabled(QtDebugMsg, true);
}

// The part of a menu entry that comes from its table row, without the application number, the
// registration and the children. This lets a whole menu level be compared with a literal list.
struct TMenuShape
{
    int menuId;
    int parentId;
    QString caption;
    int formId;
    int tabIndex;
};

// Covers one level only; the children of an entry are passed in separately.
QList<TMenuShape> shapeOf(const std::vector<TAdminMenuItem> &items)
{
    QList<TMenuShape> shape;
    for (const TAdminMenuItem &item : items)
        shape.append({item.menuId, item.parentId, item.caption, item.adminFormId, item.formTabIndex});
    return shape;
}

// QCOMPARE needs this to compare two lists of shapes.
bool operator==(const TMenuShape &a, const TMenuShape &b)
{
    return a.menuId == b.menuId && a.parentId == b.parentId && a.caption == b.caption && a.formId == b.formId
        && a.tabIndex == b.tabIndex;
}

} // namespace

namespace QTest {
// Lets a failed comparison print the entry, for example (21, 20, "Scales", 50, 0). The test
// library frees the text with delete[], which fits the new[] inside qstrdup().
template<>
char *toString(const TMenuShape &item)
{
    return qstrdup(QStringLiteral("(%1, %2, \"%3\", %4, %5)")
                       .arg(item.menuId)
                       .arg(item.parentId)
                       .arg(item.caption)
                       .arg(item.formId)
                       .arg(item.tabIndex)
                       .toUtf8()
                       .constData());
}
} // namespace QTest

class TAdminManagerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void createsRegisteredFormsById_data();
    void createsRegisteredFormsById();
    void firstRegistrationOfAnIdStays();
    void endedRegistrationLeavesRegistryAndMenu();
    void readsThePackagedMenu_data();
    void readsThePackagedMenu();
    void readsTheMenuTree();
    void retranslatesTheMenu();
    void helpUrl_data();
    void helpUrl();
    void secondReadKeepsTheHelpList();
    void failingReads();
    void destroyedManagerStartsEmpty();

private:
    QSqlDatabase packagedCopy(const QString &name, const QStringList &adminRows = {}, bool replaceRows = false);
    TRegisteredAdmin *registration(const QString &tag) const;

    // Holds the database copies and deletes them with the test object, so the connections have to
    // be closed by then.
    QTemporaryDir mTemp;
    std::unique_ptr<TTestDatabase> mEmpty;
    QSqlDatabase mPackaged;
    QSqlDatabase mFixture;
    QSqlDatabase mSecond;
    QSqlDatabase mNoTables;
    // Filled in init() and emptied in cleanup(); a registration counts only while it is held here.
    std::vector<std::unique_ptr<TRecordingRegistration>> mRegistrations;
    std::unique_ptr<TMenuTranslator> mTranslator;
};

void TAdminManagerTest::initTestCase()
{
    QVERIFY(mTemp.isValid());
    TTestDatabase::temporaryRoot();
    // The program's search paths are set up once, on first use; the packaged database of the
    // build replaces the one beside the program.
    setupSearchPaths();
    QDir::setSearchPaths(QStringLiteral("database"), {packagedDir});
    previousFilter = QLoggingCategory::installFilter(enableDefaultDebug);

    mPackaged = packagedCopy(QStringLiteral("packaged"));
    QVERIFY2(mPackaged.isOpen(), qPrintable(mPackaged.lastError().text()));

    // The menu rows of application 5, in an order the read has to sort out.
    mFixture = packagedCopy(QStringLiteral("fixture"),
                            {QStringLiteral("INSERT INTO G_ADMIN VALUES (11, '/admin/security.html')"),
                             QStringLiteral("INSERT INTO G_ADMIN VALUES (40, '/admin/tabs.html#tab%1')"),
                             QStringLiteral("INSERT INTO G_ADMIN VALUES (41, '/admin/tab%1/page%1.html')"),
                             QStringLiteral("INSERT INTO G_ADMIN_MENU VALUES (5, 24, 99, 'Orphan', 52, 0)"),
                             QStringLiteral("INSERT INTO G_ADMIN_MENU VALUES (5, 23, 21, 'Grandchild', 51, 0)"),
                             QStringLiteral("INSERT INTO G_ADMIN_MENU VALUES (5, 22, 20, 'Unknown form', 77, 1)"),
                             QStringLiteral("INSERT INTO G_ADMIN_MENU VALUES (5, 21, 20, 'Scales', 50, 0)"),
                             QStringLiteral("INSERT INTO G_ADMIN_MENU VALUES (5, 20, 0, 'Reference', 0, 0)"),
                             QStringLiteral("INSERT INTO G_ADMIN_MENU VALUES (5, 10, 0, 'Security', 11, 2)"),
                             QStringLiteral("INSERT INTO G_ADMIN_MENU VALUES (6, 30, 0, 'Other application', 11, 0)")},
                            true);
    QVERIFY2(mFixture.isOpen(), qPrintable(mFixture.lastError().text()));

    // Gives form 11 a different help address from the packaged tables, so a test can tell which
    // database an address was read from.
    mSecond = packagedCopy(QStringLiteral("second"),
                           {QStringLiteral("INSERT INTO G_ADMIN VALUES (11, '/second/security.html')"),
                            QStringLiteral("INSERT INTO G_ADMIN VALUES (12, '/second/network.html')"),
                            QStringLiteral("INSERT INTO G_ADMIN_MENU VALUES (5, 1, 0, 'Network', 12, 0)")},
                           true);
    QVERIFY2(mSecond.isOpen(), qPrintable(mSecond.lastError().text()));

    mEmpty = std::make_unique<TTestDatabase>(TTestDatabase::Embedded, QStringLiteral("no-admin-tables"));
    QVERIFY2(mEmpty->isValid(), qPrintable(mEmpty->errorText()));
    // Same kind of connection as the others, but to a database in which the queries of readDB()
    // must fail.
    mNoTables = TDatabase::addFirebirdConnection(QStringLiteral("no-tables"), mEmpty->hostName(), mEmpty->filePath(),
                                                 mEmpty->userName(), mEmpty->password(), mEmpty->port());
    QVERIFY2(mNoTables.open(), qPrintable(mNoTables.lastError().text()));
}

void TAdminManagerTest::cleanupTestCase()
{
    QLoggingCategory::installFilter(previousFilter);
    // Connections may only be removed once no handle refers to them; Qt warns otherwise that the
    // connection is still in use.
    mPackaged = mFixture = mSecond = mNoTables = QSqlDatabase();
    for (const QString &name : QSqlDatabase::connectionNames()) {
        // The second argument keeps a closed connection from being opened just to close it. The
        // temporary handle is gone at the end of the line, before the connection is removed.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    // Last, because the connection to its file was closed in the loop above.
    mEmpty.reset();
}

void TAdminManagerTest::init()
{
    // As the static registrations of the program do, but for this test function only.
    mRegistrations.push_back(std::make_unique<TRecordingRegistration>(ADMIN_SECURITY, 5, QStringLiteral("security")));
    mRegistrations.push_back(std::make_unique<TRecordingRegistration>(ADMIN_TOPIC, 3, QStringLiteral("topics")));
    mRegistrations.push_back(std::make_unique<TRecordingRegistration>(EDITOR_SCALES, 4, QStringLiteral("scales")));
    // Shows that the three constructors have registered themselves and that nothing is left over
    // from the test before.
    QCOMPARE(TAdminManager::instance()->count(), 3);
}

void TAdminManagerTest::cleanup()
{
    // Only retranslatesTheMenu() sets a translator. Removing it here as well covers a test that
    // stopped early with it still installed.
    if (mTranslator) {
        QCoreApplication::removeTranslator(mTranslator.get());
        mTranslator.reset();
    }
    // The registrations end while the manager still exists; the next instance() call then starts
    // with a new one.
    mRegistrations.clear();
    TAdminManager::destroyInstance();
}

// Extracts the packaged database under the given name and opens it, then runs the given
// statements. With replaceRows the two administration tables are emptied first. Any failure ends
// in a handle that is not open, so callers need to check only isOpen().
QSqlDatabase TAdminManagerTest::packagedCopy(const QString &name, const QStringList &adminRows, bool replaceRows)
{
    const QString path = mTemp.filePath(name + QStringLiteral(".fdb"));
    TTaskResult result;
    if (!TDatabase::extractLocalDatabase(result, path, QStringLiteral("koldar7.fdb"))) {
        qWarning() << result.fullMessage();
        return QSqlDatabase();
    }
    QSqlDatabase database =
        TDatabase::addFirebirdConnection(name, QString(), path, QStringLiteral("SYSDBA"), QString(), 3050);
    if (!database.open())
        return database;
    QStringList statements;
    // The deletions have to stand before the new rows, which would otherwise be removed with the
    // old ones.
    if (replaceRows)
        statements << QStringLiteral("DELETE FROM G_ADMIN_MENU") << QStringLiteral("DELETE FROM G_ADMIN");
    statements << adminRows;
    QSqlQuery query(database);
    for (const QString &statement : std::as_const(statements)) {
        if (!query.exec(statement)) {
            // The error belongs to the query and may not show in the database's own last error, so
            // it is written out here.
            qWarning() << statement << query.lastError().text();
            // Closing is what tells the caller that a statement failed and that the copy is
            // incomplete.
            database.close();
            return database;
        }
    }
    return database;
}

// Looks a registration up by tag among those of the current test; null if there is none. The
// vector keeps the ownership.
TRegisteredAdmin *TAdminManagerTest::registration(const QString &tag) const
{
    for (const auto &registration : mRegistrations) {
        if (registration->tag == tag)
            return registration.get();
    }
    return nullptr;
}

void TAdminManagerTest::createsRegisteredFormsById_data()
{
    QTest::addColumn<int>("formId");
    QTest::addColumn<qulonglong>("showPage");
    QTest::addColumn<int>("currentNum");
    // An empty tag marks the rows in which no form may be created.
    QTest::addColumn<QString>("tag");

    QTest::newRow("security") << ADMIN_SECURITY << qulonglong(0) << 0 << QStringLiteral("security");
    // The page value needs more than 32 bits: cut down to 32 it would arrive as 2 and the
    // comparison would fail.
    QTest::newRow("topics with page and number") << ADMIN_TOPIC << qulonglong(0x1'0000'0002) << 417
                                                 << QStringLiteral("topics");
    // A number of -1 must pass through unchanged and not be taken for a missing value.
    QTest::newRow("scales") << EDITOR_SCALES << qulonglong(1) << -1 << QStringLiteral("scales");
    QTest::newRow("not registered") << EDITOR_CHORDS << qulonglong(1) << 0 << QString();
    QTest::newRow("a page id") << ADMIN_USER_CLASS << qulonglong(0) << 0 << QString();
}

void TAdminManagerTest::createsRegisteredFormsById()
{
    QFETCH(int, formId);
    QFETCH(qulonglong, showPage);
    QFETCH(int, currentNum);
    QFETCH(QString, tag);

    TAdminSession session;
    QWidget mainWindow;
    // The form belongs to the caller. It is declared after the session and the main window, so it
    // is destroyed before both, and the window does not delete it a second time.
    std::unique_ptr<TAdminForm> form(
        TAdminManager::instance()->createAdmin(formId, showPage, currentNum, &session, &mainWindow));
    if (tag.isEmpty()) {
        QVERIFY(!form);
        // No form has to mean no registration, and not a registration whose creation failed.
        QVERIFY(!TAdminManager::instance()->registration(formId));
        return;
    }
    QVERIFY(form);
    // The manager returns the base class; the cast proves that the recording registration built
    // the form.
    auto *recorded = qobject_cast<TRecordingForm *>(form.get());
    QVERIFY(recorded);
    QCOMPARE(recorded->objectName(), tag);
    QCOMPARE(recorded->formId(), formId);
    QCOMPARE(recorded->showPage, showPage);
    QCOMPARE(recorded->currentNum, currentNum);
    QCOMPARE(recorded->appSession(), &session);
    QCOMPARE(recorded->parentWidget(), &mainWindow);
    QVERIFY(recorded->deleteOnFinish());
}

void TAdminManagerTest::firstRegistrationOfAnIdStays()
{
    TAdminManager *manager = TAdminManager::instance();
    TRegisteredAdmin *first = registration(QStringLiteral("security"));
    QVERIFY(first);

    // Has to stand before the constructor that writes the line. If the line does not come, the
    // test fails, so this is a check as well.
    QTest::ignoreMessage(QtDebugMsg, "Admin form 11 already registered.");
    auto second = std::make_unique<TRecordingRegistration>(ADMIN_SECURITY, 9, QStringLiteral("second security"));
    QCOMPARE(manager->count(), 3);
    QCOMPARE(manager->registration(ADMIN_SECURITY), first);
    // The new registration must not be the one that is asked, although it came later and has a
    // higher registration value.
    std::unique_ptr<TAdminForm> form(manager->createAdmin(ADMIN_SECURITY, 0, 0, nullptr, nullptr));
    QCOMPARE(form->objectName(), QStringLiteral("security"));

    // The ignored one ending changes nothing.
    second.reset();
    // Removal by id alone would have taken out the first registration too, since both have the id
    // 11.
    QCOMPARE(manager->count(), 3);
    QCOMPARE(manager->registration(ADMIN_SECURITY), first);
}

// A registration that ends before the manager leaves nothing behind that could be called.
void TAdminManagerTest::endedRegistrationLeavesRegistryAndMenu()
{
    TAdminManager *manager = TAdminManager::instance();
    TTaskResult result;
    QVERIFY2(manager->readDB(result, mFixture, 5), qPrintable(result.fullMessage()));
    // Entry 1 is "Reference" and its first child "Scales". The menu holds a plain pointer to the
    // registration, which must not outlive it.
    QCOMPARE(manager->menu().at(1).children.at(0).registration, registration(QStringLiteral("scales")));

    // Destroys only the scales registration; the other objects stay at their addresses, so
    // pointers to them remain valid.
    std::erase_if(mRegistrations, [](const auto &registration) { return registration->formId() == EDITOR_SCALES; });

    QCOMPARE(manager->count(), 2);
    QVERIFY(!manager->createAdmin(EDITOR_SCALES, 0, 0, nullptr, nullptr));
    // The entry itself stays in the menu, but its pointer has been set to null.
    QVERIFY(!manager->menu().at(1).children.at(0).registration);
    QCOMPARE(manager->menu().at(0).registration, registration(QStringLiteral("security")));
}

void TAdminManagerTest::readsThePackagedMenu_data()
{
    QTest::addColumn<int>("appNum");

    QTest::newRow("Yarvela") << 1;
    QTest::newRow("Zentoria") << 2;
}

// The supplied tables as the start-up reads them: every row finds its place, the forms that
// the main window opens from its administration menu are there, and every help address is
// a page the help viewer accepts.
void TAdminManagerTest::readsThePackagedMenu()
{
    QFETCH(int, appNum);

    TAdminManager *manager = TAdminManager::instance();
    TTaskResult result;
    QVERIFY2(manager->readDB(result, mPackaged, appNum), qPrintable(result.fullMessage()));
    QVERIFY(result.isOk());

    // Counts the rows independently of the manager, to be compared with the number of entries
    // found in the tree.
    TSqlQuery rows(mPackaged);
    QVERIFY(rows.exec(result, QStringLiteral("SELECT COUNT(*) FROM G_ADMIN_MENU WHERE APP_NUM = %1").arg(appNum)));
    QVERIFY(rows.next());
    const int storedRows = rows.valueIntAt(0);
    QVERIFY(storedRows > 0);

    int readItems = 0;
    QSet<int> formIds;
    for (const TAdminMenuItem &item : manager->menu()) {
        ++readItems;
        QCOMPARE(item.appNum, appNum);
        QCOMPARE(item.parentId, 0);
        // An entry either opens a form or holds entries that do.
        QVERIFY2((item.adminFormId != 0) != !item.children.empty(), qPrintable(item.caption));
        if (item.adminFormId)
            formIds.insert(item.adminFormId);
        for (const TAdminMenuItem &child : item.children) {
            ++readItems;
            QCOMPARE(child.parentId, item.menuId);
            // The tree ends at the second level, so a child that opened no form would be of no
            // use.
            QVERIFY2(child.adminFormId != 0, qPrintable(child.caption));
            QVERIFY(child.children.empty());
            formIds.insert(child.adminFormId);
            // Both sides are null for a form without a registration, which is the case for most
            // ids here, as init() enters only three.
            QCOMPARE(child.registration, manager->registration(child.adminFormId));
        }
        QCOMPARE(item.registration, manager->registration(item.adminFormId));
        QVERIFY(!item.caption.isEmpty());
        // No translator is installed in this test, so the shown caption must equal the stored one.
        QCOMPARE(item.caption, item.captionSource);
    }
    // An entry dropped for an unknown parent would make this number smaller than the stored one.
    QCOMPARE(readItems, storedRows);
    for (int formId : {ADMIN_TOPIC, EDITOR_SCALES, EDITOR_CHORDS, EDITOR_CONCEPTS, EDITOR_TERMS})
        QVERIFY2(formIds.contains(formId), qPrintable(QString::number(formId)));

    QCOMPARE(manager->helpUrl(ADMIN_SECURITY, 0), QStringLiteral("/admin/security.html"));
    QVERIFY(rows.exec(result, QStringLiteral("SELECT ADMIN_FORM_ID FROM G_ADMIN")));
    // Allows one folder and one page name in small letters. "/admin/security.html" fits, while an
    // address with a digit or a # does not, so a tab number of 3 put into an address would be
    // noticed.
    const QRegularExpression page(QRegularExpression::anchoredPattern(QStringLiteral("/[a-z]+/[a-z_]+\\.html")));
    int addresses = 0;
    while (rows.next()) {
        ++addresses;
        const QString address = manager->helpUrl(rows.valueIntAt(0), 3);
        QVERIFY2(page.match(address).hasMatch(), qPrintable(address));
    }
    // Without any rows the loop would have checked nothing and still passed.
    QVERIFY(addresses > 0);
}

void TAdminManagerTest::readsTheMenuTree()
{
    TAdminManager *manager = TAdminManager::instance();
    TTaskResult result;
    // Only top-level entries take children: an entry under a child is dropped like one
    // whose parent does not exist.
    QTest::ignoreMessage(QtDebugMsg, "AdminManager: Unknown parent id 21 for menu id 23");
    QTest::ignoreMessage(QtDebugMsg, "AdminManager: Unknown parent id 99 for menu id 24");
    QVERIFY2(manager->readDB(result, mFixture, 5), qPrintable(result.fullMessage()));

    const std::vector<TAdminMenuItem> &menu = manager->menu();
    // The rows were inserted with 20 before 10 and come out by menu id. Entries 23 and 24 appear
    // at neither level.
    QCOMPARE(shapeOf(menu), (QList<TMenuShape>{{10, 0, QStringLiteral("Security"), ADMIN_SECURITY, 2},
                                               {20, 0, QStringLiteral("Reference"), 0, 0}}));
    QVERIFY(menu.at(0).children.empty());
    QCOMPARE(shapeOf(menu.at(1).children),
             (QList<TMenuShape>{{21, 20, QStringLiteral("Scales"), EDITOR_SCALES, 0},
                                {22, 20, QStringLiteral("Unknown form"), 77, 1}}));
    for (const TAdminMenuItem &item : {menu.at(0), menu.at(1), menu.at(1).children.at(0)})
        QCOMPARE(item.appNum, 5);

    QCOMPARE(menu.at(0).registration, registration(QStringLiteral("security")));
    QVERIFY(!menu.at(1).registration);
    QCOMPARE(menu.at(1).children.at(0).registration, registration(QStringLiteral("scales")));
    // Form 77 is not registered, yet its entry is kept; only the pointer is null.
    QVERIFY(!menu.at(1).children.at(1).registration);

    // Another application's menu replaces this one.
    QVERIFY2(manager->readDB(result, mFixture, 6), qPrintable(result.fullMessage()));
    QCOMPARE(shapeOf(manager->menu()),
             (QList<TMenuShape>{{30, 0, QStringLiteral("Other application"), ADMIN_SECURITY, 0}}));
    // An application without menu rows is not an error: the read succeeds and leaves an empty
    // menu.
    QVERIFY2(manager->readDB(result, mFixture, 7), qPrintable(result.fullMessage()));
    QVERIFY(manager->menu().empty());
}

void TAdminManagerTest::retranslatesTheMenu()
{
    TAdminManager *manager = TAdminManager::instance();
    mTranslator = std::make_unique<TMenuTranslator>();
    // Installed before the read, so that the captions are already German when readDB() returns.
    QCoreApplication::installTranslator(mTranslator.get());

    // Reading translates at once.
    TTaskResult result;
    QVERIFY2(manager->readDB(result, mFixture, 5), qPrintable(result.fullMessage()));
    // A reference into the manager, used for the rest of the test: retranslateMenu() must change
    // the entries in place and not build new ones.
    const std::vector<TAdminMenuItem> &menu = manager->menu();
    QCOMPARE(menu.at(0).caption, QStringLiteral("Sicherheit"));
    // The translator does know "Reference", but under "TAdminPage" and not under the menu's
    // context, so the stored text stays.
    QCOMPARE(menu.at(1).caption, QStringLiteral("Reference"));
    QCOMPARE(menu.at(1).children.at(0).caption, QStringLiteral("Tonleitern"));
    QCOMPARE(menu.at(1).children.at(1).caption, QStringLiteral("Unknown form"));

    // Back to English: captions come from the stored texts, never from earlier translations.
    QCoreApplication::removeTranslator(mTranslator.get());
    // Removing the translator does not change the captions by itself; the manager has to be asked.
    manager->retranslateMenu();
    QCOMPARE(menu.at(0).caption, QStringLiteral("Security"));
    QCOMPARE(menu.at(1).children.at(0).caption, QStringLiteral("Scales"));
    // The stored text is unchanged by translation, and this is what makes the way back possible.
    QCOMPARE(menu.at(0).captionSource, QStringLiteral("Security"));

    QCoreApplication::installTranslator(mTranslator.get());
    manager->retranslateMenu();
    QCOMPARE(menu.at(0).caption, QStringLiteral("Sicherheit"));
    // Looked up again from "Scales". Had the German caption replaced the source, the translator
    // would find no entry for it after a further change.
    QCOMPARE(menu.at(1).children.at(0).caption, QStringLiteral("Tonleitern"));
    QCOMPARE(menu.at(1).children.at(0).captionSource, QStringLiteral("Scales"));
}

void TAdminManagerTest::helpUrl_data()
{
    QTest::addColumn<int>("formId");
    QTest::addColumn<int>("tabIndex");
    QTest::addColumn<QString>("expected");

    QTest::newRow("tab index") << 40 << 2 << QStringLiteral("/admin/tabs.html#tab2");
    // Index 0 is a tab like the others and gives "#tab0", not an address without a number.
    QTest::newRow("tab index 0") << 40 << 0 << QStringLiteral("/admin/tabs.html#tab0");
    // Both markers are replaced, and by the whole number: "/admin/tab%1/page%1.html" with 12 gives
    // "/admin/tab12/page12.html".
    QTest::newRow("every %1") << 41 << 12 << QStringLiteral("/admin/tab12/page12.html");
    // An address without a marker comes back as stored, whatever tab index is passed.
    QTest::newRow("no %1") << ADMIN_SECURITY << 2 << QStringLiteral("/admin/security.html");
    QTest::newRow("no address") << ADMIN_NETWORK << 0 << QString();
}

void TAdminManagerTest::helpUrl()
{
    QFETCH(int, formId);
    QFETCH(int, tabIndex);
    QFETCH(QString, expected);

    TAdminManager *manager = TAdminManager::instance();
    // Before any read the help list is empty, so each id gives an empty address. This also shows
    // that the address below comes from the read.
    QVERIFY(manager->helpUrl(formId, tabIndex).isEmpty());
    TTaskResult result;
    QVERIFY2(manager->readDB(result, mFixture, 5), qPrintable(result.fullMessage()));
    QCOMPARE(manager->helpUrl(formId, tabIndex), expected);
}

void TAdminManagerTest::secondReadKeepsTheHelpList()
{
    TAdminManager *manager = TAdminManager::instance();
    TTaskResult result;
    QVERIFY2(manager->readDB(result, mPackaged, 2), qPrintable(result.fullMessage()));
    // Only the menu comes from this second database. Its help rows are passed over, as the list
    // was filled by the first read.
    QVERIFY2(manager->readDB(result, mSecond, 5), qPrintable(result.fullMessage()));

    QCOMPARE(shapeOf(manager->menu()), (QList<TMenuShape>{{1, 0, QStringLiteral("Network"), ADMIN_NETWORK, 0}}));
    // The second database stores "/second/security.html" for this form, so the address shows which
    // read supplied it.
    QCOMPARE(manager->helpUrl(ADMIN_SECURITY, 0), QStringLiteral("/admin/security.html"));
    QCOMPARE(manager->helpUrl(ADMIN_NETWORK, 0), QStringLiteral("/admin/network.html"));
}

void TAdminManagerTest::failingReads()
{
    TAdminManager *manager = TAdminManager::instance();

    // Without the help table nothing is read, and a later read starts from the beginning.
    TTaskResult result;
    // The connection itself is open; it is the query on the help table that fails.
    QVERIFY(!manager->readDB(result, mNoTables, 2));
    QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
    QVERIFY2(result.message().startsWith(QLatin1String("Executing query: ")), qPrintable(result.message()));
    // The search respects upper and lower case, so the text "G_ADMIN_MENU" from the menu query
    // would not satisfy it. The failure must come from the help query.
    QVERIFY(result.detail().contains(QLatin1String("g_admin")));
    QVERIFY(manager->helpUrl(ADMIN_SECURITY, 0).isEmpty());

    // Each read gets its own result, so the error of an earlier one cannot be mistaken for a new
    // one.
    TTaskResult secondResult;
    QVERIFY2(manager->readDB(secondResult, mPackaged, 2), qPrintable(secondResult.fullMessage()));
    // The failed attempt must not count as a filled help list, or this address would still be
    // empty.
    QCOMPARE(manager->helpUrl(ADMIN_SECURITY, 0), QStringLiteral("/admin/security.html"));
    QVERIFY(!manager->menu().empty());

    // Once the help list is filled only the menu is read; when that fails the old menu is gone.
    TTaskResult menuResult;
    QVERIFY(!manager->readDB(menuResult, mNoTables, 2));
    QCOMPARE(menuResult.errorType(), TErrorTypeNS::etDatabaseError);
    // This time the error names the menu table, which shows that the help query was skipped.
    QVERIFY(menuResult.detail().contains(QLatin1String("G_ADMIN_MENU")));
    QVERIFY(manager->menu().empty());
    // A failed menu read leaves the help list alone, so the addresses from the packaged tables
    // remain.
    QCOMPARE(manager->helpUrl(ADMIN_SECURITY, 0), QStringLiteral("/admin/security.html"));
}

void TAdminManagerTest::destroyedManagerStartsEmpty()
{
    TTaskResult result;
    // Reads the second database on purpose: its address differs from the packaged one, so the last
    // check can tell an old list from a new one.
    QVERIFY2(TAdminManager::instance()->readDB(result, mSecond, 5), qPrintable(result.fullMessage()));
    QCOMPARE(TAdminManager::instance()->helpUrl(ADMIN_SECURITY, 0), QStringLiteral("/second/security.html"));

    // The registrations from init() still exist here. They do not enter themselves in the next
    // manager, and when cleanup() ends them it must cope with not knowing them.
    TAdminManager::destroyInstance();
    TAdminManager *fresh = TAdminManager::instance();
    QCOMPARE(fresh->count(), 0);
    QVERIFY(fresh->menu().empty());
    QVERIFY(fresh->helpUrl(ADMIN_SECURITY, 0).isEmpty());
    // The security registration object is still alive, but a manager that does not know it cannot
    // create its form.
    QVERIFY(!fresh->createAdmin(ADMIN_SECURITY, 0, 0, nullptr, nullptr));

    // The new manager reads the help addresses again.
    QVERIFY2(fresh->readDB(result, mPackaged, 2), qPrintable(result.fullMessage()));
    // The packaged address instead of "/second/security.html" shows that no help list survived
    // from the destroyed manager.
    QCOMPARE(fresh->helpUrl(ADMIN_SECURITY, 0), QStringLiteral("/admin/security.html"));
}

// The forms are widgets, so the main function made here sets up a full application object. The
// include below it is needed because classes with Q_OBJECT are defined in this source file.
QTEST_MAIN(TAdminManagerTest)
#include "tst_admin_manager.moc"
