#pragma once

#include <QtCore/QtGlobal>

class QWidget;
class TAdminForm;
class TAdminSession;

// The registration of an administration form class under its form id. Each form class
// defines one subclass and one static instance of it, so that the form can be created by
// id without the main window knowing the class; the instance registers itself with the
// administration manager when it is constructed.
class TRegisteredAdmin
{
public:
    // The registration value is kept with the id for the form's own use.
    TRegisteredAdmin(int formId, int registrationValue);
    virtual ~TRegisteredAdmin();
    TRegisteredAdmin(const TRegisteredAdmin &) = delete;
    TRegisteredAdmin &operator=(const TRegisteredAdmin &) = delete;

    // A new form with this registration's form id.
    virtual TAdminForm *createAdmin(qulonglong showPage, TAdminSession *session, QWidget *parent, int currentNum) = 0;
    int formId() const { return mFormId; }
    int registrationValue() const { return mRegistrationValue; }

private:
    int mRegistrationValue;
    int mFormId;
};
