/*
 * Keeps one process-wide manager that connects form registrations, help addresses and the
 * administration menu. Registrations arrive through addRegistration() and are held as borrowed
 * pointers; readDB() later looks each one up by form id and stores it in the menu entries. A form
 * must therefore be registered before readDB() runs for its menu entry to be linked, while
 * createAdmin() searches the registrations afresh on each call. When a registration goes away,
 * both the list and the menu drop their pointers to it.
 */
#include "widget/admin/admin_manager.h"

#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/translated/translated_field_context.h"
#include "widget/admin/admin_form.h"
#include "widget/admin/registered_admin.h"

#include <QtCore/QDebug>

#include <algorithm>

namespace {

// Registrations run during static initialisation: the pointer is constant-initialised, so
// it is valid before any of them.
TAdminManager *adminManager = nullptr;

// The translatable column "g_admin_menu.caption".
constexpr int adminMenuCaptionField = 46;

// Copies one G_ADMIN_MENU row. The caption starts as the stored text and is replaced by
// retranslateMenu(); the registration and the children are left for readDB() to fill.
TAdminMenuItem readMenuItem(const TSqlQuery &query)
{
    TAdminMenuItem item;
    item.appNum = query.valueInt(QStringLiteral("APP_NUM"));
    item.menuId = query.valueInt(QStringLiteral("MENU_ID"));
    item.parentId = query.valueInt(QStringLiteral("PARENT_ID"));
    item.captionSource = query.valueString(QStringLiteral("CAPTION"));
    item.caption = item.captionSource;
    item.adminFormId = query.valueInt(QStringLiteral("ADMIN_FORM_ID"));
    item.formTabIndex = query.valueInt(QStringLiteral("FORM_TAB_INDEX"));
    return item;
}

} // namespace

TAdminManager::TAdminManager() = default;

TAdminManager::~TAdminManager() = default;

void TAdminManager::addRegistration(TRegisteredAdmin *registration)
{
    // The first registration of an id wins and a later one is logged and left out of the list. The
    // "this->" is needed because the parameter hides the method of the same name.
    if (this->registration(registration->formId())) {
        qDebug() << "Admin form" << registration->formId() << "already registered.";
        return;
    }
    mRegistrations.append(registration);
}

TAdminForm *TAdminManager::createAdmin(int formId, qulonglong showPage, int currentNum, TAdminSession *session,
                                       QWidget *parent) const
{
    TRegisteredAdmin *found = registration(formId);
    // The registration takes these arguments in another order than this method does: currentNum
    // comes last, after the parent.
    return found ? found->createAdmin(showPage, session, parent, currentNum) : nullptr;
}

void TAdminManager::destroyInstance()
{
    delete adminManager;
    // The pointer must return to null here: registrations destroyed later test it through
    // existingInstance() and then leave the freed manager alone.
    adminManager = nullptr;
}

// Unlike instance(), this never creates the manager, so a registration being destroyed cannot
// bring a new one to life.
TAdminManager *TAdminManager::existingInstance()
{
    return adminManager;
}

QString TAdminManager::helpUrl(int formId, int tabIndex) const
{
    for (const THelpEntry &entry : mHelpList) {
        if (entry.formId == formId) {
            // Only an address with the marker takes the tab index: "page%1" with tab 2 gives
            // "page2", while "page" is returned unchanged for every tab.
            if (entry.helpUrl.contains(QLatin1String("%1")))
                return entry.helpUrl.arg(tabIndex);
            return entry.helpUrl;
        }
    }
    return QString();
}

TAdminManager *TAdminManager::instance()
{
    if (!adminManager)
        adminManager = new TAdminManager;
    return adminManager;
}

bool TAdminManager::readDB(TTaskResult &result, const QSqlDatabase &database, int appNum)
{
    TSqlQuery query(database);

    // Help addresses do not depend on the application: the first list read is kept.
    if (mHelpList.isEmpty()) {
        if (!query.exec(result, QStringLiteral("SELECT * FROM g_admin g ORDER by g.admin_form_id")))
            return false;
        while (query.next())
            mHelpList.append({query.valueInt(QStringLiteral("ADMIN_FORM_ID")),
                              query.valueString(QStringLiteral("HELP_URL"))});
    }

    // The old menu goes before the query is prepared, so a failure from here on returns false with
    // an empty menu, but with the help addresses already read.
    mMenu.clear();
    if (!query.prepare(result, QStringLiteral("select * from G_ADMIN_MENU where APP_NUM = :APP_NUM "
                                              "order by PARENT_ID, MENU_ID")))
        return false;
    query.bindInt(QStringLiteral(":APP_NUM"), appNum);
    if (!query.exec(result))
        return false;

    // Parents sort first (parent id 0), so every top-level item exists before its children.
    while (query.next()) {
        TAdminMenuItem item = readMenuItem(query);
        // Null when no form has registered the id; the entry is kept in the menu all the same.
        item.registration = registration(item.adminFormId);
        if (item.parentId == 0) {
            mMenu.push_back(std::move(item));
            continue;
        }
        // Only top-level entries are searched, which limits the menu to two levels. With entry 5
        // under parent 0 and entry 7 under parent 5, 7 becomes a child of 5; an entry 9 under
        // parent 7 finds no parent, is logged and is dropped.
        const auto parent = std::find_if(mMenu.begin(), mMenu.end(), [&item](const TAdminMenuItem &topLevel) {
            return topLevel.menuId == item.parentId;
        });
        if (parent == mMenu.end()) {
            qDebug() << "AdminManager: Unknown parent id" << item.parentId << "for menu id" << item.menuId;
            continue;
        }
        parent->children.push_back(std::move(item));
    }

    retranslateMenu();
    return true;
}

TRegisteredAdmin *TAdminManager::registration(int formId) const
{
    for (TRegisteredAdmin *registration : mRegistrations) {
        if (registration->formId() == formId)
            return registration;
    }
    return nullptr;
}

void TAdminManager::removeRegistration(TRegisteredAdmin *registration)
{
    // A registration that addRegistration() turned away as a duplicate is not in the list, so its
    // destruction ends here and the menu keeps pointing to the one that was accepted.
    if (!mRegistrations.removeOne(registration))
        return;
    // The menu entries hold plain pointers to the registration, so each must be cleared before the
    // object is gone. Two loops reach them all because readDB() builds no deeper level.
    for (TAdminMenuItem &topLevel : mMenu) {
        if (topLevel.registration == registration)
            topLevel.registration = nullptr;
        for (TAdminMenuItem &child : topLevel.children) {
            if (child.registration == registration)
                child.registration = nullptr;
        }
    }
}

void TAdminManager::retranslateMenu()
{
    for (TAdminMenuItem &topLevel : mMenu) {
        // Translation starts from the stored text, not from the caption shown, so the method can
        // run again after each language change without translating a translation.
        topLevel.caption = translateField(adminMenuCaptionField, topLevel.captionSource);
        for (TAdminMenuItem &child : topLevel.children)
            child.caption = translateField(adminMenuCaptionField, child.captionSource);
    }
}
