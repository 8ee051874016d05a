/*
 * Keeps the ornaments with their texts and pictures, and picks them by number, type or group.
 * readDB() stores the pictures as raw PNG bytes, which are decoded only when a pixmap is asked
 * for. Each picture can be had as a path or as a pixmap, and both fall back to the plain picture
 * when the wanted variant doesn't exist.
 */
#include "content/reference/ornament.h"

#include "database/records/record_number_lookup.h"
#include "database/sql/sql_query.h"

#include <QtSql/QSqlRecord>

#include <iterator>

namespace {

// The first placeholder takes the ornament number, the second a suffix that may be empty.
const QString questionPathFormat = QStringLiteral("/static/img/ornaments/orn_q_%1%2.png");
const QString answerPathFormat = QStringLiteral("/static/img/ornaments/orn_a_%1%2.png");
const QString accidentalSuffix = QStringLiteral("_acc");
const QString turnSuffix = QStringLiteral("_turn");

// The position is the ornament type number, from 0 for the trill to 6 for the lower mordent, so
// entries must not be reordered.
constexpr const char *typeNames[] = {
    QT_TRANSLATE_NOOP("TOrnamentData", "Trill"),         QT_TRANSLATE_NOOP("TOrnamentData", "Turn"),
    QT_TRANSLATE_NOOP("TOrnamentData", "Inverted Turn"), QT_TRANSLATE_NOOP("TOrnamentData", "Appoggiatura"),
    QT_TRANSLATE_NOOP("TOrnamentData", "Acciaccatura"),  QT_TRANSLATE_NOOP("TOrnamentData", "Upper Mordent"),
    QT_TRANSLATE_NOOP("TOrnamentData", "Lower Mordent"),
};

} // namespace

// Ornament 7 with an accidental gives "orn_q_7_acc.png" if it has that variant, otherwise
// "orn_q_7.png".
QString TOrnament::questionImagePath(bool accidental) const
{
    return questionPathFormat.arg(number).arg(accidental && hasQuestionAcc ? accidentalSuffix : QString());
}

// The accidental goes before the turn when both are asked for and exist. If only the turn picture
// exists, it is used even though an accidental was wanted too. answerPixmap() follows the same
// order, and the two should be changed together.
QString TOrnament::answerImagePath(bool accidental, bool turn) const
{
    QString suffix;
    if (accidental && hasAnswerAcc)
        suffix = accidentalSuffix;
    else if (turn && hasAnswerTurn)
        suffix = turnSuffix;
    return answerPathFormat.arg(number).arg(suffix);
}

QPixmap TOrnament::questionPixmap(bool accidental, double devicePixelRatio) const
{
    return scaledPixmap(accidental && !questionAcc.isNull() ? questionAcc : question, devicePixelRatio);
}

QPixmap TOrnament::answerPixmap(bool accidental, bool turn, double devicePixelRatio) const
{
    if (accidental && !answerAcc.isNull())
        return scaledPixmap(answerAcc, devicePixelRatio);
    if (turn && !answerTurn.isNull())
        return scaledPixmap(answerTurn, devicePixelRatio);
    return scaledPixmap(answer, devicePixelRatio);
}

// The pictures are stored at twice their display size. Either way a 300 pixel wide picture takes
// up 150 units on screen.
QPixmap TOrnament::scaledPixmap(const QByteArray &png, double devicePixelRatio)
{
    QPixmap pixmap;
    pixmap.loadFromData(png, "png");
    // Empty or undecodable data ends here, and the caller gets a null pixmap.
    if (pixmap.isNull())
        return pixmap;
    // Below a ratio of 2 the pixels are really halved; an odd width of 301 is rounded to 151.
    if (devicePixelRatio < 2.0) {
        return pixmap.scaled(qRound(pixmap.width() / 2.0), qRound(pixmap.height() / 2.0), Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
    }
    // Keeps all the pixels and only marks them as double density. The value is fixed at 2 because
    // it describes the picture, not the screen, so a screen with ratio 3 gets the same layout
    // size.
    pixmap.setDevicePixelRatio(2.0);
    return pixmap;
}

TOrnamentData &TOrnamentData::instance()
{
    static TOrnamentData data;
    return data;
}

bool TOrnamentData::readDB(TTaskResult &result, const QSqlDatabase &database)
{
    clear();
    TSqlQuery query(database);
    // The order by number is what makes firstOfType() return the lowest-numbered ornament of a
    // type.
    if (!query.exec(result, QStringLiteral("SELECT * FROM C_ORNAMENT ORDER BY ORNAMENT_NUM")))
        return false;
    const QSqlRecord columns = query.record();
    auto index = [&columns](const char *name) { return columns.indexOf(QLatin1String(name)); };
    const int questionText = index("QUESTION_TEXT");
    const int number = index("ORNAMENT_NUM");
    const int description = index("ORN_DESC");
    const int group = index("ORNAMENT_GROUP");
    const int type = index("ORNAMENT_TYPE");
    const int useInType = index("USE_IN_TYPE_QUESTIONS");
    const int question = index("QUESTION");
    const int answer = index("ANSWER");
    const int questionAcc = index("QUESTION_ACC");
    const int answerAcc = index("ANSWER_ACC");
    const int answerTurn = index("ANSWER_TURN");
    while (query.next()) {
        auto ornament = QSharedPointer<TOrnament>::create();
        ornament->questionText.setSourceUtf8(query.valueByteArrayAt(questionText), true);
        ornament->number = query.valueIntAt(number);
        ornament->description.setSourceUtf8(query.valueByteArrayAt(description), true);
        ornament->group = query.valueIntAt(group);
        ornament->type = query.valueIntAt(type);
        ornament->useInTypeQuestions = query.valueBoolAt(useInType);
        // The flags record whether the column is NULL, and the path functions rely on them; the
        // pixmap functions test the bytes instead.
        ornament->hasQuestionAcc = !query.isNull(questionAcc);
        ornament->hasAnswerAcc = !query.isNull(answerAcc);
        ornament->hasAnswerTurn = !query.isNull(answerTurn);
        ornament->question = query.valueByteArrayAt(question);
        ornament->answer = query.valueByteArrayAt(answer);
        ornament->questionAcc = query.valueByteArrayAt(questionAcc);
        ornament->answerAcc = query.valueByteArrayAt(answerAcc);
        ornament->answerTurn = query.valueByteArrayAt(answerTurn);
        append(ornament);
    }
    retranslate();
    return true;
}

void TOrnamentData::retranslate()
{
    for (const auto &ornament : std::as_const(*this)) {
        ornament->questionText.retranslate();
        ornament->description.retranslate();
    }
}

QSharedPointer<TOrnament> TOrnamentData::findByNum(int number) const
{
    return findRecordByNum(*this, number);
}

QString TOrnamentData::ornamentTypeName(int type)
{
    // The type comes from the database unchecked, so a value outside the table yields an empty
    // name here.
    if (type < 0 || type >= int(std::size(typeNames)))
        return QString();
    return tr(typeNames[type]);
}

// The index in the result equals the type number, so a position chosen from it can be used as a
// type.
QStringList TOrnamentData::ornamentTypeNames()
{
    QStringList names;
    for (const char *name : typeNames)
        names.append(tr(name));
    return names;
}

// Together with otherGroups() for the same group, this covers the catalogue except the ornament
// left out. The result is empty when the group has no other member.
void TOrnamentData::sameGroupOthers(int group, int leftOutNum, QList<QSharedPointer<TOrnament>> &result) const
{
    result.clear();
    for (const auto &ornament : *this) {
        if (ornament->group == group && ornament->number != leftOutNum)
            result.append(ornament);
    }
}

void TOrnamentData::otherGroups(int group, QList<QSharedPointer<TOrnament>> &result) const
{
    result.clear();
    for (const auto &ornament : *this) {
        if (ornament->group != group)
            result.append(ornament);
    }
}

// Returns null when no ornament has the type, so test the result before use.
QSharedPointer<TOrnament> TOrnamentData::firstOfType(int type) const
{
    for (const auto &ornament : *this) {
        if (ornament->type == type)
            return ornament;
    }
    return {};
}

// Follows the order of the numbers, keeps repeats and drops unknown ones, so no null enters the
// result.
void TOrnamentData::ornamentsByNumbers(const QList<int> &numbers, QList<QSharedPointer<TOrnament>> &result) const
{
    result.clear();
    for (const int number : numbers) {
        if (const auto ornament = findByNum(number))
            result.append(ornament);
    }
}

// The reverse of ornamentsByNumbers(). Each pointer is dereferenced, so the list must not contain
// null.
QList<int> TOrnamentData::numbers(const QList<QSharedPointer<TOrnament>> &ornaments)
{
    QList<int> result;
    result.reserve(ornaments.size());
    for (const auto &ornament : ornaments)
        result.append(ornament->number);
    return result;
}
