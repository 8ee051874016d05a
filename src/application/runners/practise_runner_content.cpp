// What a level run needs besides its questions: the library questions and their media, the
// figured chords the level offers and the transpositions of its library questions, with the
// teacher's choice of one transposition in a preview.

#include "application/runners/practise_runner.h"

#include "application/course_runner/drill_content.h"
#include "application/course_runner/drill_setup.h"
#include "application/runners/practise_runner_log_p.h"
#include "application/session/app_session.h"
#include "content/topics/topic_level.h"
#include "forms/admin/transpose_option_select.h"
#include "notation/transpose/transpose_stored_options.h"
#include "topics/drill/drill.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QSet>
#include <QtWidgets/QDialog>

namespace {

Transpose::SelectedOption &rememberedTransposition()
{
    static Transpose::SelectedOption option;
    return option;
}

} // namespace

Transpose::SelectedOption TPractiseRunner::lastTransposition()
{
    return rememberedTransposition();
}

bool TPractiseRunner::chooseTranspositions(TTopicLevel *level)
{
    if (!level || level->options.transposeList.isEmpty() || !drill->useLibraryQuestion())
        return true;
    QList<Transpose::SelectedOption> list = DrillSetup::offeredTranspositions(level->options);
    if (mPreviewMode && mShowTranspose) {
        TransposeOptionSelect dialog(appSession, parentWidget);
        dialog.setTranspositions(list, rememberedTransposition());
        const int outcome = TScriptedAnswers::runDialog(
            {QStringLiteral("TransposeOptionSelect"), dialog.windowTitle(), QString(), QString()},
            [&dialog] { return dialog.exec(); });
        if (outcome != QDialog::Accepted) {
            Q_EMIT taskFinished();
            return false;
        }
        rememberedTransposition() = dialog.selectedTransposition();
        if (rememberedTransposition().isValid())
            list = {rememberedTransposition()};
    }
    drill->setTranspositions(list);
    return true;
}

bool TPractiseRunner::fetchContent(TTopicLevel *curr)
{
    taskResult.clear();
    if (!curr)
        return true;
    const QSet<int> questionNums(curr->contentQuestions.cbegin(), curr->contentQuestions.cend());
    return TDrillContent::fetch(*appSession, questionNums, parentWidget, taskResult);
}

bool TPractiseRunner::readFiguredChords(TTopicLevel *level)
{
    if (!level)
        return true;
    drill->figuredChordsSelection = level->figuredChordsSelectionType;
    if (!level->getFiguredChords(drill->figuredMajorChords, drill->figuredMinorChords, appSession->chordSymbolTexts(),
                                 taskResult, parentWidget))
        return false;
    qCDebug(lcPractiseRunner) << "figuredChordsOverride syllabus: major" << drill->figuredMajorChords;
    qCDebug(lcPractiseRunner) << "minor" << drill->figuredMinorChords;
    return true;
}

void TPractiseRunner::handTranspositions(TTopicLevel *level)
{
    const bool keepChoice = mPreviewMode && mShowTranspose;
    // A level without stored transpositions offers none either way; asking whether the
    // next question comes from the library would only draw a random number for nothing.
    if (!keepChoice && (!level || level->options.transposeList.isEmpty())) {
        drill->setTranspositions({});
        return;
    }
    if (!drill->useLibraryQuestion()) {
        drill->setTranspositions({});
        return;
    }
    // A preview keeps the transposition the teacher chose at the start.
    if (keepChoice)
        return;
    drill->setTranspositions(level ? DrillSetup::offeredTranspositions(level->options)
                                   : QList<Transpose::SelectedOption>());
}
