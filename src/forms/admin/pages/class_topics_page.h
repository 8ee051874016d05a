#pragma once

#include "widget/admin/admin_page.h"

#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtWidgets/QStyledItemDelegate>

#include <memory>

class TAppSession;
class TClass;
class TClassTopicsPage;
class TComboBox;
class TSyllabus;

namespace Ui {
class classTopicsPage;
}

// The Minimum Level column's editor: a list of the levels of the row's topic in the page's
// chosen syllabus, headed by the not-selected entry.
class TClassLevelsDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TClassLevelsDelegate(TClassTopicsPage *page);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    TClassTopicsPage *mPage;
};

// The topics one class practises: for every topic of the program whether it is active, how
// many retries a wrong answer gets, and the level the class starts from in a chosen
// syllabus. Each change is written with the whole class list at once; hosted by the
// generic administration form.
class TClassTopicsPage : public TAdminPage
{
    Q_OBJECT

public:
    TClassTopicsPage(int formId, TAdminSession *session, QWidget *parent, int classNum);
    ~TClassTopicsPage() override;

    // The hosting form for the class classNum, with the page in it.
    static TAdminForm *createForm(int formId, TAdminSession *session, QWidget *mainWindow, int classNum);

    QString helpUrl() const override;
    void refreshPage() override;
    bool scrapePage() override;

    // Used by the level delegate.
    TComboBox *createLevelEditor(QWidget *parent, int row) const;
    void setLevelEditorData(int row, TComboBox *editor) const;
    void storeLevelChoice(int row, TComboBox *editor);

    // Null when the class number names no class.
    QSharedPointer<TClass> shownClass() const { return mClass; }
    QSharedPointer<TSyllabus> chosenSyllabus() const { return mSyllabus; }

private Q_SLOTS:
    void on_btnSelectNoneTopics_clicked();
    void on_btnSelectAllTopics_clicked();
    void on_comboSyllabus_currentIndexChanged(int row);
    void on_retry_wrong_clicked();
    void on_topics_cellChanged(int row, int column);

private:
    TAppSession *session() const;
    void showTopicsPage();
    void enableTopicRow(int row);
    QString levelText(int topicNum) const;
    int classLevelNum(int topicNum) const;
    int rowTopic(int row) const;
    void setAllTopics(bool active);
    void syllabusChanged(int row);
    bool scrapeRetriesTopic();

    std::unique_ptr<Ui::classTopicsPage> ui;
    QSharedPointer<TClass> mClass;
    QSharedPointer<TSyllabus> mSyllabus;
    // The syllabus row whose levels the page shows; the combo goes back to it when a store
    // before a syllabus change fails.
    int mSyllabusRow = -1;
    bool mShowing = true;
    bool mEnablingRow = false;
    QString mNotSelected;
};
