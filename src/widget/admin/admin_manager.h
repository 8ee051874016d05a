#pragma once

#include "widget/admin/admin_menu_item.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <vector>

class QSqlDatabase;
class QWidget;
class TAdminForm;
class TAdminSession;
class TRegisteredAdmin;
class TTaskResult;

// The registry of administration forms by id, the help address of each administration
// screen and the administration menu of the running application. Form classes register
// before main() runs; the start-up reads the help addresses and the menu from the database.
class TAdminManager
{
public:
    ~TAdminManager();
    TAdminManager(const TAdminManager &) = delete;
    TAdminManager &operator=(const TAdminManager &) = delete;

    // Frees the manager with its help addresses and menu; the next instance() starts empty.
    static void destroyInstance();
    // The manager, created on first use.
    static TAdminManager *instance();

    // The number of registered forms.
    int count() const { return int(mRegistrations.size()); }
    // A new form of the first registration with the id; null when none has it.
    TAdminForm *createAdmin(int formId, qulonglong showPage, int currentNum, TAdminSession *session,
                            QWidget *parent) const;
    // The help address of a form or page id with "%1" replaced by the tab index; empty when
    // the id has none.
    QString helpUrl(int formId, int tabIndex) const;
    const std::vector<TAdminMenuItem> &menu() const { return mMenu; }
    // Reads the help addresses (once) and the menu of the application.
    bool readDB(TTaskResult &result, const QSqlDatabase &database, int appNum);
    // The first registration with the id; null when none has it.
    TRegisteredAdmin *registration(int formId) const;
    void retranslateMenu();

private:
    friend class TRegisteredAdmin;

    struct THelpEntry
    {
        int formId;
        QString helpUrl;
    };

    TAdminManager();

    static TAdminManager *existingInstance();

    void addRegistration(TRegisteredAdmin *registration);
    void removeRegistration(TRegisteredAdmin *registration);

    QList<THelpEntry> mHelpList;
    std::vector<TAdminMenuItem> mMenu;
    QList<TRegisteredAdmin *> mRegistrations;
};
