#pragma once

#include "widget/admin/admin_form.h"

#include <QtCore/QDateTime>
#include <QtCore/QPoint>

#include <memory>

class TAppSession;
class TDeferredCall;
class TDrill;
class TLevelEditor;

namespace Ui {
class LevelEditForm;
}

// The administration window in which a teacher edits, or only views, the levels of one
// topic of a syllabus: the topic's level editor, and a combo box to move between the
// topic's levels. Leaving a level (another level, closing) validates and stores it first;
// a level that cannot be stored keeps the window on it. The opener prepares the drill
// (levels loaded, the chosen one current) and keeps it.
class TLevelEditForm : public TAdminForm
{
    Q_OBJECT

public:
    static constexpr int FormId = 82;

    TLevelEditForm(TAppSession *session, TDrill *drill, bool editable, QWidget *parent);
    ~TLevelEditForm() override;

    // Shows the level at index of the drill's levels; nothing for an index out of range.
    void showLevelAt(int index);
    // Whether the window may leave the current level: true once it is stored, and always
    // in view mode, where nothing is stored.
    bool checkAndSave();

    TLevelEditor *editor() const { return mEditor; }
    bool isEditable() const { return mEditable; }

public Q_SLOTS:
    void on_btnHelp_clicked();
    void on_customLevelCombo_currentIndexChanged(int index);
    void moveToNewPos();
    void reselectRow();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private:
    void setCaption();
    void stopPlayback();
    void titleFirstTab();

    std::unique_ptr<Ui::LevelEditForm> ui;
    TDrill *mDrill;
    TLevelEditor *mEditor = nullptr;
    bool mEditable;
    bool mFilling = true;
    // The window keeps its centre while it grows to fit the editor in its first second.
    QDateTime mCreated;
    QPoint mPendingPos;
    TDeferredCall *mReselectCall;
    TDeferredCall *mMoveCall;
};
