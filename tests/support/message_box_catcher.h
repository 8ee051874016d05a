#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <functional>

// Answers every message box that opens while it lives and keeps what each one showed;
// onBox runs while a box is open (in its event loop), before it is answered. The answer is
// the button of the given text when the box has one, else the given standard button (OK
// unless told), else the box's first button; NoButton answers with the first button.
class TMessageBoxCatcher : public QObject
{
public:
    explicit TMessageBoxCatcher(std::function<void()> onBox = {})
        : TMessageBoxCatcher(QMessageBox::Ok, QString(), std::move(onBox))
    {
    }

    explicit TMessageBoxCatcher(QMessageBox::StandardButton answer, const QString &buttonText = QString(),
                                std::function<void()> onBox = {})
        : mAnswer(answer)
        , mButtonText(buttonText)
        , mOnBox(std::move(onBox))
    {
        connect(&mPoll, &QTimer::timeout, this, &TMessageBoxCatcher::poll);
        mPoll.start(0);
    }

    QStringList seen;        // "title: text"
    QStringList texts;       // the text alone
    QStringList informative; // the informative text
    QList<QStringList> buttons; // the texts of each box's buttons

private:
    void poll()
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(window);
            if (!box || !box->isVisible() || box->property("answered").toBool())
                continue;
            box->setProperty("answered", true);
            seen.append(box->windowTitle() + QStringLiteral(": ") + box->text());
            texts.append(box->text());
            informative.append(box->informativeText());
            QStringList names;
            QAbstractButton *chosen = nullptr;
            for (QAbstractButton *button : box->buttons()) {
                names.append(button->text());
                if (!mButtonText.isEmpty() && button->text() == mButtonText)
                    chosen = button;
            }
            buttons.append(names);
            if (mOnBox)
                mOnBox();
            if (!chosen)
                chosen = box->button(mAnswer);
            (chosen ? chosen : box->buttons().constFirst())->click();
        }
    }

    QMessageBox::StandardButton mAnswer;
    QString mButtonText;
    std::function<void()> mOnBox;
    QTimer mPoll;
};

// Runs the application's event loop until something ends it (a fatal box that asks the
// program to end should, at once); the guard (99 after ten seconds) only keeps a broken
// build from hanging.
inline int runMainLoop()
{
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(10000);
    return QCoreApplication::exec();
}
