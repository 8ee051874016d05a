#pragma once

#include "widget/admin/admin_page.h"

#include <QtCore/QList>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>

class TAdminTopicPage;
class TAppSession;
class TTopicGroup;
class TTopicGroupList;

Q_DECLARE_LOGGING_CATEGORY(lcAdminTopicGroupPage)

namespace Ui {
class adminTopicGroupPage;
}

// The topic groups of the application in display order: the school renames its own groups
// and moves any group up or down. Each group shown is handed to the topic page beside it,
// and renames are passed on as they are typed. The list fills once a topic page is set.
class TAdminTopicGroupPage : public TAdminPage
{
    Q_OBJECT

public:
    TAdminTopicGroupPage(int pageId, TAdminSession *session, QWidget *parent);
    ~TAdminTopicGroupPage() override;

    void refreshPage() override;
    // The shown group, and through it the topic page's shown topic, checked and saved.
    bool scrapePage() override;
    // Links the topic page and fills the list.
    void setTopicPage(TAdminTopicPage *topicPage);

    bool saveChanges();
    int shownNumber() const { return mShownNum; }

Q_SIGNALS:
    void groupRenamed(int appNum, int groupNum, const QString &name);
    void groupSelected(int appNum, int groupNum);

public Q_SLOTS:
    void refreshList();
    void reselectShown();

private Q_SLOTS:
    void on_btnDown_clicked();
    void on_btnUp_clicked();
    void on_edtName_textEdited(const QString &text);
    void on_list_itemSelectionChanged();

private:
    TAppSession *session() const;
    TTopicGroupList *groups() const;
    TTopicGroup *findGroup(int groupNum) const;
    void moveGroup(int direction);
    bool reloadList();
    bool scrapeDetails();
    void show();

    int mAppNum = 0;
    QList<int> mSelectedNums;
    int mShownNum = 0;
    bool mShowing = true;
    QPointer<TAdminTopicPage> mTopicPage;
    std::unique_ptr<Ui::adminTopicGroupPage> ui;
};
