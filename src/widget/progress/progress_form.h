#pragma once

#include "widget/forms/koldar_form.h"

#include <QtCore/QPointer>
#include <QtGui/QMovie>

#include <memory>

namespace Ui {
class TProgressForm;
}

// The progress window: a wait animation, a message, an optional progress bar and a
// Cancel button. The program shares one for its long-running tasks (see
// TLongRunningTask); code that manages a wait of its own may create its own.
class TProgressForm : public TKoldarForm
{
    Q_OBJECT

public:
    TProgressForm(QWidget *parent, const QString &message, bool cancelHidden);
    ~TProgressForm() override;

    // The window title for a task's message: its first line (a blank title for none).
    static QString titleFor(const QString &message);

    // Hides the window and cancels a pending delayed show; message boxes call it so
    // that they are not covered.
    void hideForMessage();
    bool isCancelHidden() const { return mCancelHidden; }
    bool isCancelled() const { return mCancelled; }
    QString progressMessage() const;
    // Makes the window ready for another wait: it may be shown, is not cancelled and
    // its Cancel button can be pressed again.
    void resetForWait();
    void setCancelHidden(bool hidden);
    // Whether a pending delayed show may still show the window.
    void setShowFlag(bool show) { mShowFlag = show; }
    bool showFlag() const { return mShowFlag; }

    // The product part of the wait animation's file names ("_zen" or "_yar").
    static void setAnimationName(const QString &name);

Q_SIGNALS:
    void cancelled();

public Q_SLOTS:
    void hideProgressBar();
    void setProgressMessage(const QString &message);
    void setProgressPercent(int percent);
    void setProgressRange(int minValue, int maxValue);
    void setProgressValue(int value);
    void setProgressValueMaximum(int value, int maxValue);

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void retranslateUi() override;

private Q_SLOTS:
    void on_btnCancel_clicked();
    void timer_show();

private:
    friend class TLongRunningTask;

    void giveBackTheKeyboard();
    void loadAnimation();

    QMovie mMovie;
    // The window and field that had the keyboard when the window showed.
    QPointer<QWidget> mKeyboardWindow;
    QPointer<QWidget> mKeyboardWidget;
    bool mShowFlag = true;
    bool mCancelled = false;
    bool mCancelHidden;
    std::unique_ptr<Ui::TProgressForm> ui;
};
