#pragma once

// What the main window's road tests share to answer the windows the program asks: the
// sign-in's dialogs get their usual answers; an error or warning box is answered and
// written to the step's output, so the step goes on to fail where the road broke.

#include "sign_in_support.h"

#include "widget/message/scripted_answers.h"

#include <QtCore/QDebug>
#include <QtWidgets/QMessageBox>

#include <optional>

namespace TUsualBoxes {

inline void answerTheUsualBoxes()
{
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("error") || asking.kind == QLatin1String("warning")) {
            qWarning().noquote() << "unexpected" << asking.kind << asking.title << asking.text << asking.detail;
            return QMessageBox::Ok;
        }
        return TSignIn::usualAnswer(asking);
    });
}

} // namespace TUsualBoxes
