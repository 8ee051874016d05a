#pragma once

#include "widget/forms/koldar_form.h"

#include <memory>

struct TNamedQuestionUsage;

namespace Ui {
class AdminQuestionUsageForm;
}

// The modal list of where one library question is used: its syllabus levels, test entries
// and course entries, each group with its own table or a line saying it is unused.
class TAdminQuestionUsageForm : public TKoldarForm
{
    Q_OBJECT

public:
    explicit TAdminQuestionUsageForm(QWidget *parent);
    ~TAdminQuestionUsageForm() override;

    void setUsage(const TNamedQuestionUsage &usage);

private Q_SLOTS:
    void on_btnHelp_clicked();

protected:
    void retranslateUi() override;

private:
    std::unique_ptr<Ui::AdminQuestionUsageForm> ui;
};
