#pragma once

#include <QtCore/QObject>

// How much of a test's result a student is shown: the questions only, each question in
// detail, or the detail with the number of questions; or nothing.
namespace TScoreDisplayNS {
Q_NAMESPACE

enum TScoreDisplay : int {
    sdQuestion = 0,
    sdQuestionDetailedFull,
    sdQuestionQtyDetailedFull,
    sdNone,
    scoreDisplayDefault = sdQuestionQtyDetailedFull
};
Q_ENUM_NS(TScoreDisplay)

} // namespace TScoreDisplayNS
