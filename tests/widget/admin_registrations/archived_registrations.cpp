// One administration form and one page that register themselves from an archive; no code
// refers to anything defined here.

#include "widget/admin/admin_form.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_page.h"
#include "widget/admin/admin_page_factory.h"
#include "widget/admin/registered_admin.h"
#include "widget/skin/default_dialog_flags.h"

namespace {

// Differs from the forms of the test program by its object name, which tells the test where a form
// came from. The text must match the one compared there.
class TArchivedForm : public TAdminForm
{
public:
    TArchivedForm(int formId, TAdminSession *session, QWidget *parent)
        : TAdminForm(formId, session, parent, defaultDialogFlags)
    {
        setObjectName(QStringLiteral("archived form"));
    }

protected:
    void retranslateUi() override {}
};

// The base class constructor does the registering, under the id passed to it. createAdmin() then
// hands that same id to the form through formId().
class TArchivedFormEDITOR_TERMS : public TRegisteredAdmin
{
public:
    TArchivedFormEDITOR_TERMS()
        : TRegisteredAdmin(EDITOR_TERMS, 4)
    {
    }

    // The first and the last argument are left unnamed because this form has no use for them.
    TAdminForm *createAdmin(qulonglong, TAdminSession *session, QWidget *parent, int) override
    {
        return new TArchivedForm(formId(), session, parent);
    }
};

// The page's counterpart of the form above, recognised by its object name in the same way.
class TArchivedPage : public TAdminPage
{
public:
    TArchivedPage(int pageId, TAdminSession *session, QWidget *parent)
        : TAdminPage(pageId, session, parent)
    {
        setObjectName(QStringLiteral("archived page"));
    }

    void refreshPage() override {}
    bool scrapePage() override { return true; }
};

// Its id must differ from those the test program registers itself; a shared id would replace an
// entry and lower the count.
class TArchivedPageADMIN_GRADING : public TAdminPageFactory
{
public:
    TArchivedPageADMIN_GRADING()
        : TAdminPageFactory(ADMIN_GRADING, QStringLiteral("grading"), "Grading")
    {
    }

    TAdminPage *createPage(TAdminSession *session, QWidget *parent) override
    {
        return new TArchivedPage(pageId(), session, parent);
    }
};

// Constructing these two objects during static initialisation is the whole registration. They have
// internal linkage, so no other object file can name them, and a linker that takes archive members
// only on demand would leave them out.
TArchivedFormEDITOR_TERMS archivedFormRegistration;
TArchivedPageADMIN_GRADING archivedPageRegistration;

} // namespace
