/*
 * Makes the driver available to Qt under its registered name, using a static initializer that runs
 * once even with concurrent callers.
 */
#include "database/ibase/ibase_driver_registration.h"

#include "database/ibase/ibase_driver.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlDriverCreator>

void registerFirebirdDriver()
{
    static const bool registered = [] {
        QSqlDatabase::registerSqlDriver(firebirdDriverName(), new QSqlDriverCreator<KdIBase::QIBaseDriver>);
        return true;
    }();
    Q_UNUSED(registered);
}
