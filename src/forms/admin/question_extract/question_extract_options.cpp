#include "forms/admin/question_extract/question_extract_options.h"

#include "forms/admin/question_options_logging_p.h"
#include "notation/model/notation_score.h"

#include "ui_question_extract_options.h"

#include <QtGui/QCloseEvent>

namespace {

const Qt::WindowFlags DialogFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint
    | Qt::WindowCloseButtonHint;

} // namespace

TQuestionExtractOptions::TQuestionExtractOptions(QWidget *parent)
    : TKoldarForm(parent, DialogFlags)
    , ui(std::make_unique<Ui::QuestionExtractOptions>())
{
    ui->setupUi(this);
    playScore = QSharedPointer<TNotationScore>::create();
    busy = false;
}

TQuestionExtractOptions::~TQuestionExtractOptions() = default;

void TQuestionExtractOptions::showQuestionExtract(TAppSession *session_, const TContentQuestionPtr &question_,
                                                  const TQuestionExtractPtr &questionExtract_,
                                                  const TContentExtractPtr &contentExtract_, bool applyOptionDefaults_,
                                                  bool partsFromScore)
{
    busy = true;
    applyOptionDefaults = applyOptionDefaults_;
    session = session_;
    question = question_;
    questionExtract = questionExtract_;
    contentExtract = contentExtract_;
    showOptions(false, partsFromScore);
}

void TQuestionExtractOptions::showOptions(bool, bool)
{
    busy = false;
}

void TQuestionExtractOptions::SelectionModelGet()
{
}

void TQuestionExtractOptions::ContentOptionsReceive(const TNotationContentOptions &)
{
}

bool TQuestionExtractOptions::validateSelections()
{
    return true;
}

void TQuestionExtractOptions::reshow()
{
    qCDebug(lcQuestionExtractOptions) << "QuestionExtractOptions.reshow";
    SelectionModelGet();
    showOptions(true, false);
}

void TQuestionExtractOptions::closeEvent(QCloseEvent *event)
{
    if (validateSelections())
        TKoldarForm::closeEvent(event);
    else
        event->ignore();
}

void TQuestionExtractOptions::showEvent(QShowEvent *event)
{
    TKoldarForm::showEvent(event);
}

void TQuestionExtractOptions::retranslateUi()
{
    ui->retranslateUi(this);
}
