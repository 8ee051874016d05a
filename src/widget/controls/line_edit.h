#pragma once

#include <QtWidgets/QLineEdit>

class QTimer;

// The general single-line text field, with four behaviours that forms switch on as
// needed: a delayed edited signal once the user pauses typing, forced upper case,
// select-all on focus, and resizing the field to its text.
class TLineEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(bool forceUppercase READ forceUppercase WRITE setForceUppercase)
    Q_PROPERTY(bool delayedEditedSignal READ delayedEditedSignal WRITE setDelayedEditedSignal)
    Q_PROPERTY(bool selectAllOnFocus READ selectAllOnFocus WRITE setSelectAllOnFocus)

public:
    explicit TLineEdit(QWidget *parent = nullptr);

    void applyUppercase();
    bool delayedEditedSignal() const { return mDelayedEditedSignal; }
    int delayInterval() const { return mDelayInterval; }
    bool forceUppercase() const { return mForceUppercase; }
    void resizeToContents();
    bool selectAllOnFocus() const { return mSelectAllOnFocus; }
    void setDelayedEditedSignal(bool on);
    void setDelayInterval(int msecs);
    void setForceUppercase(bool on);
    void setResizeToContents(bool on);
    void setSelectAllOnFocus(bool on);

signals:
    // Once, one delay interval after the last of a run of user edits.
    void textEditedDelayed();

public slots:
    void textEditedSlot();
    void timerSlot();

protected:
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    bool mForceUppercase = false;
    bool mSelectAllOnFocus = false;
    bool mResizeToContents = false;
    bool mDelayedEditedSignal = false;
    QTimer *mDelayTimer = nullptr;
    int mDelayInterval = 500;
};
