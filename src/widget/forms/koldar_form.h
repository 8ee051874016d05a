#pragma once

#include "widget/forms/window_flags_helper.h"
#include "widget/message/message_routines.h"

#include <QtCore/QSize>
#include <QtWidgets/QDialog>

// Base of the program's dialogs. Every dialog gets the message-box routines, a stored
// preferred size that its size hint honours, skin images on its image-less buttons
// and adjustSize when it is polished, an Escape key that never closes it, and
// retranslation on a language change.
class TKoldarForm : public QDialog, public IMessageRoutines
{
    Q_OBJECT
    Q_INTERFACES(IMessageRoutines)

public:
    TKoldarForm(QWidget *parent, Qt::WindowFlags flags);
    ~TKoldarForm() override;

    void clearSizeHint();
    void setSizeHint(int width, int height);
    void setSizeHint(const QSize &size);
    QSize sizeHint() const override;
    QSize storedSizeHint() const { return mStoredSize; }

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Re-applies the form's translatable texts.
    virtual void retranslateUi() = 0;

private:
    TWindowFlagsHelper mWindowFlagsHelper;
    QSize mStoredSize;
};
