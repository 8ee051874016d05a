#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <functional>

// Answers every message box that opens while it lives with OK and keeps "title: text";
// onBox runs while a box is open (in its event loop), before it is answered.
class TMessageBoxCatcher : public QObject
{
public:
    explicit TMessageBoxCatcher(std::function<void()> onBox = {})
        : mOnBox(std::move(onBox))
    {
        connect(&mPoll, &QTimer::timeout, this, &TMessageBoxCatcher::poll);
        mPoll.start(0);
    }

    QStringList seen;

private:
    void poll()
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(window);
            if (!box || !box->isVisible() || box->property("answered").toBool())
                continue;
            box->setProperty("answered", true);
            seen.append(box->windowTitle() + QStringLiteral(": ") + box->text());
            if (mOnBox)
                mOnBox();
            box->button(QMessageBox::Ok)->click();
        }
    }

    std::function<void()> mOnBox;
    QTimer mPoll;
};
