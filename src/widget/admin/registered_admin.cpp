#include "widget/admin/registered_admin.h"

#include "widget/admin/admin_manager.h"

TRegisteredAdmin::TRegisteredAdmin(int formId, int registrationValue)
    : mRegistrationValue(registrationValue)
    , mFormId(formId)
{
    TAdminManager::instance()->addRegistration(this);
}

TRegisteredAdmin::~TRegisteredAdmin()
{
    // Static registrations end after the manager is gone; any other must not stay behind
    // in the registry or the menu.
    if (TAdminManager *manager = TAdminManager::existingInstance())
        manager->removeRegistration(this);
}
