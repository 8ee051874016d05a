#include "widget/message/scripted_answers.h"

#include <QtCore/QStringList>

namespace {

struct TQueueState
{
    bool inUse = false;
    QList<TScriptedAnswers::TExpected> expected;
    QList<TScriptedAnswers::TAsked> asked;
    QList<TScriptedAnswers::TAsked> unexpected;
};

TScriptedAnswers::TScript &installedScript()
{
    static TScriptedAnswers::TScript script;
    return script;
}

TQueueState &queueState()
{
    static TQueueState state;
    return state;
}

QString describe(const TScriptedAnswers::TAsked &asked)
{
    return QStringLiteral("%1 \"%2\": \"%3\"").arg(asked.kind, asked.title, asked.text);
}

QString describe(const TScriptedAnswers::TExpected &expected)
{
    return QStringLiteral("%1 \"%2\": \"%3\"")
        .arg(expected.kind, expected.title.value_or(QStringLiteral("*")), expected.text.value_or(QStringLiteral("*")));
}

} // namespace

bool TScriptedAnswers::TExpected::matches(const TAsked &asked) const
{
    return kind == asked.kind && (!title || *title == asked.title) && (!text || *text == asked.text);
}

void TScriptedAnswers::install(TScript script)
{
    installedScript() = std::move(script);
}

void TScriptedAnswers::clear()
{
    installedScript() = {};
    queueState() = TQueueState();
}

bool TScriptedAnswers::isInstalled()
{
    return bool(installedScript());
}

std::optional<int> TScriptedAnswers::answer(const TAsked &asked)
{
    TQueueState &queue = queueState();
    if (queue.inUse)
        queue.asked.append(asked);
    // A copy: the script may replace itself while it answers.
    const TScript script = installedScript();
    if (script) {
        if (const std::optional<int> scripted = script(asked))
            return scripted;
    }
    if (!queue.inUse)
        return std::nullopt;
    if (!queue.expected.isEmpty() && queue.expected.constFirst().matches(asked))
        return queue.expected.takeFirst().answer;
    queue.unexpected.append(asked);
    return UnexpectedAnswer;
}

int TScriptedAnswers::runDialog(const TAsked &asked, const std::function<int()> &dialog)
{
    if (const std::optional<int> scripted = answer(asked))
        return *scripted;
    return dialog();
}

void TScriptedAnswers::startQueue()
{
    TQueueState &queue = queueState();
    queue = TQueueState();
    queue.inUse = true;
}

void TScriptedAnswers::enqueue(const TExpected &expected)
{
    TQueueState &queue = queueState();
    queue.inUse = true;
    queue.expected.append(expected);
}

bool TScriptedAnswers::isQueueInUse()
{
    return queueState().inUse;
}

QList<TScriptedAnswers::TAsked> TScriptedAnswers::asked()
{
    return queueState().asked;
}

QList<TScriptedAnswers::TAsked> TScriptedAnswers::unexpected()
{
    return queueState().unexpected;
}

QList<TScriptedAnswers::TExpected> TScriptedAnswers::pending()
{
    return queueState().expected;
}

QString TScriptedAnswers::queueProblems()
{
    const TQueueState &queue = queueState();
    QStringList lines;
    for (const TAsked &asked : queue.unexpected)
        lines.append(QStringLiteral("unexpected ") + describe(asked));
    for (const TExpected &expected : queue.expected)
        lines.append(QStringLiteral("not asked ") + describe(expected));
    return lines.join(QLatin1Char('\n'));
}
