#pragma once

#include <QtCore/QLoggingCategory>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtWidgets/QMenu>

class QAction;
class TAppSession;
struct TAdminMenuItem;

Q_DECLARE_LOGGING_CATEGORY(lcCheckUpdate)

// The menu of the Settings button of the main toolbar. Most entries ask the main window
// for a settings form (the same request pages make); About shows the about box and Check
// for update opens the maker's download page. Which entries show depends on the user's
// access, the kind of session and the application.
class TMainPageSettingsMenu : public QMenu
{
    Q_OBJECT

public:
    TMainPageSettingsMenu(TAppSession *session, QWidget *parent);

    QAction *networkAction() const { return mNetwork; }
    QAction *securityAction() const { return mSecurity; }
    QAction *usersAction() const { return mUsers; }
    QAction *scoringAction() const { return mScoring; }
    QAction *soundAction() const { return mSound; }
    QAction *microphoneAction() const { return mMicrophone; }
    QAction *languageAction() const { return mLanguage; }
    QAction *checkUpdateAction() const { return mCheckUpdate; }
    QAction *changeDetailsAction() const { return mChangeDetails; }
    QAction *aboutAction() const { return mAbout; }
    // The entry of the administration menu that opens the form; null when none shows it.
    QAction *adminAction(int formId) const;

    // The download page of the school's newer version.
    static QUrl updatePageUrl();

    // Runs an entry of this menu; any other action does nothing.
    void handleAction(QAction *action);
    void updateVisibility();
    void retranslate();

Q_SIGNALS:
    void showAdmin(int adminID, qulonglong tab, int currentNum);

public Q_SLOTS:
    void updateContent();

private:
    // An entry of the administration menu, as the main window's form request it makes.
    struct TAdminRequest
    {
        int formId = 0;
        int tabIndex = 0;
    };

    QAction *addEntry(const char *text);
    // The entries of the administration menu after Language, each shown only while its
    // form is registered and the user has the access the registration asks for.
    void rebuildAdminEntries();
    QAction *addAdminEntry(QMenu *menu, QAction *before, const TAdminMenuItem &item);
    void showAbout();

    TAppSession *mSession;
    QAction *mNetwork = nullptr;
    QAction *mSecurity = nullptr;
    QAction *mLanguage = nullptr;
    QAction *mMicrophone = nullptr;
    QAction *mSound = nullptr;
    QAction *mScoring = nullptr;
    QAction *mUsers = nullptr;
    QAction *mAbout = nullptr;
    QAction *mCheckUpdate = nullptr;
    QAction *mChangeDetails = nullptr;
    QMap<QAction *, QString> mSourceTexts;
    QMap<QAction *, TAdminRequest> mAdminRequests;
    // The administration entries and submenus, taken out again on every rebuild.
    QList<QAction *> mAdminActions;
    QList<QMenu *> mAdminMenus;
};
