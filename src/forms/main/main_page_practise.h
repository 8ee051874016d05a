#pragma once

#include "core/int_text_list.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_page.h"

#include <QtCore/QList>
#include <QtCore/QLoggingCategory>

class QAction;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QShowEvent;
class TAppSession;
class TTopicGroupLabels;

Q_DECLARE_LOGGING_CATEGORY(lcMainPagePractise)

// The page a student practises from: a button with the current syllabus (a menu of the
// others when there is a choice) above every topic group of the topic manager as a box
// of topic labels in four columns. Only the topics the syllabus has levels for and the
// current class has not switched off are shown; a click asks for practice of the topic
// in the syllabus (form id 77). When no topic label shows, one line says so.
class TMainPagePractise : public TAdminPage
{
    Q_OBJECT

public:
    // Practice of a topic: the syllabus travels as showPage, the topic as currentNum.
    static constexpr int PractiseRequestId = cmdStartPractice;

    TMainPagePractise(TAppSession *session, QWidget *parent);
    ~TMainPagePractise() override;

    int currentSyllabusNum() const { return mCurrentSyllabus; }
    const QList<TTopicGroupLabels *> &groupFrames() const { return mGroupFrames; }
    QPushButton *syllabusButton() const { return mSyllabusButton; }
    QFrame *syllabusFrame() const { return mSyllabusFrame; }
    QList<QFrame *> columns() const { return mColumns; }
    // The line that says the syllabus has no topic this program can practise, shown instead
    // of an empty area.
    QLabel *noTopicsLabel() const { return mNoTopicsLabel; }

    // The syllabi the user may choose from, in name order.
    TIntTextList allowedSyllabi() const;
    QString helpUrl() const override;
    void refreshPage() override;
    bool scrapePage() override;
    void refreshSyllabi(bool takeSessionSyllabus);
    void refreshTopics();
    void showSyllabusTopics(int syllabusNum);
    void repolish();

public Q_SLOTS:
    void syllabusAction_triggered(QAction *action);
    void topicLabelClicked(int topicNum);
    void selectSyllabus(int syllabusNum);

protected:
    void showEvent(QShowEvent *event) override;

private:
    TAppSession *session() const { return mAppSession; }
    void noTopicsLineUpdate();

    TAppSession *mAppSession;
    QList<TTopicGroupLabels *> mGroupFrames;
    QPushButton *mSyllabusButton = nullptr;
    QFrame *mSyllabusFrame = nullptr;
    int mCurrentSyllabus = 47;
    QScrollArea *mScrollArea = nullptr;
    QLabel *mNoTopicsLabel = nullptr;
    QList<QFrame *> mColumns;
};
