#pragma once

#include "widget/admin/admin_page.h"

#include <QtCore/QList>
#include <QtCore/QLoggingCategory>
#include <QtCore/QString>

#include <memory>

class TAppSession;
class TTopic;
class TTopicGroup;
class TTopicList;

Q_DECLARE_LOGGING_CATEGORY(lcAdminTopicPage)

namespace Ui {
class adminTopicPage;
}

// The topics of one group in display order with the shown topic's details: the school
// creates, renames, moves and deletes its own topics, and sets the default marks and the
// MIDI mixer of any topic. It lists topics once a group is named by groupSelected.
class TAdminTopicPage : public TAdminPage
{
    Q_OBJECT

public:
    TAdminTopicPage(int pageId, TAdminSession *session, QWidget *parent);
    ~TAdminTopicPage() override;

    QString helpUrl() const override;
    void refreshPage() override;
    bool scrapePage() override;

    // The shown group, found by application and group number; null for group 0.
    TTopicGroup *currentGroup() const;
    TTopic *findTopic(int topicNum) const;
    bool saveChanges();
    int groupNumber() const { return mGroupNum; }
    int shownNumber() const { return mShownNum; }

public Q_SLOTS:
    void groupRenamed(int app_num, int group_num, const QString &name);
    void groupSelected(int appNum, int groupNum);
    void refreshList();
    void reselectShown();

private Q_SLOTS:
    void on_btnNew_clicked();
    void on_btnDelete_clicked();
    void on_btnDown_clicked();
    void on_btnHelp_clicked();
    void on_btnUp_clicked();
    void on_comboGroup_currentIndexChanged(int index);
    void on_edtName_textEdited(const QString &text);
    void on_list_itemSelectionChanged();

private:
    TAppSession *session() const;
    void moveTopic(int direction);
    bool reloadList();
    bool scrapeDetails();
    void showDetails();

    int mAppNum = 0;
    TTopicList *mTopics = nullptr;
    int mGroupNum = 0;
    QList<int> mSelectedNums;
    int mShownNum = 0;
    bool mShowing = true;
    std::unique_ptr<Ui::adminTopicPage> ui;
};
