#include "application/runners/single_drill_params.h"

TSingleDrillParams::TSingleDrillParams(int questionNum, bool noCourseEntry, TAdminSession *session, QWidget *parent)
    : TAdminForm(FormId, session, parent, Qt::Widget)
    , mQuestionNum(questionNum)
    , mNoCourseEntry(noCourseEntry)
{
}

TSingleDrillParams::~TSingleDrillParams() = default;

void TSingleDrillParams::retranslateUi()
{
}
