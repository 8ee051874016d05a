#pragma once

#include "widget/forms/window_flags_helper.h"
#include "widget/message/message_routines.h"

#include <QtCore/QPoint>
#include <QtCore/QSize>
#include <QtWidgets/QFrame>

#include <optional>

class QResizeEvent;

// Base of the screens that are shown either as windows or inside the main window
// (drill forms, administration forms, the lesson viewer). It behaves like a dialog:
// a result code, accept, reject and done, and the finished signal when it closes.
// Like the dialog base it has the message-box routines, a stored preferred size, skin
// images on polish, an Escape key that never closes it and retranslation; a window is
// centred on its parent's window each time it is shown.
class TKoldarShowForm : public QFrame, public IMessageRoutines
{
    Q_OBJECT
    Q_INTERFACES(IMessageRoutines)

public:
    TKoldarShowForm(QWidget *parent, Qt::WindowFlags flags);
    ~TKoldarShowForm() override;

    void clearSizeHint();
    int result() const { return mResult; }
    void setSizeHint(int width, int height);
    void setSizeHint(const QSize &size);
    int showCount() const { return mShowCount; }
    QSize sizeHint() const override;
    QSize storedSizeHint() const { return mStoredSize; }
    // The position at which the window keeps its centre through resize, kept on the screen;
    // none for a form inside another widget, a resize from no size, or one before the window's
    // first show, whose centring on its parent already sees the new size (the position is then
    // still the unplaced one).
    std::optional<QPoint> centreKeepingPosition(const QResizeEvent *resize) const;

Q_SIGNALS:
    void accepted();
    void finished(int result);
    void rejected();

public Q_SLOTS:
    void accept();
    // Every way of finishing goes through here: stores the result, hides the form and
    // closes it, which emits finished.
    virtual void done(int result);
    void reject();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Re-applies the form's translatable texts.
    virtual void retranslateUi() = 0;

private:
    TWindowFlagsHelper mWindowFlagsHelper;
    QSize mStoredSize;
    int mResult = 0;
    int mShowCount = 0;
};
