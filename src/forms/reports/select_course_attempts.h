#pragma once

#include <QtWidgets/QGroupBox>

#include <memory>

class QButtonGroup;

namespace Ui {
class TSelectCourseAttempts;
}

// Which course attempt to report: the last, the best, all one by one, all combined or one
// numbered attempt. The button ids are Reports::AttemptType values; the choice is
// reported only through the two signals.
class TSelectCourseAttempts : public QGroupBox
{
    Q_OBJECT
    Q_PROPERTY(bool attemptBestVisible READ attemptBestVisible WRITE setAttemptBestVisible)
    Q_PROPERTY(bool attemptAllVisible READ attemptAllVisible WRITE setAttemptAllVisible)
    Q_PROPERTY(bool attemptCombinedVisible READ attemptCombinedVisible WRITE setAttemptCombinedVisible)
    Q_PROPERTY(bool attemptDetailedVisible READ attemptDetailedVisible WRITE setAttemptDetailedVisible)

public:
    explicit TSelectCourseAttempts(QWidget *parent = nullptr);
    ~TSelectCourseAttempts() override;

    bool attemptAllVisible() const;
    bool attemptBestVisible() const;
    bool attemptCombinedVisible() const;
    bool attemptDetailedVisible() const;
    // Refills the attempt list with count entries (at least one) unless it holds that many
    // already, and chooses attempt select (from 1; below 1 keeps the chosen one). Signals
    // the attempt number only when the chosen attempt had to be lowered to the new count.
    void setAttemptCount(int count, int select);
    void setAttemptAllVisible(bool visible);
    void setAttemptBestVisible(bool visible);
    void setAttemptCombinedVisible(bool visible);
    void setAttemptDetailedVisible(bool visible);

Q_SIGNALS:
    void attemptTypeChanged(int attemptType);
    void attemptNumChanged(int attemptNum);

public Q_SLOTS:
    void on_cbAttemptBestDetailed_clicked();
    void on_comboAttempts_currentIndexChanged(int index);
    void radioClicked(int id);

private:
    void applyEnabling();

    std::unique_ptr<Ui::TSelectCourseAttempts> ui;
    QButtonGroup *buttons = nullptr;
    bool signalsEnabled = false;
};
