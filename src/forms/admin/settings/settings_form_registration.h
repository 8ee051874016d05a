#pragma once

#include "widget/admin/registered_admin.h"

#include <QtCore/QtGlobal>

#include <type_traits>

class QWidget;
class TAdminForm;
class TAdminSession;

// A title bar with a close button only, and a size the user does not change.
inline constexpr Qt::WindowFlags settingsFormFlags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint
    | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint;

// The registration of a settings form class by id: a form built from (form id, showPage,
// session, parent) is built so with the registration's id; any other form's own create makes
// it with that id.
template<class Form>
class TSettingsFormRegistration : public TRegisteredAdmin
{
public:
    using TRegisteredAdmin::TRegisteredAdmin;

    TAdminForm *createAdmin(qulonglong showPage, TAdminSession *session, QWidget *parent, int currentNum) override
    {
        if constexpr (std::is_constructible_v<Form, int, qulonglong, TAdminSession *, QWidget *>) {
            Q_UNUSED(currentNum)
            return new Form(formId(), showPage, session, parent);
        } else {
            return Form::create(formId(), showPage, session, parent, currentNum);
        }
    }
};
