#pragma once

#include <QtCore/QString>

#include <vector>

class TRegisteredAdmin;

// One entry of the administration menu of an application, as stored in G_ADMIN_MENU.
// Top-level entries hold their children; children hold none.
struct TAdminMenuItem
{
    int appNum = 0;
    int menuId = 0;
    int parentId = 0;
    // The caption in the current language, and the stored text it is translated from.
    QString caption;
    QString captionSource;
    int adminFormId = 0;
    int formTabIndex = 0;
    // The registration of the form the entry opens; null when no form has that id.
    TRegisteredAdmin *registration = nullptr;
    std::vector<TAdminMenuItem> children;
};
