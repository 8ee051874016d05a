#include "widget/message/scripted_answers.h"

namespace {

TScriptedAnswers::TScript &installedScript()
{
    static TScriptedAnswers::TScript script;
    return script;
}

} // namespace

void TScriptedAnswers::install(TScript script)
{
    installedScript() = std::move(script);
}

void TScriptedAnswers::clear()
{
    installedScript() = {};
}

bool TScriptedAnswers::isInstalled()
{
    return bool(installedScript());
}

std::optional<int> TScriptedAnswers::answer(const TAsked &asked)
{
    // A copy: the script may replace itself while it answers.
    const TScript script = installedScript();
    if (!script)
        return std::nullopt;
    return script(asked);
}

int TScriptedAnswers::runDialog(const TAsked &asked, const std::function<int()> &dialog)
{
    if (const std::optional<int> scripted = answer(asked))
        return *scripted;
    return dialog();
}
