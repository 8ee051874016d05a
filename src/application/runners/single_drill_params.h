#pragma once

#include "widget/admin/admin_form.h"

// The parameters of one drill run on its own, for a question of the library or an entry
// being previewed; the single-drill runner takes it over.
class TSingleDrillParams : public TAdminForm
{
    Q_OBJECT

public:
    static constexpr int FormId = 48;

    TSingleDrillParams(int questionNum, bool noCourseEntry, TAdminSession *session = nullptr,
                       QWidget *parent = nullptr);
    ~TSingleDrillParams() override;

    bool noCourseEntry() const { return mNoCourseEntry; }
    int questionNum() const { return mQuestionNum; }

protected:
    void retranslateUi() override;

private:
    int mQuestionNum;
    bool mNoCourseEntry;
};
