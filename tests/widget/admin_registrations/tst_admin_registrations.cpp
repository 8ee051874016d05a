/*
 * Checks that static registration objects reach the form manager and the page factory registry,
 * both from this program and from an archive linked with it. The objects below register while they
 * are constructed, so the tests only count the entries, look up ids and create forms and pages
 * through them. Object names then tell what came from the archive. The tests add and remove no
 * registrations, so they do not depend on each other's order.
 */
#include "widget/admin/admin_form.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_manager.h"
#include "widget/admin/admin_page.h"
#include "widget/admin/admin_page_factory.h"
#include "widget/admin/registered_admin.h"
#include "widget/skin/default_dialog_flags.h"

#include <QtTest/QtTest>

#include <memory>

// Forms and pages register themselves before main() through static objects, as the
// program's forms and pages do: two of each here, one of each in an archive that only
// whole-archive linking keeps. The areas linked here register none of their own.

namespace {

// The three numbers are added for the expected total, 2 + 1 + 0 = 3. The same total serves forms
// and pages, so a registration added on one side only needs separate numbers.
constexpr int ownRegistrations = 2;
constexpr int archivedRegistrations = 1;
constexpr int areaRegistrations = 0;

// Sets no object name, unlike the archived form. The tests rely on this to tell the two apart.
class TStaticForm : public TAdminForm
{
public:
    TStaticForm(int formId, qulonglong showPage, TAdminSession *session, QWidget *parent)
        : TAdminForm(formId, session, parent, defaultDialogFlags)
        , showPage(showPage)
    {
    }

    // Keeps the value that createAdmin() passes on. In the initialiser above, the outer name is
    // this member and the inner one is the constructor's parameter.
    const qulonglong showPage;

protected:
    void retranslateUi() override {}
};

// One such class exists for each form id, since the id is fixed in the constructor. createAdmin()
// reads it back with formId(), so id and form cannot drift apart.
class TStaticFormADMIN_SECURITY : public TRegisteredAdmin
{
public:
    TStaticFormADMIN_SECURITY()
        : TRegisteredAdmin(ADMIN_SECURITY, 5)
    {
    }

    TAdminForm *createAdmin(qulonglong showPage, TAdminSession *session, QWidget *parent, int) override
    {
        return new TStaticForm(formId(), showPage, session, parent);
    }
};

class TStaticFormADMIN_LANG_TERM : public TRegisteredAdmin
{
public:
    TStaticFormADMIN_LANG_TERM()
        : TRegisteredAdmin(ADMIN_LANG_TERM, 4)
    {
    }

    TAdminForm *createAdmin(qulonglong showPage, TAdminSession *session, QWidget *parent, int) override
    {
        return new TStaticForm(formId(), showPage, session, parent);
    }
};

// Takes over the base class constructors as they are, so the factories can pass id, session and
// parent straight through.
class TStaticPage : public TAdminPage
{
public:
    using TAdminPage::TAdminPage;

    void refreshPage() override {}
    bool scrapePage() override { return true; }
};

// The key and the page id given here are what the "home" row expects; a change here has to be made
// there as well.
class TStaticPageSTUDENT_HOME_PAGE : public TAdminPageFactory
{
public:
    TStaticPageSTUDENT_HOME_PAGE()
        : TAdminPageFactory(STUDENT_HOME_PAGE, QStringLiteral("home"), "Home")
    {
    }

    TAdminPage *createPage(TAdminSession *session, QWidget *parent) override
    {
        return new TStaticPage(pageId(), session, parent);
    }
};

class TStaticPageBLANK_PAGE : public TAdminPageFactory
{
public:
    TStaticPageBLANK_PAGE()
        : TAdminPageFactory(BLANK_PAGE, QStringLiteral("practice"), "Blank")
    {
    }

    TAdminPage *createPage(TAdminSession *session, QWidget *parent) override
    {
        return new TStaticPage(pageId(), session, parent);
    }
};

// Built in this order, but the order relative to the archive's objects is not fixed by the
// language. The tests hold either way, because the ids differ and only counts and lookups by id
// are compared.
TStaticFormADMIN_SECURITY securityRegistration;
TStaticFormADMIN_LANG_TERM languageRegistration;
TStaticPageSTUDENT_HOME_PAGE homePageRegistration;
TStaticPageBLANK_PAGE blankPageRegistration;

} // namespace

class TAdminRegistrationsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyRegistrationIsKept();
    void formsByIdFromEveryRegistration_data();
    void formsByIdFromEveryRegistration();
    void pagesByIdFromEveryRegistration_data();
    void pagesByIdFromEveryRegistration();
};

void TAdminRegistrationsTest::everyRegistrationIsKept()
{
    // If the linker dropped the archive's member, both counts would be 2 instead of 3.
    QCOMPARE(TAdminManager::instance()->count(), ownRegistrations + archivedRegistrations + areaRegistrations);
    QCOMPARE(TAdminPageFactory::count(), ownRegistrations + archivedRegistrations + areaRegistrations);
}

void TAdminRegistrationsTest::formsByIdFromEveryRegistration_data()
{
    QTest::addColumn<int>("formId");
    QTest::addColumn<bool>("archived");

    QTest::newRow("security") << ADMIN_SECURITY << false;
    QTest::newRow("language") << ADMIN_LANG_TERM << false;
    // Can pass only if the archive's static object was linked in, as nothing in this file
    // registers that id.
    QTest::newRow("terms, from the archive") << EDITOR_TERMS << true;
}

void TAdminRegistrationsTest::formsByIdFromEveryRegistration()
{
    QFETCH(int, formId);
    QFETCH(bool, archived);

    // Declared before the form, so the form is deleted first and its parent does not delete it
    // again.
    QWidget mainWindow;
    std::unique_ptr<TAdminForm> form(TAdminManager::instance()->createAdmin(formId, 1, 0, nullptr, &mainWindow));
    QVERIFY(form);
    QCOMPARE(form->formId(), formId);
    QCOMPARE(form->parentWidget(), &mainWindow);
    // Compares two truth values, so the name is checked in both directions: archived forms must
    // carry it and the others must not. For "security" the name is empty and false equals false.
    QCOMPARE(form->objectName() == QLatin1String("archived form"), archived);
}

void TAdminRegistrationsTest::pagesByIdFromEveryRegistration_data()
{
    QTest::addColumn<int>("pageId");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("archived");

    QTest::newRow("home") << STUDENT_HOME_PAGE << QStringLiteral("home") << false;
    QTest::newRow("blank") << BLANK_PAGE << QStringLiteral("practice") << false;
    // The key is the one the archived factory passes to its base class, so this row also shows
    // that the entry is complete.
    QTest::newRow("grading, from the archive") << ADMIN_GRADING << QStringLiteral("grading") << true;
}

void TAdminRegistrationsTest::pagesByIdFromEveryRegistration()
{
    QFETCH(int, pageId);
    QFETCH(QString, key);
    QFETCH(bool, archived);

    TAdminPageFactory *factory = TAdminPageFactory::find(pageId);
    // Ends the function when the id is unknown; the lines below use the pointer without a further
    // check.
    QVERIFY(factory);
    QCOMPARE(factory->key(), key);
    QWidget stack;
    std::unique_ptr<TAdminPage> page(factory->createPage(nullptr, &stack));
    QCOMPARE(page->pageId(), pageId);
    // Works as for the forms: the pages of this file leave their object name unset, so only the
    // archived one may match.
    QCOMPARE(page->objectName() == QLatin1String("archived page"), archived);
}

QTEST_MAIN(TAdminRegistrationsTest)
#include "tst_admin_registrations.moc"
