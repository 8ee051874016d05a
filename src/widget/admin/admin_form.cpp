#include "widget/admin/admin_form.h"

#include "widget/admin/admin_session.h"

#include <QtCore/QEvent>
#include <QtWidgets/QLayout>

TAdminForm::TAdminForm(int formId, TAdminSession *session, QWidget *parent, Qt::WindowFlags flags)
    : TKoldarShowForm(parent, flags)
    , mSession(session)
    , mFormId(formId)
{
}

TAdminForm::~TAdminForm() = default;

void TAdminForm::closeEvent(QCloseEvent *event)
{
    // The session outlives every form; a closed form must not hear it any more, even
    // while it waits for its deferred deletion.
    if (mSession)
        QObject::disconnect(mSession, nullptr, this, nullptr);
    TKoldarShowForm::closeEvent(event);
}

QString TAdminForm::copyright() const
{
    return QString();
}

bool TAdminForm::event(QEvent *event)
{
    // Sizes and the centring on show are taken from the layout, which must be current
    // before the form is placed.
    if (event->type() == QEvent::Show) {
        if (QLayout *formLayout = layout())
            formLayout->activate();
    }
    return TKoldarShowForm::event(event);
}

void TAdminForm::setAppSession(TAdminSession *session)
{
    mSession = session;
}
