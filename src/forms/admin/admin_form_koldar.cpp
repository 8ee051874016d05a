#include "forms/admin/admin_form_koldar.h"

#include "widget/forms/form_placement.h"
#include "widget/message/message_routines.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QLayout>
#include <QtWidgets/QVBoxLayout>

namespace {

// The room left around a form with a preferred size inside its parent.
constexpr int HostedFormMargin = 20;

} // namespace

TAdminFormKoldar::TAdminFormKoldar(QWidget *content, QWidget *parent, Qt::WindowFlags flags)
    : TKoldarForm(parent, flags)
    , mContent(content)
{
    setObjectName(QStringLiteral("frmAdminKoldar"));
    resize(369, 46);
    mMainLayout = new QVBoxLayout(this);
    mMainLayout->setObjectName(QStringLiteral("mainLayout"));
    setWindowTitle(QCoreApplication::translate("frmAdminKoldar", "Custom Level"));
    QMetaObject::connectSlotsByName(this);
    // The title bar carries no text of its own; an empty title would show the program's.
    setWindowTitle(QStringLiteral(" "));
    if (!content)
        return;
    mMainLayout->addWidget(content);
    if (QLayout *contentLayout = content->layout())
        contentLayout->setContentsMargins(0, 0, 0, 0);
    // The widget's boxes belong to this dialog, also when the widget was built without a parent.
    if (auto *routines = qobject_cast<IMessageRoutines *>(content))
        routines->setMessageOwner(this);
    content->show();
}

TAdminFormKoldar::~TAdminFormKoldar() = default;

void TAdminFormKoldar::closeEvent(QCloseEvent *event)
{
    if (mContent)
        QCoreApplication::sendEvent(mContent, event);
    if (!event->isAccepted())
        return;
    TKoldarForm::closeEvent(event);
}

void TAdminFormKoldar::showEvent(QShowEvent *event)
{
    if (storedSizeHint().isValid())
        fitToMainWindow(this, parentWidget(), storedSizeHint(), HostedFormMargin);
    TKoldarForm::showEvent(event);
}

void TAdminFormKoldar::retranslateUi()
{
}
