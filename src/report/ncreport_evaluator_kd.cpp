/*
 * Installs a set of formatting functions in the report's script engine, so that report expressions
 * can call them by name. The constructor gathers the translated words in a script object and
 * passes it to evaluate together with the text from helperScript, a function expression with the
 * words as its parameter. Inside, a function called without a receiver gets the global object as
 * this, and what it sets there becomes a global function. The helpers hold the words through their
 * closure and read them whenever they run.
 */
#include "report/ncreport_evaluator_kd.h"

#include <QtQml/QJSEngine>

namespace {

// The helpers take their words from the object passed in, so a translation is data and
// never part of the script's text.
const char helperSource[] = R"(function(words) {
    koldar = (function() {
        var self = this;
        this.formatTime = function(value, showZero) {
            value = value || 0;
            if (!showZero && value <= 0)
                return "";
            if (value >= %1)
                return "******";
            var seconds = Math.floor(value % 60);
            var minutes = Math.floor(value / 60) % 60;
            var hours = Math.floor(value / 3600);
            var text = minutes + ":" + (seconds < 10 ? "0" : "") + seconds;
            if (hours > 0)
                text = hours + ":" + (minutes < 10 ? "0" : "") + text;
            return text;
        };
        this.formatTimes = function(value, limit, separator) {
            value = value || 0;
            limit = limit || 0;
            separator = separator || "\n";
            if (limit <= 0)
                return self.formatTime(value);
            return self.formatTime(value) + separator + self.formatTime(limit);
        };
        this.formatLimitHeading = function(value) {
            if (value === undefined || value === null || value == 0)
                return "";
            return "(" + words.timeLimit + ": " + self.formatTime(value) + " " + words.minutes + ") ";
        };
        this.formatQuestionsHeading = function(value) {
            if (value === undefined || value === null || value == 0)
                return "";
            return value + " " + (value == 1 ? words.question : words.questions);
        };
        this.formatTimeRemaining = function(value, limit) {
            value = value || 0;
            limit = limit || 0;
            if (limit > value)
                return self.formatTime(limit - value);
            return words.notAvailable;
        };
        this.formatAttemptResult = function(code) {
            code = code || 0;
            if (code >= 0 && code <= 6 && Math.floor(code) == code)
                return words.attemptResults[code];
            return undefined;
        };
        this.formatTimedOut = function(value, entryResult, attemptResult) {
            value = value || 0;
            entryResult = entryResult || 0;
            attemptResult = attemptResult || 0;
            if (entryResult == 6 || attemptResult == 2)
                return words.attemptResults[2];
            return self.formatTime(value);
        };
        this.null0 = function(value) {
            return value || 0;
        };
        this.format2DecCond = function(value, cond) {
            if (!cond)
                return value;
            // Truncates the decimal value, not its binary neighbour: 1.15 * 100 is
            // 114.99999999999999, so the product is rounded to 12 digits before the floor.
            var hundreds = Number(((value || 0) * 100).toPrecision(12));
            var text = String(Math.floor(hundreds) / 100);
            if (text.indexOf(".") < 0)
                text += ".";
            text += "00";
            return text.substring(0, text.indexOf(".") + 3);
        };
        this.formatGradingStatus = function(code) {
            code = code || 0;
            if (code >= 0 && code <= 4 && Math.floor(code) == code)
                return words.gradingStatuses[code];
            return undefined;
        };
        return this;
    })();
    return "OK";
})";

} // namespace

NCReportEvaluatorKD::NCReportEvaluatorKD(QObject *parent)
    : TReportEvaluator(parent)
{
    // A QJSValue belongs to one engine, so the object, the two arrays and the script must all use
    // this one.
    QJSEngine *scriptEngine = engine();
    QJSValue words = scriptEngine->newObject();
    words.setProperty(QStringLiteral("timeLimit"), tr("time limit"));
    words.setProperty(QStringLiteral("minutes"), tr("minutes"));
    words.setProperty(QStringLiteral("question"), tr("question"));
    words.setProperty(QStringLiteral("questions"), tr("questions"));
    words.setProperty(QStringLiteral("notAvailable"), tr("n/a"));
    // The position is the code: formatAttemptResult(3) returns the fourth word and gives undefined
    // above 6, while formatTimedOut takes index 2 for its own answer. A word added, dropped or
    // moved here needs a matching change in the script.
    const QStringList attemptResults = {tr("INCOMPLETE"),    tr("COMPLETED"),           tr("TIMED OUT"),
                                        tr("NOT ATTEMPTED"), tr("WAIT SUBMIT"),         tr("SUBMITTED INCOMPLETE"),
                                        tr("SUBMITTED COMPLETE")};
    // Indexed by grading code in the same way. formatGradingStatus accepts whole numbers from 0 to
    // 4, matching these five words; a missing code counts as 0.
    const QStringList gradingStatuses = {tr("AUTO"), tr("PENDING"), tr("IGNORE"), tr("APPEALED"), tr("GRADED")};
    words.setProperty(QStringLiteral("attemptResults"), scriptEngine->toScriptValue(attemptResults));
    words.setProperty(QStringLiteral("gradingStatuses"), scriptEngine->toScriptValue(gradingStatuses));
    // A failure here is not reported: expressions that use a missing helper fail later.
    QJSValue result;
    // The function is run for its effect on the global object, so its result is dropped.
    evaluate(helperScript(), result, {words});
}

NCReportEvaluatorKD::~NCReportEvaluatorKD() = default;

// arg fills the one place marker, the limit in formatTime, counted in seconds: 3599999 still
// prints as 999:59:59, while 3600000, or 1000 hours, prints as asterisks. The modulo signs are
// followed by a space, so arg sees no markers in them. The script must stay non-strict: under
// strict rules the inner function would have no global object as this, and the assignment to the
// undeclared global name would fail.
QString NCReportEvaluatorKD::helperScript()
{
    return QString::fromUtf8(helperSource).arg(3600000);
}
