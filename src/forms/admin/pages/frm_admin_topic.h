#pragma once

#include "widget/admin/admin_form.h"

#include <memory>

class TAdminTopicGroupPage;
class TAdminTopicPage;

namespace Ui {
class frmAdminTopic;
}

// "Groups and Topics": the topic-group page and the topic page side by side, linked, and a
// close that waits until both have saved what is shown.
class TfrmAdminTopic : public TAdminForm
{
    Q_OBJECT

public:
    TfrmAdminTopic(int formId, TAdminSession *session, QWidget *parent);
    ~TfrmAdminTopic() override;

    TAdminTopicGroupPage *groupPage() const { return mGroupPage; }
    TAdminTopicPage *topicPage() const { return mTopicPage; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private:
    std::unique_ptr<Ui::frmAdminTopic> ui;
    TAdminTopicGroupPage *mGroupPage = nullptr;
    TAdminTopicPage *mTopicPage = nullptr;
};
