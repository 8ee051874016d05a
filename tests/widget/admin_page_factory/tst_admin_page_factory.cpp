/*
 * Checks the registry behind TAdminPageFactory, in which constructing a factory registers it under
 * its page id and destroying it takes the entry out again. The tests look factories up by id,
 * create pages through them, and end them in different orders to see which entry remains. The
 * registry is shared by the whole process, so each function has to end its factories before the
 * next one starts counting.
 */
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_page.h"
#include "widget/admin/admin_page_factory.h"
#include "widget/admin/admin_session.h"

#include <QtTest/QtTest>

#include <memory>

// No page registers itself in this program: the registry starts empty, and every factory
// here is made and ended by the test functions.

namespace {

// The smallest page that can be created: it fills in the overrides and leaves id, session and
// parent to the base class, where the tests read them back.
class TTestPage : public TAdminPage
{
    Q_OBJECT

public:
    TTestPage(int pageId, TAdminSession *session, QWidget *parent)
        : TAdminPage(pageId, session, parent)
    {
    }

    void refreshPage() override {}
    bool scrapePage() override { return true; }
};

// Has no registration code of its own; the base class constructor and destructor do that work. An
// object of this type is therefore findable from the moment it is built.
class TTestPageFactory : public TAdminPageFactory
{
public:
    TTestPageFactory(int pageId, const QString &key, const char *caption)
        : TAdminPageFactory(pageId, key, caption)
    {
    }

    TAdminPage *createPage(TAdminSession *session, QWidget *parent) override
    {
        // The caller receives the new page. With a parent given, Qt's parent would also delete it
        // if it were still alive when the parent ends.
        return new TTestPage(pageId(), session, parent);
    }
};

} // namespace

class TAdminPageFactoryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs first, before any factory exists.
    void findBeforeAnyRegistration();
    void createsPagesById_data();
    void createsPagesById();
    void lastRegistrationWins();
    void registryOutlivesEachFactory();
};

void TAdminPageFactoryTest::findBeforeAnyRegistration()
{
    QCOMPARE(TAdminPageFactory::count(), 0);
    QVERIFY(!TAdminPageFactory::find(ADMIN_USER_CLASS));
    QVERIFY(!TAdminPageFactory::find(0));
}

void TAdminPageFactoryTest::createsPagesById_data()
{
    QTest::addColumn<int>("pageId");
    QTest::addColumn<QString>("key");
    // Held as bytes because the factory takes a C string. The row with a line break checks that
    // the caption comes back unchanged.
    QTest::addColumn<QByteArray>("caption");

    QTest::newRow("people") << ADMIN_USER_CLASS << QStringLiteral("people") << QByteArray("People");
    QTest::newRow("internal courses") << ADMIN_COURSE_FULL << QStringLiteral("courses - internal")
                                      << QByteArray("Courses\nInternal");
    QTest::newRow("blank") << BLANK_PAGE << QStringLiteral("practice") << QByteArray("Blank");
}

void TAdminPageFactoryTest::createsPagesById()
{
    QFETCH(int, pageId);
    QFETCH(QString, key);
    QFETCH(QByteArray, caption);

    // The caption's bytes belong to the local array fetched above, which outlives the factory, so
    // the pointer stays valid as long as the factory exists.
    TTestPageFactory factory(pageId, key, caption.constData());
    TAdminPageFactory *found = TAdminPageFactory::find(pageId);
    QCOMPARE(found, &factory);
    QCOMPARE(found->pageId(), pageId);
    QCOMPARE(found->key(), key);
    QCOMPARE(QByteArray(found->caption()), caption);
    // Only one factory exists at this point, so a hit on the neighbouring id would mean that the
    // lookup is not exact.
    QVERIFY(!TAdminPageFactory::find(pageId + 1));

    TAdminSession session;
    QWidget stack;
    // Declared after the parent, so the page is deleted first and detaches itself. The parent then
    // has no child left to delete a second time.
    std::unique_ptr<TAdminPage> page(found->createPage(&session, &stack));
    QVERIFY(page);
    QCOMPARE(page->pageId(), pageId);
    QCOMPARE(page->appSession(), &session);
    QCOMPARE(page->parentWidget(), &stack);
}

void TAdminPageFactoryTest::lastRegistrationWins()
{
    // The three courses pages share one class; two factories under one id replace each other.
    TTestPageFactory courses(ADMIN_COURSE_COURSE, QStringLiteral("courses"), "Courses");
    auto replacement = std::make_unique<TTestPageFactory>(ADMIN_COURSE_COURSE, QStringLiteral("tests"), "Tests");
    QCOMPARE(TAdminPageFactory::find(ADMIN_COURSE_COURSE), replacement.get());
    // The count is of ids, not of living factories: two objects exist here under one id, which
    // gives 1.
    QCOMPARE(TAdminPageFactory::count(), 1);

    // The replaced factory ending leaves the one in force; the one in force ending leaves none.
    {
        TTestPageFactory replaced(ADMIN_COURSE_TEST, QStringLiteral("tests"), "Tests");
        // Locals end in reverse order, so the one in force goes first and the older one, still
        // alive, does not come back into the registry. When the older one ends, there is no entry
        // left for it to remove.
        TTestPageFactory inForce(ADMIN_COURSE_TEST, QStringLiteral("tests"), "Tests");
        QCOMPARE(TAdminPageFactory::find(ADMIN_COURSE_TEST), &inForce);
    }
    QVERIFY(!TAdminPageFactory::find(ADMIN_COURSE_TEST));

    // The first factory is still alive here, yet the lookup finds nothing: once replaced, a
    // factory stays out even after its successor has ended.
    replacement.reset();
    QVERIFY(!TAdminPageFactory::find(ADMIN_COURSE_COURSE));
    QCOMPARE(TAdminPageFactory::count(), 0);
}

// Ending one factory frees nothing of the others: the registry belongs to the program.
void TAdminPageFactoryTest::registryOutlivesEachFactory()
{
    // Held by pointers so that they can be ended in a chosen order, here the middle one first,
    // instead of in the reverse order of their declaration.
    auto users = std::make_unique<TTestPageFactory>(ADMIN_USER, QStringLiteral("user"), "Users");
    auto grading = std::make_unique<TTestPageFactory>(ADMIN_GRADING, QStringLiteral("grading"), "Grading");
    auto home = std::make_unique<TTestPageFactory>(STUDENT_HOME_PAGE, QStringLiteral("home"), "Home");
    QCOMPARE(TAdminPageFactory::count(), 3);

    grading.reset();
    QCOMPARE(TAdminPageFactory::count(), 2);
    QVERIFY(!TAdminPageFactory::find(ADMIN_GRADING));
    QCOMPARE(TAdminPageFactory::find(ADMIN_USER), users.get());
    QCOMPARE(TAdminPageFactory::find(STUDENT_HOME_PAGE), home.get());
    // A page can be created without session or parent, and then this pointer is its only owner.
    // The page also outlives its factory, which ends at home.reset() below.
    std::unique_ptr<TAdminPage> page(TAdminPageFactory::find(STUDENT_HOME_PAGE)->createPage(nullptr, nullptr));
    QCOMPARE(page->pageId(), STUDENT_HOME_PAGE);

    users.reset();
    home.reset();
    QCOMPARE(TAdminPageFactory::count(), 0);

    // A registration after all others ended finds the registry still there.
    TTestPageFactory blank(BLANK_PAGE, QStringLiteral("practice"), "Blank");
    QCOMPARE(TAdminPageFactory::find(BLANK_PAGE), &blank);
}

QTEST_MAIN(TAdminPageFactoryTest)
#include "tst_admin_page_factory.moc"
