#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

// The message boxes the window shows, answered as the test presets: question boxes with
// the preset button, every other box with OK.
class TRecordedBoxes : public QObject
{
public:
    struct Box
    {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString text;
        QString detail;
        QString yesText;
        QString noText;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    };

    explicit TRecordedBoxes(QMessageBox::StandardButton answer = QMessageBox::No)
        : mAnswer(answer)
    {
        connect(&mPoll, &QTimer::timeout, this, &TRecordedBoxes::answerOpenBoxes);
        mPoll.start(0);
    }

    QList<Box> boxes;

private:
    void answerOpenBoxes()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->property("answered").toBool())
            return;
        box->setProperty("answered", true);
        Box seen;
        seen.icon = box->icon();
        seen.text = box->text();
        seen.detail = box->informativeText() + box->detailedText();
        if (QAbstractButton *yes = box->button(QMessageBox::Yes))
            seen.yesText = yes->text();
        if (QAbstractButton *no = box->button(QMessageBox::No))
            seen.noText = no->text();
        if (box->defaultButton())
            seen.defaultButton = box->standardButton(box->defaultButton());
        boxes.append(seen);
        QAbstractButton *button = box->button(mAnswer);
        if (!button)
            button = box->button(QMessageBox::Ok);
        if (button)
            button->click();
        else
            box->reject();
    }

    QMessageBox::StandardButton mAnswer;
    QTimer mPoll;
};
