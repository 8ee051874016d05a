#include "forms/main/main_page_settings_menu.h"

#include "application/session/app_session.h"
#include "application/settings/program_build_settings.h"
#include "application/settings/program_settings.h"
#include "core/program_version.h"
#include "forms/main/frm_about.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_manager.h"
#include "widget/admin/admin_menu_item.h"
#include "widget/admin/registered_admin.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QUrlQuery>
#include <QtGui/QDesktopServices>

Q_LOGGING_CATEGORY(lcCheckUpdate, "kd.check_update")

namespace {

// Requests the main window answers with its own screens.
constexpr int UsersFormId = 10;
constexpr int ScoringFormId = 14;
constexpr int OwnDetailsRequestId = 70;
constexpr int MicrophoneRequestId = 75;
constexpr int ContentUpdateRequestId = 78;

} // namespace

TMainPageSettingsMenu::TMainPageSettingsMenu(TAppSession *session, QWidget *parent)
    : QMenu(parent)
    , mSession(session)
{
    mNetwork = addEntry(QT_TR_NOOP("Network"));
    mSecurity = addEntry(QT_TR_NOOP("Security"));
    mUsers = addEntry(QT_TR_NOOP("Users and Passwords"));
    mScoring = addEntry(QT_TR_NOOP("Scoring"));
    mSound = addEntry(QT_TR_NOOP("Sound"));
    mMicrophone = addEntry(QT_TR_NOOP("Microphone"));
    mLanguage = addEntry(QT_TR_NOOP("Language"));
    addSeparator();
    mCheckUpdate = addEntry(QT_TR_NOOP("Check for update"));
    mChangeDetails = addEntry(QT_TR_NOOP("Change your details"));
    addSeparator();
    mAbout = addEntry(QT_TR_NOOP("About"));
    retranslate();
}

QAction *TMainPageSettingsMenu::addEntry(const char *text)
{
    QAction *action = addAction(QString::fromUtf8(text));
    mSourceTexts.insert(action, QString::fromUtf8(text));
    return action;
}

QUrl TMainPageSettingsMenu::updatePageUrl()
{
    QUrl url = QUrl(TProgramBuildSettings::current().cloudSupportBase())
                   .resolved(QUrl(QStringLiteral("cloudsupport/download/")));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("schoolcode"), TProgramSettings::instance()->mCloudSchool);
    query.addQueryItem(QStringLiteral("haveVersion"), TProgramVersion::instance()->versionText());
    url.setQuery(query);
    return url;
}

QAction *TMainPageSettingsMenu::addAdminEntry(QMenu *menu, QAction *before, const TAdminMenuItem &item)
{
    const TUserAccessLevel required = item.registration
        ? static_cast<TUserAccessLevel>(item.registration->registrationValue())
        : TUserAccessLevel::SysAdmin;
    if (!item.registration || (mSession && !mSession->userHasAccess(required)))
        return nullptr;
    auto *action = new QAction(item.caption, menu);
    menu->insertAction(before, action);
    mAdminRequests.insert(action, TAdminRequest{item.adminFormId, item.formTabIndex});
    return action;
}

QAction *TMainPageSettingsMenu::adminAction(int formId) const
{
    for (auto entry = mAdminRequests.cbegin(); entry != mAdminRequests.cend(); ++entry) {
        if (entry->formId == formId)
            return entry.key();
    }
    return nullptr;
}

void TMainPageSettingsMenu::rebuildAdminEntries()
{
    mAdminRequests.clear();
    qDeleteAll(mAdminActions);
    mAdminActions.clear();
    // A submenu takes its entry in this menu with it.
    qDeleteAll(mAdminMenus);
    mAdminMenus.clear();
    // Language's successor: the entries go between it and the next entry.
    const QList<QAction *> entries = actions();
    const qsizetype languageAt = entries.indexOf(mLanguage);
    QAction *before = languageAt + 1 < entries.size() ? entries.at(languageAt + 1) : nullptr;
    for (const TAdminMenuItem &item : TAdminManager::instance()->menu()) {
        if (item.children.empty()) {
            if (QAction *action = addAdminEntry(this, before, item))
                mAdminActions.append(action);
            continue;
        }
        auto *submenu = new QMenu(item.caption, this);
        for (const TAdminMenuItem &child : item.children)
            addAdminEntry(submenu, nullptr, child);
        if (submenu->isEmpty()) {
            delete submenu;
            continue;
        }
        insertMenu(before, submenu);
        mAdminMenus.append(submenu);
    }
}

void TMainPageSettingsMenu::handleAction(QAction *action)
{
    if (const auto request = mAdminRequests.constFind(action); request != mAdminRequests.constEnd()) {
        Q_EMIT showAdmin(request->formId, qulonglong(request->tabIndex), 0);
        return;
    }
    if (!action || !mSourceTexts.contains(action))
        return;
    if (action == mNetwork)
        Q_EMIT showAdmin(ADMIN_NETWORK, 0, 0);
    else if (action == mSecurity)
        Q_EMIT showAdmin(ADMIN_SECURITY, 0, 0);
    else if (action == mUsers)
        Q_EMIT showAdmin(UsersFormId, 1, 0);
    else if (action == mScoring)
        Q_EMIT showAdmin(ScoringFormId, 1, 0);
    else if (action == mSound)
        Q_EMIT showAdmin(ADMIN_SOUND_PIC, 0, 0);
    else if (action == mMicrophone)
        Q_EMIT showAdmin(MicrophoneRequestId, 0, 0);
    else if (action == mLanguage)
        Q_EMIT showAdmin(ADMIN_LANG_TERM, 0, 0);
    else if (action == mChangeDetails)
        Q_EMIT showAdmin(OwnDetailsRequestId, 0, 0);
    else if (action == mCheckUpdate) {
        const QUrl url = updatePageUrl();
        qCDebug(lcCheckUpdate) << "opening the update page" << url.toString(QUrl::RemoveQuery);
        QDesktopServices::openUrl(url);
    } else if (action == mAbout)
        showAbout();
}

void TMainPageSettingsMenu::showAbout()
{
    QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    auto *about = new TfrmAbout(mSession, owner);
    about->exec();
    about->deleteLater();
}

void TMainPageSettingsMenu::updateVisibility()
{
    const TProgramSettings *settings = TProgramSettings::instance();
    const bool admin = !mSession || mSession->userHasAccess(TUserAccessLevel::Admin);
    const bool cloud = settings->isCloud();
    mNetwork->setVisible(false);
    mSecurity->setVisible(false);
    mUsers->setVisible(admin);
    mScoring->setVisible(admin);
    mSound->setVisible(admin || cloud);
    mMicrophone->setVisible(settings->appUsesWaveIn());
    mLanguage->setVisible(admin);
    mCheckUpdate->setVisible(admin || cloud);
    mChangeDetails->setVisible(true);
    mAbout->setVisible(true);
    rebuildAdminEntries();
}

void TMainPageSettingsMenu::retranslate()
{
    for (QAction *action : actions()) {
        const auto source = mSourceTexts.constFind(action);
        if (source == mSourceTexts.constEnd() || action->text().isEmpty())
            continue;
        action->setText(QCoreApplication::translate("TMainPageSettingsMenu", source->toUtf8().constData()));
    }
    // The administration captions come translated from the menu the manager holds.
    if (!mAdminActions.isEmpty() || !mAdminMenus.isEmpty())
        rebuildAdminEntries();
}

void TMainPageSettingsMenu::updateContent()
{
    Q_EMIT showAdmin(ContentUpdateRequestId, 0, 0);
}
