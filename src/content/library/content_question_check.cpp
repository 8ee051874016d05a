#include "content/library/content_question.h"
#include "content/library/content_question_data.h"
#include "content/library/extended_choices.h"

#include "content/files/content_extract.h"
#include "content/music/tonality_data.h"
#include "core/application_names.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "topics/drill/drill_question.h"

#include <QtCore/QCoreApplication>

namespace {

using Question = TDrill::Question;
using Usage = TQuestionExtract::TExtractUsage;

// The types whose drill edits, marks or plays a notation extract of the question.
bool needsNotationExtract(int questionType)
{
    switch (questionType) {
    case Question::UpdateNotation:
    case Question::HighlightNotation:
    case Question::EnterChordSymbols:
    case Question::EnterBeaming:
    case Question::EnterBarLines:
    case Question::Creative:
    case Question::FourPartWriting:
    case Question::Counterpoint:
        return true;
    default:
        return false;
    }
}

QString withFullStop(QString text)
{
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

// The grid check of an extended-choices question; rows and answers are counted from 0.
QString checkExtendedChoices(const TQuestionChoiceList &choices, int choiceExtractType)
{
    TExtendedChoices grid;
    grid.loadFromChoices(choices);
    if (grid.rows.isEmpty())
        return QCoreApplication::translate("TExtendedChoices", "Please add at least one question in the choices.");
    for (qsizetype r = 0; r < grid.rows.size(); ++r) {
        const TExtendedChoices::Row &row = *grid.rows.at(r);
        if (row.text.isEmpty())
            return QCoreApplication::translate("TExtendedChoices", "Please specify the text for question %1.").arg(r);
        if (row.columns.isEmpty())
            return QCoreApplication::translate("TExtendedChoices", "Please add at least one answer for question %1.").arg(r);
        for (qsizetype c = 0; c < row.columns.size(); ++c) {
            const QString problem = row.columns.at(c)->choices.check(choiceExtractType);
            if (!problem.isEmpty())
                return problem + QCoreApplication::translate("TExtendedChoices", ", for question %1 and answer %2").arg(r).arg(c);
        }
    }
    return QString();
}

} // namespace

QString TContentQuestion::checkName() const
{
    if (name.text().isEmpty())
        return tr("You must provide a name for the question.");
    return QString();
}

QString TContentQuestion::check() const
{
    const QString nameProblem = checkName();
    if (!nameProblem.isEmpty())
        return nameProblem;
    if (instructions.text().isEmpty())
        return tr("You must provide some instructions that will be displayed in the drill.");

    const QSharedPointer<TContentExtract> notation = extract(TQuestionExtract::NotationUpdate);
    if (!notation && needsNotationExtract(questionType))
        return tr("You must select a question notation extract to be used in the drill.");
    if ((questionType == Question::UpdateNotation || questionType == Question::EnterChordSymbols) &&
        enterChordSymbolType == EnterChordFigured && notation) {
        const int tonality = notation->startTonality;
        if (tonality != 0 && tonality != 1 && tonality != 2 && tonality != 12)
            return tr("You have selected question type 'Enter Roman numeral chord symbols', you must choose a "
                      "notation extract with Major or Minor tonality in the details.  The selected extract has "
                      "tonality '%1'.")
                .arg(TTonalityData::instance().item(tonality).displayName());
    }

    const auto hasLink = [this](Usage usage) { return extracts.contains(usage); };
    if (questionType == Question::Tap) {
        if ((tapDrillType == 0 || tapDrillType == 1) && !hasLink(TQuestionExtract::NotationShow))
            return tr("You must select a notation piece to be shown in the drill.");
        if ((tapDrillType == 1 || tapDrillType == 2) && !hasLink(TQuestionExtract::NotationPlay))
            return tr("You must select a notation piece to be played in the drill.");
    }
    if (assessType == AssessCompareNotation && !hasLink(TQuestionExtract::NotationCorrect))
        return tr("You must select the notation piece to compare against.");

    if (playbackRequired(appNum, questionType, choiceExtractType, tapDrillType, recordDrillType,
                         choiceNotationOption) &&
        (promptPlayType == 0 || !hasLink(Usage(promptPlayType))))
        return tr("You must select an extract to be played in this %1 drill.").arg(applicationNameFor(appNum));

    const bool playsSomething = hasLink(TQuestionExtract::NotationPlay) || hasLink(TQuestionExtract::DrillAudio) ||
                                hasLink(TQuestionExtract::DrillMidi) || hasLink(TQuestionExtract::DrillVideo);
    if (promptPlayType != 0 && startingType != StartingNone && playsSomething) {
        if (startingType == StartingNotation && !hasLink(TQuestionExtract::NotationStarting))
            return tr("You must select the notation piece to play as your 'starting pitch'.");
        if (startingType == StartingAudio && !hasLink(TQuestionExtract::AudioStarting))
            return tr("You must select the audio extract to play as your 'starting pitch'.");
        if (startingType == StartingMidi && !hasLink(TQuestionExtract::MidiStarting))
            return tr("You must select a MIDI file to play as your 'starting pitch'.");
    }
    return checkChoices();
}

QString TContentQuestion::checkChoices() const
{
    QString problem;
    if (questionType == Question::MultipleChoice) {
        problem = choices.check(choiceExtractType);
        if (!problem.isEmpty())
            problem.prepend(tr("You have selected question type 'Multiple choice'.  "));
    } else if (questionType == Question::ExtendedChoices) {
        problem = checkExtendedChoices(choices, choiceExtractType);
        if (!problem.isEmpty())
            problem.prepend(tr("You have selected question type 'Extended choices'.  "));
    }
    return withFullStop(problem);
}

int TContentQuestion::copyQuestion(int questionNum, TTaskResult &result, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    const int newNum = query.nextTableKey(result, QStringLiteral("C_CONTENT_QUESTION"));
    qCDebug(lcContentQuestion) << "copyQuestion: getNewKey result" << newNum;
    if (newNum < 1)
        return newNum;
    const QString sql =
        QStringLiteral("execute procedure PROC_CONTENT_QUESTION_COPY(%1,%2)").arg(questionNum).arg(newNum);
    if (!query.exec(result, sql))
        return -1;
    // The procedure copies nothing for a number it does not know; the caller would take the
    // new number for a question.
    const QString copied = QStringLiteral("select count(*) from C_CONTENT_QUESTION where QUESTION_NUM = %1").arg(newNum);
    if (!query.exec(result, copied) || !query.next())
        return -1;
    if (query.valueIntAt(0) == 0) {
        result.setError(tr("Question %1 could not be copied: it is not in the database.").arg(questionNum),
                        TErrorTypeNS::etDatabaseError, sql);
        return -1;
    }
    return newNum;
}
