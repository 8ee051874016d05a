// Least bodies of the comparisons by question type, until they arrive.

#include "content/topics/generic_drill_info.h"

namespace {
// Neither empty nor IncorrectText, so callers that tell verdicts from errors treat it as an error
// and record no counts.
const QString Pending = QStringLiteral("comparison not available");
}

// Returns the empty text, not Pending, and touches neither score.
QString TGenericDrillInfo::compareRomanChords(const QSharedPointer<TNotationScore> &, const QSharedPointer<TNotationScore> &)
{
    return {};
}
// The three counts are not written, so they keep the values the caller gave them.
QString TGenericDrillInfo::compareCounterpoint(const QSharedPointer<TContentQuestion> &, TCounterpoint::Drill &,
                                               const QSharedPointer<TNotationScore> &, int &, int &, int &)
{
    return Pending;
}
QString TGenericDrillInfo::assessPartWriting(int) { return Pending; }
// Answers false without adding an error to the result or items to the list.
bool TGenericDrillInfo::compareExtendedChoices(TTaskResult &, const QSharedPointer<TContentQuestion> &,
                                               const TDrill::UserAnswer &,
                                               std::optional<LibraryDrill::AssessorExtendedQuestions>,
                                               QList<TExtendedAnswerItem> &, int &, int &)
{
    return false;
}
QString TGenericDrillInfo::assessTextSingle() { return Pending; }
// The rules and all three scores stay unchanged, including the Roman numeral figures kept on the
// rules.
QString TGenericDrillInfo::comparePartWriting(int, TPartWriting::Drill &, const QSharedPointer<TNotationScore> &,
                                              const QSharedPointer<TNotationScore> &,
                                              const QSharedPointer<TNotationScore> &, bool, bool, int &, int &, int &)
{
    return Pending;
}
// The feedback and the string list are left as passed; only the returned text carries information.
QString TGenericDrillInfo::compareTextSingle(const QSharedPointer<TContentQuestion> &, const QString &,
                                             const std::optional<LibraryDrill::AssessorTextSingle> &, QStringList &,
                                             TDrill::Feedback &, int &, int &, int &)
{
    return Pending;
}
