#pragma once

#include "content/topics/class_list.h"
#include "content/users/user.h"
#include "content/users/user_access.h"
#include "sound/midi/midi_play_list.h"

#include <QtCore/QFlags>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QFrame>

#include <memory>

class QShowEvent;
class QLineEdit;

namespace Ui {
class formEditUser;
}

// The embedded form that shows and edits one user: login and names, e-mail, external id,
// passwords, access level, classes with the default class, programs, options, voice type
// and singing range. Its hosts (the set-up wizard, the enrolment and password dialogs of
// the sign-in, the own-details dialog and the users page) choose what it shows through the
// form type, give it a connection, show a user, ask for the first problem, copy the
// controls into the record and save it. The form reads only the class list and whether a
// login name is taken; it writes nothing.
class TEditUser : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(TEditUserForm formType READ formType WRITE setFormType)

public:
    enum TEditUserForm {
        eufUnspecified = 0,
        eufNewUser = 1,
        eufChangeOwnDetails = 2,
        eufMustChangePassword = 3,
        eufAdminEdit = 4,
        eufSetupWizard = 5,
        eufChangeOwnPassword = 6,
        eufAdminChangePassword = 7
    };
    Q_ENUM(TEditUserForm)

    enum EditUserFlag { None = 0, SetFocusToProblem = 1, PreventEmptyNames = 2 };
    Q_DECLARE_FLAGS(EditUserFlags, EditUserFlag)
    Q_FLAG(EditUserFlags)

    explicit TEditUser(QWidget *parent = nullptr);
    ~TEditUser() override;

    void setDatabase(const QSqlDatabase &connection);
    TEditUserForm formType() const { return mFormType; }
    void setFormType(TEditUserForm type);

    // With merge the user's classes join those already shown (several selected users).
    void showUser(const TUserPtr &user, bool merge);
    // Each field is written only when it differs.
    void scrapeUser(TUserPtr &user);
    // The users page's locks once it has shown its selection.
    void applyFieldLocks(bool multi, bool mustChangeDiffers, bool instrumentDiffers, bool useInstrumentDiffers);
    // After a language change; the host shows the user again.
    void refreshChoices();
    void renameClass(int classNum, const QString &name);
    void resetMustChangePassword();
    QString currentPasswordText() const;
    void disableChangePassword();
    void setForceUppercasePasswords(bool on);
    void removeMargins();
    void focusUserName();

    // The first problem that stops a save, empty when the form may be saved. access: the
    // level of the user being saved.
    QString validateUser(EditUserFlags flags, int access);
    // The levels the editor may give the shown user; the users page calls it before each
    // showUser.
    void updateAccessChoices(int editorAccess, int shownAccess, bool onlySystemAdministrator);
    // Whether the scraped user stays within what this form offered the editor, checked
    // before every write: stored is the user as read, changed the user to write (scraped).
    // Empty when it may be written, else why not.
    QString checkWriteRights(const TUser &stored, const TUser &changed, int editorAccess, int editorUserNum,
                             bool onlySystemAdministrator) const;

    // The access levels offered, in combo order.
    const TUserAccessList &offeredAccessLevels() const { return accessLevels; }
    bool isAccessLocked() const { return accessLocked; }
    bool isFrozen() const { return frozen; }
    // The user's classes that the own-details form keeps without listing them.
    const QSet<int> &hiddenClassesKept() const { return keptHiddenClasses; }

Q_SIGNALS:
    void mustChangePasswordStateChanged(int value);
    void nameTextEdited(const QString &text);
    void useInstrumentForDrillsStateChanged(int value);
    void userAccessChanged();
    void userClassChanged(const QSet<int> &classes, int classNum);
    void userInstrumentChanged(int num);
    void changePasswordClicked();

public Q_SLOTS:
    void class_name_edited(int classNum, const QString &name);
    void refresh_class_combos(const TClassList &list);

protected:
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void name_textEdited();
    void on_classes_detailsChanged();
    void on_comboAccess_currentIndexChanged(int index);
    void on_comboInstrument_currentIndexChanged(int index);
    void on_comboVoice_currentIndexChanged(int index);
    void on_mustChangePassword_stateChanged(int value);
    void on_useInstrumentForDrills_stateChanged(int value);
    void on_rbVoiceRangeDefault_clicked();
    void on_rbVoiceRangeCustom_clicked();
    void voice_changed();

private:
    QString checkPasswords(bool own, int access, QLineEdit *newField, QLineEdit *repeatField);
    int currentVoiceType() const;
    void setDefaultVoiceRange(int voiceType);
    void showVoiceRange();
    void readVoiceRange();
    void fillAccessCombo();
    void fillClassRows(const TIntTextList &names);
    void fitClassesHeight();
    void setVoiceButtons(int voiceType);
    bool isCloudSession() const;
    bool isLtiSession() const;

    std::unique_ptr<Ui::formEditUser> ui;
    bool shownOnce = false;
    TMidiPlayList lowNotes;
    TMidiPlayList highNotes;
    bool accessLocked = true;
    TEditUserForm mFormType = eufUnspecified;
    bool frozen = false;
    bool ownWording = true;
    QString originalLoginName;
    int userNum = 0;
    bool showingData = true;
    TUser nameUser;
    TClassList classList;
    QSqlDatabase database;
    TUserAccessList accessLevels;
    QSet<int> keptHiddenClasses;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TEditUser::EditUserFlags)
