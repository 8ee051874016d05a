/*
 * Shows the topic groups and the topics side by side in one window and registers that window under
 * ADMIN_TOPIC. The group page is given the topic page to work with, and closing the window goes
 * through the group page alone.
 */
#include "forms/admin/pages/frm_admin_topic.h"

#include "forms/admin/pages/admin_topic_group_page.h"
#include "forms/admin/pages/admin_topic_page.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/registered_admin.h"

#include "ui_frm_admin_topic.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>

namespace {

// Registered with the access its administration menu entry asks for: a teacher's.
class TfrmAdminTopicADMIN_TOPIC : public TRegisteredAdmin
{
public:
    TfrmAdminTopicADMIN_TOPIC()
        : TRegisteredAdmin(ADMIN_TOPIC, 3)
    {
    }

    // The requested page and number are not used: the form has both pages in view from the start.
    TAdminForm *createAdmin(qulonglong showPage, TAdminSession *session, QWidget *parent, int currentNum) override
    {
        Q_UNUSED(showPage)
        Q_UNUSED(currentNum)
        return new TfrmAdminTopic(formId(), session, parent);
    }
};

// Nothing refers to this object by name; constructing it at program start is what runs the
// registration.
const TfrmAdminTopicADMIN_TOPIC topicFormRegistration;

} // namespace

TfrmAdminTopic::TfrmAdminTopic(int formId, TAdminSession *session, QWidget *parent)
    : TAdminForm(formId, session, parent,
                 Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::frmAdminTopic>())
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral(" "));
    // Both pages are children of the form, so Qt deletes them with it.
    mGroupPage = new TAdminTopicGroupPage(ADMIN_TOPIC_GROUP, session, this);
    mTopicPage = new TAdminTopicPage(ADMIN_TOPIC, session, this);
    auto *hint = new QLabel(tr("Use ^ to indicate where the label can wrap if needed."), this);
    hint->setObjectName(QStringLiteral("labelWrapHint"));
    // The pages drop their own margins so that they line up inside the form's grid; a page without
    // a layout has none to drop.
    for (QWidget *page : {static_cast<QWidget *>(mGroupPage), static_cast<QWidget *>(mTopicPage)}) {
        if (QLayout *pageLayout = page->layout())
            pageLayout->setContentsMargins(0, 0, 0, 0);
    }
    ui->gridLayout->addWidget(mGroupPage, 0, 0);
    ui->gridLayout->addWidget(mTopicPage, 0, 1);
    ui->gridLayout->addWidget(hint, 1, 0, 1, 2);
    // Stretch of 3 to 4: of 700 pixels shared out, the groups get 300 and the topics 400.
    ui->gridLayout->setColumnStretch(0, 3);
    ui->gridLayout->setColumnStretch(1, 4);
    mGroupPage->setTopicPage(mTopicPage);
}

TfrmAdminTopic::~TfrmAdminTopic() = default;

void TfrmAdminTopic::closeEvent(QCloseEvent *event)
{
    qCDebug(lcAdminTopicGroupPage) << "btnOK_clicked";
    // If the group page refuses, the event is ignored and the window stays open with its input.
    if (mGroupPage && !mGroupPage->scrapePage()) {
        event->ignore();
        return;
    }
    TAdminForm::closeEvent(event);
}

void TfrmAdminTopic::retranslateUi()
{
    setWindowTitle(tr("Groups and Topics"));
}
