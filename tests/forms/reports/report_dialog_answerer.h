#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>

#include <functional>

// Answers the file dialogs that open while it lives: each gets the next file name
// (accepted) or, when none is left, is cancelled; the titles and proposed files are kept.
class TReportDialogAnswerer : public QObject
{
public:
    explicit TReportDialogAnswerer(QStringList fileNames)
        : mFileNames(std::move(fileNames))
    {
        connect(&mPoll, &QTimer::timeout, this, &TReportDialogAnswerer::poll);
        mPoll.start(0);
    }

    QStringList titles;
    QStringList proposed;

private:
    void poll()
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QFileDialog *>(window);
            if (!dialog || !dialog->isVisible() || dialog->property("answeredFile").toBool())
                continue;
            dialog->setProperty("answeredFile", true);
            titles << dialog->windowTitle();
            proposed << dialog->selectedFiles().value(0);
            if (mFileNames.isEmpty()) {
                dialog->reject();
                continue;
            }
            const QString fileName = mFileNames.takeFirst();
            if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                edit->setText(fileName);
            else
                dialog->selectFile(fileName);
            QMetaObject::invokeMethod(dialog, "accept");
            // A name the dialog refuses must not leave the test waiting.
            if (dialog->isVisible())
                dialog->reject();
        }
    }

    QStringList mFileNames;
    QTimer mPoll;
};

// Hands every modal window other than file dialogs and message boxes that shows while it
// lives to the callback, once each, outside the polling timer so that the callback may
// open dialogs of its own.
class TReportWindowHandler : public QObject
{
public:
    explicit TReportWindowHandler(std::function<void(QWidget *)> onWindow)
        : mOnWindow(std::move(onWindow))
    {
        connect(&mPoll, &QTimer::timeout, this, &TReportWindowHandler::poll);
        mPoll.start(0);
    }

private:
    void poll()
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (!window->isVisible() || !window->isModal() || qobject_cast<QFileDialog *>(window)
                || qobject_cast<QMessageBox *>(window) || window->property("handled").toBool())
                continue;
            window->setProperty("handled", true);
            QPointer<QWidget> guarded(window);
            QTimer::singleShot(0, this, [this, guarded] {
                if (guarded)
                    mOnWindow(guarded);
            });
        }
    }

    std::function<void(QWidget *)> mOnWindow;
    QTimer mPoll;
};
