/*
 * Bridges scores and JSON values by running the score's own Write and Read over the JSON writer
 * and reader.
 */
#include "notation/io/notation_score_json.h"

#include "notation/io/notation_json_reader.h"
#include "notation/io/notation_json_writer.h"
#include "notation/model/notation_logging.h"
#include "notation/model/notation_score.h"

#include <QtCore/QJsonObject>

QJsonValue scoreToJson(const QSharedPointer<TNotationScore> &score)
{
    if (!score)
        return QJsonValue();
    if (score->BarCount() == 0 && score->jazzSymbolSingle.isEmpty() && score->octavesText.isEmpty())
        return QJsonValue();
    TNotationJsonWriter writer;
    score->Write(writer);
    return writer.RootObject();
}

QSharedPointer<TNotationScore> scoreFromJson(const QJsonValue &value)
{
    // toObject gives an empty object for any other type, so null, a string and {} all end as a
    // null score.
    const QJsonObject object = value.toObject();
    if (object.isEmpty())
        return {};
    auto score = QSharedPointer<TNotationScore>::create();
    TNotationJsonReader reader(object);
    const QString error = score->Read(reader);
    if (!error.isEmpty()) {
        qCWarning(lcNotationScore).noquote() << error;
        // A score that failed partway is dropped whole, so callers never get a half-read one.
        return {};
    }
    return score;
}

bool jsonRegistrationCheck(bool registered, const char *typeName)
{
    if (!registered)
        qCCritical(lcNotationScore) << "The JSON converters of" << typeName << "were refused";
    return registered;
}
