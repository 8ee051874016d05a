/*
 * Checks that a language change sent to the form makes its page refresh exactly once. The page
 * only counts its refreshes, and the count taken before the event keeps any made while the form
 * was built out of the result.
 */
#include "forms/admin/pages/admin_form_generic.h"
#include "widget/admin/admin_page.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtTest/QtTest>

namespace {

// A page that counts how often it is asked to set its texts again.
class TCountingPage : public TAdminPage
{
public:
    TCountingPage() : TAdminPage(1, nullptr, nullptr) {}
    void refreshPage() override { ++refreshes; }
    bool scrapePage() override { return true; }
    int refreshes = 0;
};

} // namespace

class TstAdminFormGeneric : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void languageChangeRefreshesThePageOnce();
};

void TstAdminFormGeneric::languageChangeRefreshesThePageOnce()
{
    auto *page = new TCountingPage;
    TAdminFormGeneric form(page, nullptr, Qt::Window);
    const int before = page->refreshes;
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers the event before it returns, so the count can be read at once.
    QCoreApplication::sendEvent(&form, &change);
    QCOMPARE(page->refreshes - before, 1);
}

QTEST_MAIN(TstAdminFormGeneric)
#include "tst_admin_form_generic.moc"
