#pragma once

#include "widget/forms/window_flags_helper.h"

#include <QtCore/QSharedPointer>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QWizard>

#include <memory>

class QCloseEvent;
class QEvent;
class QKeyEvent;
class QShowEvent;
class TAppSession;
class TSyllabusList;
class TTaskResult;
class TWaveSystem;

namespace Ui {
class frmSetupWizard;
}

// The wizard of a program's first run: the language and the music terminology, the sound
// output device with a speaker test and, on a local database without users, the first
// user, who becomes the System Administrator. The settings pages store every choice in
// the settings at once; Finish writes the user's INI file, the new user and the school's
// settings row, and applies the terminology to the syllabi. A cloud session shows only
// the sound page. It has no Cancel button and cannot be closed: it ends through Finish.
class TSetupWizard : public QWizard
{
    Q_OBJECT

public:
    TSetupWizard(TAppSession *session, QWidget *parent);
    ~TSetupWizard() override;

    void accept() override;
    // The id of the page, -1 when it is no longer in the wizard.
    int pageId(const QWizardPage *page) const;
    void setInstructionTexts();
    // The minimum size that shows every page left in the wizard; the wizard takes it.
    void fitSize();

public Q_SLOTS:
    void currentIdChanged(int id);

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void showSoundDevices();
    // Each reports its failure in a fatal box and rejects the wizard; false then.
    bool saveUser();
    bool saveSettings();
    void fail(const QString &text);
    void fail(const QString &text, const TTaskResult &result);

    TWindowFlagsHelper mWindowFlagsHelper;
    std::unique_ptr<Ui::frmSetupWizard> ui;
    TWaveSystem *mWaveSystem = nullptr;
    QSharedPointer<TSyllabusList> mSyllabi;
    QSqlDatabase mConnection;
};
