#pragma once

#include "widget/admin/admin_page.h"

#include <QtCore/QString>

#include <memory>

class QAction;
class QMenu;
class TLessonWidget;

namespace Ui {
class adminWebKitViewerPage;
}

// A page that shows an HTML file, or an address the user types, in the lesson widget,
// exactly as lessons are shown. It starts at the maker's web site and reads or writes no
// data of the school.
class TAdminWebKitViewerPage : public TAdminPage
{
    Q_OBJECT

public:
    TAdminWebKitViewerPage(int pageId, TAdminSession *session, QWidget *parent);
    ~TAdminWebKitViewerPage() override;

    // The address shown last; open, openUrl and refresh show it.
    const QString &currentUrl() const { return mCurrentUrl; }
    TLessonWidget *viewer() const;
    QAction *openAction() const { return mOpenAction; }
    QAction *refreshAction() const { return mRefreshAction; }

    QString helpUrl() const override;
    void refreshPage() override;
    bool scrapePage() override;

Q_SIGNALS:
    // At the start of open, openUrl and refresh.
    void selectWebKitViewerPage();

public Q_SLOTS:
    // Asks for an HTML file and shows it; a cancelled dialog changes nothing.
    void open();
    // Asks for an address, prefilled with the current one, and shows it; a cancelled
    // dialog or an empty address changes nothing.
    void openUrl();
    // Shows the current address again, read anew.
    void refresh();

private:
    void retranslateMenu();
    void showCurrent();

    std::unique_ptr<Ui::adminWebKitViewerPage> ui;
    QMenu *mFileMenu = nullptr;
    QAction *mOpenAction = nullptr;
    QAction *mRefreshAction = nullptr;
    QString mCurrentUrl;
};
