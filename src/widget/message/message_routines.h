#pragma once

#include "core/task_result.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtWidgets/QMessageBox>

class QAbstractButton;
class QWidget;

// The one way forms, pages and the main window talk to the user in message boxes.
// Every routine picks the nearest visible widget of its owner as parent, titles the
// box after the owner's window (else the program name), logs what it shows, moves the
// shared progress window out of the way and shows the arrow cursor while the box is
// open. Error boxes turn a task result into text and detail, add the instructor-contact
// sentence, offer to copy everything, and after a fatal error end the program.
class IMessageRoutines
{
public:
    explicit IMessageRoutines(QWidget *owner);

    void error(const QString &text, bool fatal = false) const;
    void errorResult(const QString &text, const TTaskResult &result, bool fatal = false) const;
    void errorResultTitled(const QString &title, const QString &text, const TTaskResult &result,
                           bool fatal = false) const;
    void errorTitled(const QString &title, const QString &text, bool fatal = false) const;
    bool askYesNo(const QString &text, QMessageBox::StandardButton defaultButton = QMessageBox::No) const;
    bool askYesNoTitled(const QString &title, const QString &text,
                        QMessageBox::StandardButton defaultButton = QMessageBox::No) const;
    void information(const QString &text) const;
    void informationTitled(const QString &title, const QString &text) const;
    QString messageTitle() const;
    // The widget the boxes are parented to and titled after; a host that shows this one
    // inside a dialog of its own takes the boxes over.
    void setMessageOwner(QWidget *owner) { mOwner = owner; }
    void warning(const QString &text) const;
    void warningTitled(const QString &title, const QString &text) const;

    // The same boxes for a given parent, which is used as it is.
    static bool askYesNoBox(QWidget *parent, const QString &title, const QString &text,
                            QMessageBox::StandardButton defaultButton = QMessageBox::No);
    static void errorBox(QWidget *parent, const QString &title, const QString &text, bool fatal = false);
    static void informationBox(QWidget *parent, const QString &title, const QString &text);
    // A configurable question; true when Yes was clicked. The clicked standard button
    // is stored through clickedButton when it is given.
    static bool questionBox(QWidget *parent, const QString &title, const QString &text, const TTaskResult &result,
                            const QString &yesText, const QString &noText,
                            QMessageBox::StandardButton defaultButton, const QString &iconImageName,
                            const QString &cancelText, int *clickedButton);
    // The error box behind every error routine. The box takes over the extra buttons.
    static void showErrorBox(QWidget *parent, const QString &title, const QString &text, const TTaskResult &result,
                             bool fatal, const QList<QAbstractButton *> &extraButtons = {});
    static void warningBox(QWidget *parent, const QString &title, const QString &text);

    // Program-wide choices, set by the main window from the product identity.
    static bool detailsAsInformativeText();
    static void setDetailsAsInformativeText(bool informative);
    static void setSupportText(const QString &text);
    static QString supportText();

protected:
    ~IMessageRoutines() = default;

    QWidget *messageParent() const;
    QWidget *owner() const { return mOwner; }

private:
    QWidget *mOwner;
};

Q_DECLARE_INTERFACE(IMessageRoutines, "IMessageRoutines")
