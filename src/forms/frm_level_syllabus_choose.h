#pragma once

#include "widget/forms/koldar_show_form.h"

#include <QtCore/QPointer>

#include <memory>

class QListWidgetItem;
class QModelIndex;
class QShowEvent;
class TAppSession;
class TDrill;
class TLevelCustomForm;

namespace Ui {
class frmLevelSyllabusChoose;
}

// The window shown before free practice of a topic when no level was asked for: the levels
// of one syllabus for the topic, from the class's start level on and without test-only
// levels, with the level the student last practised preselected and its description
// beside the list. Start loads the topic levels into the drill, makes the chosen one
// current and finishes with 1; the student may also open the topic's lessons or define a
// custom level instead. The syllabus comes from the creator or else from the drill's class.
class TfrmLevelSyllabusChoose : public TKoldarShowForm
{
    Q_OBJECT

public:
    // The lesson runner is reached through its meta-object: an invokable
    // loadLessons(int topicNum, int userNum, QSqlDatabase) returning bool, its task result
    // and taskFinished, after which the chooser shows again.
    TfrmLevelSyllabusChoose(int syllabusNum, TDrill *drill, QObject *lessonRunner, TAppSession *appSession,
                            QWidget *parent);
    ~TfrmLevelSyllabusChoose() override;

    // Lists the levels of the syllabus for the drill's topic and preselects the student's
    // level; an unknown syllabus leaves the list empty and the syllabus unusable (-1).
    void fillLevels(int syllabusNum);

    TLevelCustomForm *customForm() const { return mCustomForm; }
    TDrill *drill() const { return mDrill; }
    int doubleClickedRow() const { return mDoubleClickedRow; }
    int syllabusNum() const { return mSyllabusNum; }
    QObject *lessonRunner() const { return mLessonRunner; }

public Q_SLOTS:
    void on_btnHelp_clicked();
    void on_btnLessons_clicked();
    void on_btnStart_clicked();
    void on_btnCustomLevel_clicked();
    void on_levelListBox_clicked(const QModelIndex &index);
    void on_levelListBox_currentRowChanged(int row);
    void on_levelListBox_itemDoubleClicked(QListWidgetItem *item);
    void customFormFinished(int result);
    void topicLessonFinished();

protected:
    void showEvent(QShowEvent *event) override;
    // Escape closes the chooser as its close button does (the form base keeps it open).
    void keyPressEvent(QKeyEvent *event) override;
    void retranslateUi() override;

private:
    std::unique_ptr<Ui::frmLevelSyllabusChoose> ui;
    TLevelCustomForm *mCustomForm = nullptr;
    TDrill *mDrill;
    TAppSession *mAppSession;
    int mDoubleClickedRow = -1;
    int mSyllabusNum = -1;
    QPointer<QObject> mLessonRunner;
};
