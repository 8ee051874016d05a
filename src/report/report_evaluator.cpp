/*
 * Runs report scripts in a QJSEngine and hands back text, a variant or the raw script value. The
 * text and variant forms both go through the QJSValue overload of evaluate, which holds the cache
 * and the error handling. Scripts read what setObject last stored, so it has to run before an
 * evaluate that needs new values.
 */
#include "report/report_evaluator.h"

#include "report/report_log_p.h"

#include <QtQml/QJSEngine>

TReportEvaluator::TReportEvaluator(QObject *parent)
    : QObject(parent)
{
}

// Defined here because unique_ptr needs the complete QJSEngine. mEngine is declared before the
// hashes, so the cached values are destroyed before their engine.
TReportEvaluator::~TReportEvaluator() = default;

QJSEngine *TReportEvaluator::engine()
{
    if (!mEngine)
        mEngine = std::make_unique<QJSEngine>();
    return mEngine.get();
}

bool TReportEvaluator::evaluate(const QString &script, QJSValue &result, const QJSValueList &arguments)
{
    const bool wrap = script.trimmed().startsWith(QLatin1String("function(")) || script.contains(QLatin1String("return"));
    const QString text = wrap ? QLatin1Char('(') + script + QLatin1Char(')') : script;
    auto compiled = mCompiled.find(script);
    // The line feed after the text ends a // comment closing an expression, which would otherwise
    // hide the brackets.
    if (compiled == mCompiled.end()) {
        // An expression becomes the body of a function; a script of statements will not
        // compile so and runs through evaluate each time.
        const QJSValue function = engine()->evaluate(QStringLiteral("(function() { return (") + text
                                                     + QStringLiteral("\n); })"));
        // A script that does not compile is stored as undefined, so the failed attempt is not
        // repeated.
        compiled = mCompiled.insert(script, function.isCallable() ? function : QJSValue());
    }
    result = compiled->isCallable() ? compiled->call() : engine()->evaluate(text);
    // With function(a) { return a + 1; } and the argument 2, the first call yields the function
    // itself and this one yields 3.
    if (!result.isError() && result.isCallable())
        result = result.call(arguments);
    if (result.isError()) {
        mLastError = result.toString();
        qCDebug(lcReport).noquote() << "TReportEvaluator.evaluate:" << mLastError;
        return false;
    }
    mLastError.clear();
    return true;
}

bool TReportEvaluator::evaluate(const QString &script, QString &result)
{
    QJSValue value;
    const bool ok = evaluate(script, value);
    result = ok ? toText(value) : QString();
    return ok;
}

bool TReportEvaluator::evaluateValue(const QString &script, QVariant &result)
{
    QJSValue value;
    const bool ok = evaluate(script, value);
    // Undefined and null become an invalid QVariant, yet the call still succeeds.
    result = ok && !value.isUndefined() && !value.isNull() ? value.toVariant() : QVariant();
    return ok;
}

// The object is made once per name and refilled afterwards.
QJSValue TReportEvaluator::globalObject(const QString &name)
{
    auto found = mObjects.find(name);
    if (found == mObjects.end()) {
        found = mObjects.insert(name, engine()->newObject());
        mEngine->globalObject().setProperty(name, *found);
    }
    return *found;
}

void TReportEvaluator::setObject(const QString &name, const QVariantHash &values)
{
    // globalObject has made the engine by now, so mEngine is used directly. Names absent from
    // values keep what an earlier call set.
    QJSValue object = globalObject(name);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        object.setProperty(it.key(), mEngine->toScriptValue(it.value()));
}

void TReportEvaluator::setObject(const QString &name, const QStringList &names, const QVariantList &values)
{
    QJSValue object = globalObject(name);
    // Stops at the shorter list: three names with two values set two properties.
    for (qsizetype i = 0; i < names.size() && i < values.size(); ++i)
        object.setProperty(names.at(i), mEngine->toScriptValue(values.at(i)));
}

QString TReportEvaluator::toText(const QJSValue &value)
{
    return value.isUndefined() || value.isNull() ? QString() : value.toString();
}
