#pragma once

#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/QJSValue>

#include <memory>

class QJSEngine;

// Evaluates the script expressions of a report. Each evaluator owns one script engine,
// made on first use. A script that starts with "function(" or contains "return" is
// wrapped in parentheses before it runs; a result that can be called is called.
//
// Values reach scripts as properties of the global objects "row", "param" and "variable",
// never as script text. Each script is compiled once: reports evaluate the same
// expressions for every row.
class TReportEvaluator : public QObject
{
    Q_OBJECT

public:
    explicit TReportEvaluator(QObject *parent = nullptr);
    ~TReportEvaluator() override;

    QJSEngine *engine();
    QString lastError() const { return mLastError; }

    // The script's result as text (empty for undefined and null); false on a script error.
    bool evaluate(const QString &script, QString &result);
    // The script's result; a callable result is called with the arguments.
    bool evaluate(const QString &script, QJSValue &result, const QJSValueList &arguments = {});
    bool evaluateValue(const QString &script, QVariant &result);

    // Sets a global object from named values, such as the current row.
    void setObject(const QString &name, const QVariantHash &values);
    void setObject(const QString &name, const QStringList &names, const QVariantList &values);

    static QString toText(const QJSValue &value);

private:
    QJSValue globalObject(const QString &name);

    std::unique_ptr<QJSEngine> mEngine;
    // Scripts that are expressions, compiled once into functions; others run as they stand.
    QHash<QString, QJSValue> mCompiled;
    QHash<QString, QJSValue> mObjects;
    QString mLastError;
};
