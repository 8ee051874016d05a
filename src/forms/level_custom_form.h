#pragma once

#include "widget/forms/koldar_show_form.h"

#include <QtCore/QDateTime>
#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>

#include <memory>

class QEvent;
class TDrill;
class TLevelEditor;
class TTopicManager;

namespace Ui {
class LevelCustomForm;
}

// The page on which a student sets up a practice level of their own: the topic's level
// editor on the topic's custom level, with the topic's lessons and help beside it. Start
// writes the editor into the level, checks it, tries making questions with it and accepts;
// closing the window gives 0. The custom level belongs to the topic, so it keeps the
// settings last used for the rest of the run.
//
// The lesson runner is reached through its meta-object: it offers an invokable
// loadLessons(int topicNum, int userNum, QSqlDatabase) returning bool, a task result and
// taskFinished.
class TLevelCustomForm : public TKoldarShowForm
{
    Q_OBJECT

public:
    TLevelCustomForm(QObject *drill, QObject *lessonRunner, const QSharedPointer<TTopicManager> &topicManager,
                     QWidget *parent);
    ~TLevelCustomForm() override;

    TLevelEditor *editor() const { return levelEditor; }

public Q_SLOTS:
    void on_btnLessons_clicked();
    void on_btnHelp_clicked();
    void on_btnStart_clicked();
    void topicLessonFinished();
    void moveToNewPos();

protected:
    bool event(QEvent *event) override;
    void retranslateUi() override;

private:
    void setHeading();
    void stopPlayback();

    TLevelEditor *levelEditor = nullptr;
    int topicNum = 0;
    std::unique_ptr<Ui::LevelCustomForm> ui;
    QPointer<TDrill> drill;
    QPointer<QObject> lessonRunner;
    // The time of construction, from the program clock.
    QDateTime sinceCreated;
    QPoint newPos{0, 0};
};
