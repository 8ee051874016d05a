#pragma once

#include "widget/forms/koldar_form.h"

#include <QtCore/QSharedPointer>

#include <memory>

class QCheckBox;
class QCloseEvent;
class TCourseEntry;

namespace Ui {
class CourseEntryPlayOptions;
}

// What a student may do while the questions of one drill entry play and while an answer is
// recorded: the starting pitch, count-in and metronome that may be switched off, the number
// of recording attempts and the previews and reviews around a recording. The dialog has no
// OK or Cancel: every close copies what it shows into the entry's drill settings in memory
// and marks them modified where they differ; the entries page writes them. Controls of an
// entry that may not be changed are disabled, so that it keeps its values; bits of the
// options that the dialog does not show keep their stored values.
class TCourseEntryPlayOptions : public TKoldarForm
{
    Q_OBJECT

public:
    // The entry must be a drill entry with its drill settings.
    TCourseEntryPlayOptions(const QSharedPointer<TCourseEntry> &entry, bool readOnly, bool recording,
                            QWidget *parent);
    ~TCourseEntryPlayOptions() override;

protected:
    void retranslateUi() override;
    void closeEvent(QCloseEvent *event) override;

private Q_SLOTS:
    void on_btnHelp_clicked();

private:
    struct OptionBox
    {
        int bit;
        QCheckBox *box;
    };
    QList<OptionBox> optionBoxes() const;
    void showHeading();

    std::unique_ptr<Ui::CourseEntryPlayOptions> ui;
    QSharedPointer<TCourseEntry> mEntry;
    bool mRecording = false;
};
