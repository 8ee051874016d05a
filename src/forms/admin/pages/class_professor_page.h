#pragma once

#include "widget/admin/admin_page.h"

#include <QtCore/QSharedPointer>

#include <memory>

class TAppSession;
class TClass;

namespace Ui {
class classProfessorPage;
}

// The Professor's level advice of one class: whether it is on, whether students may
// ignore it, and its three numbers (questions attempted, level-up and level-down
// thresholds), once for all topics or per topic. The page edits the session's cached class
// record and writes the class list only when its hosting form closes. A class number that
// names no class gives an empty, disabled page that stores nothing.
class TClassProfessorPage : public TAdminPage
{
    Q_OBJECT

public:
    TClassProfessorPage(int formId, TAdminSession *session, QWidget *parent, int classNum);
    ~TClassProfessorPage() override;

    // The fixed-size dialog form hosting the page of class classNum, for the main
    // window's stack.
    static TAdminForm *createForm(int formId, TAdminSession *session, QWidget *mainWindow, int classNum);

    QString helpUrl() const override;
    void refreshPage() override;
    bool scrapePage() override;

    // The class shown; null when the class number named none.
    QSharedPointer<TClass> shownClass() const { return mClass; }
    int recordNum() const { return mClassNum; }

    void showProfessorPage();
    void showProfessorTopic(int row);
    // Takes the individual values of the shown topic into the cached class record.
    bool scrapeProfessorTopic();
    // Takes the page into the cached class record and writes the class list; false after
    // the error box of a failed or refused write, which keeps the form open.
    bool scrapeProfessorPage();

private Q_SLOTS:
    void on_individualButton_clicked();
    void on_individualDownPercent_valueChanged(int value);
    void on_individualUpPercent_valueChanged(int value);
    void on_professorTopic_currentIndexChanged(int row);
    void on_sameButton_clicked();
    void on_sameDownPercent_valueChanged(int value);
    void on_sameUpPercent_valueChanged(int value);

private:
    TAppSession *session() const;
    void showEmptyPage();
    // Whether the shown values differ from the cached record: the page's, or those of the
    // shown topic.
    bool pageDiffers() const;
    bool topicDiffers() const;
    void applyMode();

    std::unique_ptr<Ui::classProfessorPage> ui;
    int mClassNum;
    QSharedPointer<TClass> mClass;
    int professorTopicRow = -1;
    bool showing = false;
    // Set when a topic's values were left unstored for want of the right to change them.
    bool refusedTopicChange = false;
};
