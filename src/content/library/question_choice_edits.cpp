/*
 * Checks, copies and removes a question's choices in memory, leaving inserted, modified and
 * deleted marks for a later write. The list's check walks the choices in list order and asks each
 * for its own check, so the first problem in that order is the one reported. Copying a choice
 * starts from the copy constructor, which shares the link objects, and therefore has to replace
 * the links before the copy can be edited on its own.
 */
#include "content/library/question_choice.h"

#include "content/library/content_question.h"

#include <QtCore/QCoreApplication>

QString TQuestionChoice::check(int choiceExtractType) const
{
    // The choice extract type and the three result types are usage numbers themselves, so each is
    // looked up in the links map directly. With resultPlayType 10 the map must hold a link under
    // ChoiceResultAudio; 0 means that no link is wanted.
    const auto hasLink = [this](int usage) { return extracts.contains(TQuestionExtract::TExtractUsage(usage)); };
    if (choiceExtractType != 0 && !hasLink(choiceExtractType)) {
        switch (choiceExtractType) {
        case TQuestionExtract::ChoiceDrillAudio:
            return QCoreApplication::translate("TDataRecord", "Please choose an audio extract");
        case TQuestionExtract::ChoiceDrillImage:
            return QCoreApplication::translate("TDataRecord", "Please choose an image");
        case TQuestionExtract::ChoiceDrillNotation:
            return QCoreApplication::translate("TDataRecord", "Please choose a notation piece");
        case TQuestionExtract::ChoiceDrillMidi:
            return QCoreApplication::translate("TDataRecord", "Please choose a MIDI extract");
        // A type without a message of its own, such as 9, goes on to the feedback tests even when
        // its link is missing.
        default:
            break;
        }
    }
    if (choiceExtractType == 0 && choiceText.text().isEmpty())
        return QCoreApplication::translate("TDataRecord", "Please enter some choice text");
    if (resultPlayType != 0 && !hasLink(resultPlayType))
        return QCoreApplication::translate("TDataRecord", "Please choose a feedback extract to play");
    if (resultShowType != 0 && !hasLink(resultShowType))
        return QCoreApplication::translate("TDataRecord", "Please choose a feedback extract to show");
    if (resultShow2Type != 0 && !hasLink(resultShow2Type))
        return QCoreApplication::translate("TDataRecord", "Please choose a second feedback extract to show");
    return QString();
}

void TQuestionChoice::replaceLinksWithCopies()
{
    // Iterating by reference puts the new pointer into this choice's map; the choice it was copied
    // from keeps its own link objects. The choice number must already be the new one, since the
    // links take it over here.
    for (TQuestionExtractPtr &link : extracts) {
        link = TQuestionExtractPtr::create(*link);
        link->choiceNum = choiceNum;
        link->setInserted();
        link->shareChangeTracking(*this);
    }
}

void TQuestionChoice::setChoiceExtract(TQuestionExtract::TExtractUsage usage, int extractNum, const QString &options)
{
    setExtractLink(extracts, questionNum, usage, extractNum, choiceNum, options);
    // The map has no link when extract number 0 was set for a usage that had none.
    if (const TQuestionExtractPtr link = extracts.value(usage))
        link->shareChangeTracking(*this);
}

QString TQuestionChoiceList::check(int choiceExtractType) const
{
    // Sequence numbers must run 1, 2, 3 in list order. For 1, 2, 4 the third choice fails, and the
    // message ends with the expected number 3.
    int expected = 1;
    int correct = 0;
    for (const TQuestionChoicePtr &choice : *this) {
        // An internal fault, so the message stays untranslated.
        const QString problem = choice->choiceSeqNum == expected
                                    ? choice->check(choiceExtractType)
                                    : QStringLiteral("Internal error.  ContentQuestion %1, unexpected choice sequence %2")
                                          .arg(choice->questionNum)
                                          .arg(choice->choiceSeqNum);
        if (!problem.isEmpty())
            return problem + QCoreApplication::translate("TQuestionChoiceList", ", for choice %1").arg(expected);
        if (choice->isCorrectAnswer)
            ++correct;
        ++expected;
    }
    // An empty list passes the loop untouched and is caught here.
    if (size() <= 1)
        return QCoreApplication::translate("TQuestionChoiceList", "Please specify 2 or more choices, with at least one correct choice");
    if (correct == 0)
        return QCoreApplication::translate("TQuestionChoiceList", "Please specify at least one correct choice");
    if (correct == size())
        return QCoreApplication::translate("TQuestionChoiceList", "You cannot have all choices marked as correct");
    return QString();
}

TQuestionChoicePtr TQuestionChoiceList::copyChoice(qsizetype index, int newChoiceNum,
                                                   const QSharedPointer<TContentQuestion> &owner)
{
    auto copy = TQuestionChoicePtr::create(*at(index));
    copy->setInserted();
    copy->owner = owner;
    copy->choiceNum = newChoiceNum;
    // Taken before the append: in a list of three choices the copy gets 4.
    copy->choiceSeqNum = int(size()) + 1;
    copy->isCorrectAnswer = false;
    const QString prefix = QCoreApplication::translate("TQuestionChoiceList", "Copy of ");
    const QString text = copy->choiceText.text();
    // The prefix is not doubled: a copy of "Copy of A" keeps that text, and an empty text stays
    // empty.
    if (!text.isEmpty() && !text.startsWith(prefix, Qt::CaseInsensitive))
        copy->choiceText.setText(prefix + text);
    copy->replaceLinksWithCopies();
    append(copy);
    // Sharing reaches the links the choice holds at this moment, so it follows their replacement.
    if (owner)
        copy->shareChangeTracking(*owner);
    return copy;
}

void TQuestionChoiceList::removeChoice(qsizetype index)
{
    at(index)->setDeleted();
    // Removing index 1 from the sequence 1, 2, 3, 4 turns the last two into 2 and 3.
    for (qsizetype i = index + 1; i < size(); ++i) {
        at(i)->choiceSeqNum -= 1;
        at(i)->setModified();
    }
}
