#pragma once

#include "content/library/content_question_list.h"
#include "forms/admin/pages/select_content_questions_search.h"
#include "widget/admin/admin_form.h"

#include <QtCore/QCollator>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <memory>
#include <set>

class QShowEvent;
class TAppSession;
class TButtonGroup;
class TContentQuestionsWidget;

namespace Ui {
class select_content_questions_form;
}

// The administration form in which a teacher picks library questions, in order, for a
// library drill of a course or test or for a level of a syllabus, or views such a choice
// read-only. The questions on offer come from the teacher's favourites, a text search of
// the library or the questions of one syllabus level; the chosen ones are listed on the
// right, where they can be removed and reordered. The opener keeps the form, fills it with
// showQuestions each time, and reads selectedQuestions when it finishes; the form writes
// nothing.
class TSelectContentQuestionsForm : public TAdminForm
{
    Q_OBJECT

public:
    // One level that holds library questions, as the syllabus, topic and level choices
    // offer it.
    struct LevelEntry
    {
        int syllabusNum = 0;
        QString syllabusName;
        QString syllabusSortKey;
        int topicNum = 0;
        // Empty when the topic manager does not know the topic.
        QString topicName;
        int levelNum = 0;
        int levelSeqNum = 0;
        QString levelName;
    };
    // By syllabus sort key, syllabus number, topic name and level sequence number, texts
    // compared with the collator given.
    struct LevelOrder
    {
        const QCollator *collator = nullptr;
        bool operator()(const LevelEntry &a, const LevelEntry &b) const;
    };

    TSelectContentQuestionsForm(TAppSession *session, QWidget *parent);
    ~TSelectContentQuestionsForm() override;

    // Shows the form for the numbers: read-only views them, otherwise they can be changed.
    // appNum chooses the library questions shown and searched, questionTypes the types the
    // search admits (empty: all), allowInstructorAssessed whether it admits questions
    // that a teacher assesses.
    void showQuestions(const QList<int> &questionNums, bool readOnly, int appNum, const QSet<int> &questionTypes,
                       bool allowInstructorAssessed);
    // The chosen numbers in their order, also those the library no longer holds.
    QList<int> selectedQuestions() const { return mSelected; }
    bool isReadOnly() const { return mReadOnly; }

protected:
    void retranslateUi() override;
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void on_btnAllExclude_clicked();
    void on_btnInclude_clicked();
    void on_btnExclude_clicked();
    void on_btnUp_clicked();
    void on_btnDown_clicked();
    void on_search_textEditedDelayed();
    void on_matching_itemSelectionChanged();
    void on_selected_itemSelectionChanged();
    void on_btnRunDrillMatching_clicked();
    void on_btnRunDrillSelected_clicked();
    void on_btnHelp_clicked();
    void on_comboSyllabus_currentIndexChangedInt();
    void on_comboTopic_currentIndexChangedInt();
    void on_comboLevel_currentIndexChangedInt();

private:
    // showQuestions again with what it was last given.
    void refreshLists();
    // The questions, filtered by the filter menu, as the matching list.
    void showMatching(const TContentQuestionList &questions);
    // The library's questions of the numbers that are not chosen yet, in the library's order.
    TContentQuestionList unselectedQuestions(const QSet<int> &questionNums) const;
    void loadLevels();
    void updateControls();
    // Swaps the single selected row with its neighbour offset rows away (-1 above, 1 below).
    void moveSelected(int offset);
    // The position in the chosen numbers of each row of the selected list, in row order;
    // empty when the rows do not follow the numbers.
    QList<qsizetype> rowPositions() const;
    void preview(const TContentQuestionsWidget *list);
    QString caption() const;

    std::unique_ptr<Ui::select_content_questions_form> ui;
    TAppSession *mSession;
    TButtonGroup *mSourceGroup = nullptr;
    QList<int> mSelected;
    bool mReadOnly = true;
    int mAppNum = 0;
    QSet<int> mQuestionTypes;
    bool mAllowInstructorAssessed = false;
    QSet<int> mFavourites;
    bool mUpdating = true;
    TSelectContentQuestionsSearch mSearch;
    QCollator mCollator;
    std::set<LevelEntry, LevelOrder> mLevels;
    QHash<int, QString> mSyllabusSortKeys;
    QHash<int, QString> mTopicNames;
};
