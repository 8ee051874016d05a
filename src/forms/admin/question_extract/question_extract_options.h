#pragma once

#include "content/files/content_extract.h"
#include "content/library/content_question.h"
#include "content/library/question_extract.h"
#include "notation/model/notation_bar_widget_type.h"
#include "notation/options/content_apply_context.h"
#include "notation/options/notation_content_options.h"
#include "widget/forms/koldar_form.h"

#include <QtCore/QSharedPointer>

#include <memory>

class QAction;
class QCloseEvent;
class QShowEvent;
class TAppSession;
class TButtonGroup;
class TNotationScore;
class TPartLabelButtons;

namespace Ui {
class QuestionExtractOptions;
}

// The modal dialog in which a teacher decides, for one notation extract a library question
// uses in one role, which parts, voices, bars and rows are played, shown, edited, assessed
// or highlighted, and how the notation is drawn. It shows the extract's score with a strip
// of part buttons beside each staff and a strip beside each bar-widget row.
//
// The host creates it, calls showQuestionExtract, runs exec, calls SelectionModelGet once
// more and deletes it later. The dialog writes the link's options text and the question's
// edit fields in memory and marks them modified; it saves nothing.
class TQuestionExtractOptions : public TKoldarForm, public IContentOptionsReceiver
{
    Q_OBJECT

public:
    explicit TQuestionExtractOptions(QWidget *parent);
    ~TQuestionExtractOptions() override;

    // Shows the extract of questionExtract (one link of question) for editing. With
    // applyOptionDefaults a link without options text gets the defaults of its usage; with
    // partsFromScore the part entries are rebuilt from the loaded score.
    void showQuestionExtract(TAppSession *session, const TContentQuestionPtr &question,
                             const TQuestionExtractPtr &questionExtract, const TContentExtractPtr &contentExtract,
                             bool applyOptionDefaults, bool partsFromScore);
    // Writes the controls into the options, the link's options text and the question's
    // edit fields; each only when it differs. Does nothing when the question is read-only.
    void SelectionModelGet();

    // (Re)builds the controls, strips and score for the link. reshow keeps the size and
    // the options read back a moment before.
    void showOptions(bool reshow, bool partsFromScore);

    // Sets the part and row strips from options (the score calls it while applying them).
    void ContentOptionsReceive(const TNotationContentOptions &options) override;

    // Whether the dialog may close; asks when the selections are incomplete.
    bool validateSelections();

    // The working copy of the link's options.
    const TNotationContentOptions &contentOptions() const { return options; }

public slots:
    void reshow();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void retranslateUi() override;

private:
    std::unique_ptr<Ui::QuestionExtractOptions> ui;
    TContentExtractPtr contentExtract;
    TQuestionExtractPtr questionExtract;
    TContentQuestionPtr question;
    bool editable = false;
    int questionType = -1;
    TAppSession *session = nullptr;
    bool applyOptionDefaults = false;
    TNotationContentOptions options;
    QSharedPointer<TNotationScore> playScore;
    bool busy = true;
};
