#pragma once

#include "topics/drill/drill.h"
#include "topics/drill/drill_form.h"
#include "topics/drill/play_controls.h"
#include "widget/drill/drill_button_box.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

// A drill of no topic whose questions are made by the test: its generator answers the
// error text it is given and sets the play limit it is given.
class TTestDrill : public TDrill
{
    Q_OBJECT

public:
    explicit TTestDrill(QObject *parent = nullptr)
        : TDrill(nullptr, parent)
    {
    }

    QString generateQuestion() override
    {
        ++generated;
        plays.limit = playLimit;
        return generateError;
    }
    bool fillQuestion(TDrill::Question &, TDrillAssessor *) override { return true; }
    void showDrillInformation(QWidget *) override { ++informationShown; }

    QString generateError;
    int playLimit = -1;
    int generated = 0;
    int informationShown = 0;
};

// A drill form with the widgets the base looks up by name, which records what the base
// asks of it.
class TTestDrillForm : public TDrillForm
{
    Q_OBJECT

public:
    explicit TTestDrillForm(TDrill *drill, bool withPlayBar = false, QWidget *parent = nullptr)
        : TDrillForm(drill, parent, Qt::Window)
    {
        auto *layout = new QVBoxLayout(this);
        body = new QWidget(this);
        body->setMinimumSize(300, 200);
        layout->addWidget(body);
        submitButton = addButton(QStringLiteral("btnDrillSubmit"), layout);
        replayButton = addButton(QStringLiteral("btnDrillReplay"), layout);
        helpButton = new QToolButton(this);
        helpButton->setObjectName(QStringLiteral("btnHelp"));
        layout->addWidget(helpButton);
        if (withPlayBar) {
            playBar = new TPlayControls(this);
            playBar->setObjectName(QStringLiteral("drillPlayControls"));
            layout->addWidget(playBar);
        }
        buttonBox = new TDrillButtonBox(this);
        buttonBox->setObjectName(QStringLiteral("drillButtons"));
        buttonBox->setDrillButtons(TDrillButtonBox::Submit | TDrillButtonBox::Replay | TDrillButtonBox::ClearAnswer);
        layout->addWidget(buttonBox);
        QMetaObject::connectSlotsByName(this);
        // Each topic's form wires its own Submit and Replay buttons.
        connect(submitButton, &QPushButton::clicked, this, [this] { submit_clicked(); });
        connect(replayButton, &QPushButton::clicked, this, [this] { replay_clicked(); });
    }

    void showDrill() override
    {
        ++shown;
        if (playOnShow)
            delayPlayQuestion(true);
        if (endOnShow)
            resultCode = endOnShow;
    }
    void playQuestion() override { ++played; }
    QString isAnswerComplete() override { return incompleteReason; }
    void retry() override { retryModes.append(retryMode); }
    void scrapeDrill() override { ++scraped; }
    void clearAnswer_clicked() override { ++cleared; }
    void connectMidiHub() override { hubCalls.append(QStringLiteral("connect")); }
    void disconnectMidiHub() override { hubCalls.append(QStringLiteral("disconnect")); }

    using TDrillForm::adjustSizeForQuestionType;
    using TDrillForm::delayPlayQuestion;
    using TDrillForm::lastQuestionType;
    using TDrillForm::placed;
    using TDrillForm::priorSize;
    using TDrillForm::replayRestartsQuestion;
    using TDrillForm::retryMode;

    QWidget *body = nullptr;
    QPushButton *submitButton = nullptr;
    QPushButton *replayButton = nullptr;
    QToolButton *helpButton = nullptr;
    TPlayControls *playBar = nullptr;
    TDrillButtonBox *buttonBox = nullptr;

    bool playOnShow = false;
    int endOnShow = 0;
    QString incompleteReason;
    int shown = 0;
    int played = 0;
    int scraped = 0;
    int cleared = 0;
    QList<int> retryModes;
    QStringList hubCalls;

protected:
    void retranslateUi() override {}

private:
    QPushButton *addButton(const QString &name, QLayout *layout)
    {
        auto *button = new QPushButton(name, this);
        button->setObjectName(name);
        layout->addWidget(button);
        return button;
    }
};
