#pragma once

#include "widget/admin/registered_admin.h"

#include <QtCore/QtGlobal>

class QWidget;
class TAdminForm;
class TAdminSession;

// A title bar with a close button only, and a size the user does not change.
inline constexpr Qt::WindowFlags settingsFormFlags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint
    | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint;

// The registration of a settings form class by id: the form's own create makes it with the
// registration's id.
template<class Form>
class TSettingsFormRegistration : public TRegisteredAdmin
{
public:
    using TRegisteredAdmin::TRegisteredAdmin;

    TAdminForm *createAdmin(qulonglong showPage, TAdminSession *session, QWidget *parent, int currentNum) override
    {
        return Form::create(formId(), showPage, session, parent, currentNum);
    }
};
