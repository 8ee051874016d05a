// The short description of a library question that lists show: its name, where its
// music comes from and the answer of a multiple-choice question.

#include "content/content_settings.h"
#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "content/library/content_question.h"
#include "content/music/duration.h"
#include "core/text/html_helpers.h"
#include "topics/drill/drill_question.h"

#include <QtGui/QTextDocumentFragment>

using Q = TDrill::Question;
using U = TQuestionExtract;

namespace {

QString answerText(const TQuestionChoice &choice)
{
    const QString plain = QTextDocumentFragment::fromHtml(choice.choiceText.text()).toPlainText();
    const int terminology = TContentSettings::instance().rhythmNaming();
    return TDuration::expandTags(plain, terminology);
}

} // namespace

QStringList TContentQuestion::summary() const
{
    QString answer;
    QSharedPointer<TContentExtract> found;
    const bool tapShowOnly = questionType == Q::Tap && tapDrillType == 0;
    if (promptPlayType != 0) {
        found = extract(U::TExtractUsage(promptPlayType));
    } else if (tapShowOnly) {
        found = extract(U::TExtractUsage(promptShowType));
    } else if (questionType == Q::MultipleChoice) {
        for (const TQuestionChoicePtr &choice : choices) {
            if (!choice->isCorrectAnswer)
                continue;
            answer = answerText(*choice);
            if (choiceExtractType != 0)
                found = choice->extract(U::TExtractUsage(choiceExtractType));
            break;
        }
    } else if ((questionType >= Q::EnterNotation && questionType <= Q::EnterNotationText)
               || (questionType >= Q::EnterBeaming && questionType <= Q::FourPartWriting)
               || questionType == Q::Counterpoint) {
        found = extract(U::NotationUpdate);
    }
    if (!found)
        found = extract(U::NotationShow);
    if (!found)
        found = extract(U::DrillImage);

    QString source;
    QString extractText;
    const QSharedPointer<TContentFile> file = found ? found->contentFile() : QSharedPointer<TContentFile>();
    if (file) {
        const QString title = file->title();
        if (file->mediaType == cmtImage) {
            source = title;
        } else {
            source = file->composerName(true);
            if (!source.isEmpty())
                source += QStringLiteral(" - ");
            source += title;
            const QString extractName = found->name.text();
            if (!extractName.isEmpty() && extractName != title)
                source += QStringLiteral(" (%1)").arg(extractName);
        }
        extractText = found->description.text();
    }
    return {name.text(), source, extractText, answer};
}

QString TContentQuestion::summaryHtml() const
{
    const QStringList parts = summary();
    return QStringLiteral("<b>%1</b><br><i>%2</i><br><i>%3</i>")
        .arg(plainTextToHtml(parts.at(0)), plainTextToHtml(parts.at(1)), plainTextToHtml(parts.at(2)));
}
