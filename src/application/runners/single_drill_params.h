#pragma once

#include "content/course/records/course_entry.h"
#include "notation/transpose/transpose_selected_option.h"
#include "widget/admin/admin_form.h"

#include <QtCore/QList>

// A request to preview one library question, or the drill of one course or test entry
// (or one question of it), which the single-drill runner takes over. It travels as an
// administration form with the form signal of the page that asks, and is never shown.
class TSingleDrillParams : public TAdminForm
{
    Q_OBJECT

public:
    static constexpr int FormId = 48;

    // With an entry, the held entry copies it and shares its drill settings; without
    // one, it is a library drill made for the question. A question number above 0 narrows
    // the drill to that one question.
    TSingleDrillParams(int questionNum, const TCourseEntryPtr &entry, TAdminSession *session = nullptr);
    ~TSingleDrillParams() override;

    int questionNum() const { return mQuestionNum; }
    TCourseEntry &entry() { return mEntry; }
    const TCourseEntry &entry() const { return mEntry; }
    // The params were made from an existing entry.
    bool entryGiven() const { return mEntryGiven; }
    // The transposition choices the drill may use.
    const QList<Transpose::SelectedOption> &transpositions() const { return mTranspositions; }
    void setTranspositions(const QList<Transpose::SelectedOption> &list) { mTranspositions = list; }

protected:
    void retranslateUi() override;

private:
    int mQuestionNum;
    TCourseEntry mEntry;
    bool mEntryGiven = false;
    QList<Transpose::SelectedOption> mTranspositions;
};
