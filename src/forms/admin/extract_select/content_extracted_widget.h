#pragma once

#include "content/library/content_question.h"

#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtWidgets/QFrame>

#include <memory>

class TAppSession;
class TContentExtract;
class TNotationScore;
class TQuestionChoiceList;

namespace Ui {
class ContentExtractedWidget;
}

// The small frame that shows which content extract a library question (or one of its
// choices) uses in one role, the usage, and lets the teacher choose or change it: a
// description of the linked extract, Select/Change (the extract select form), "Modify
// selections" for notation (the extract options dialog), Preview for pictures and web
// videos, a play bar for sound, MIDI and played notation, and the question's "Play
// non-percussion parts as piano" switch. It writes only the records it is given: the link
// and the question's play-as-piano flag; the editor that embeds it saves the question.
class TContentExtractedWidget : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool showPlayPianoInstead READ showPlayPianoInstead WRITE setShowPlayPianoInstead)

public:
    explicit TContentExtractedWidget(QWidget *parent = nullptr);
    ~TContentExtractedWidget() override;

    // Shows the link of the usage of the question (choiceNum below 1) or of its choice,
    // looked up in choiceList or, when that is null, in the question's own choices.
    void showQuestion(TAppSession *session, const TContentQuestionPtr &question, int usage, int choiceNum,
                      TQuestionChoiceList *choiceList);
    // The name of the selected extract, or "Not selected".
    QString selectionText() const;
    // Rebuilds the display from the records.
    void refresh();

    // Set by the embedding editor: a link without options text gets its usage's defaults
    // in the options dialog; without showSelection no description and no Select button.
    bool applyOptionDefaults = false;
    bool showSelection = true;

    bool showPlayPianoInstead() const;
    void setShowPlayPianoInstead(bool show);

    QSharedPointer<TContentExtract> selectedExtract() const { return extract; }
    QSharedPointer<TNotationScore> notationScore() const { return notation; }

Q_SIGNALS:
    void aboutToChangeSelections();
    void extractSelected();

public Q_SLOTS:
    void on_btnPreview_clicked();
    void on_btnSelect_clicked();
    void on_btnSelectParts_clicked();
    void on_playPianoInstead_toggled(bool checked);
    void notationEditor_accepted();
    void typeGroupClicked(int type);

private:
    TQuestionExtractPtr findLink() const;
    // The search words the select form starts with.
    QString requirementText() const;

    TAppSession *session = nullptr;
    int usage = 0;
    int choiceNum = 0;
    TQuestionChoiceList *choiceList = nullptr;
    int contentType = 0;
    bool selectionHadOptions = false;
    TContentQuestionPtr question;
    QSharedPointer<TContentExtract> extract;
    TQuestionExtractPtr questionExtract;
    QSharedPointer<TNotationScore> notation;
    std::unique_ptr<Ui::ContentExtractedWidget> ui;
};
