#pragma once

#include "database/translated/translated_field.h"

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QStringList>
#include <QtGui/QPixmap>

class QSqlDatabase;
class TTaskResult;

// A musical ornament: pictures of it as written and as played (PNG, twice their display
// size), with variants carrying an accidental and a played variant of the turn. Only read;
// both texts are translated.
class TOrnament
{
public:
    int recordNum() const { return number; }

    QString questionImagePath(bool accidental) const;
    QString answerImagePath(bool accidental, bool turn) const;
    QPixmap questionPixmap(bool accidental, double devicePixelRatio) const;
    QPixmap answerPixmap(bool accidental, bool turn, double devicePixelRatio) const;

    // A picture kept at twice its display size, for a screen of that device pixel ratio:
    // halved below 2, else kept with ratio 2.
    static QPixmap scaledPixmap(const QByteArray &png, double devicePixelRatio);

    TTranslatedField<31> questionText;
    int number = 0;
    TTranslatedField<32> description;
    int group = 0;
    int type = 0;
    bool useInTypeQuestions = false;
    QByteArray question;
    QByteArray answer;
    QByteArray questionAcc;
    QByteArray answerAcc;
    QByteArray answerTurn;
    bool hasQuestionAcc = false;
    bool hasAnswerAcc = false;
    bool hasAnswerTurn = false;
};

// The ornaments in ascending number, read after the login into one program-wide object.
class TOrnamentData : public QList<QSharedPointer<TOrnament>>
{
    Q_DECLARE_TR_FUNCTIONS(TOrnamentData)

public:
    static TOrnamentData &instance();

    bool readDB(TTaskResult &result, const QSqlDatabase &database);
    void retranslate();
    int count() const { return int(size()); }

    QSharedPointer<TOrnament> findByNum(int number) const;
    // The names of the seven ornament types, translated now; the position is the type.
    static QStringList ornamentTypeNames();
    // The name of a type; empty for a value outside the names.
    static QString ornamentTypeName(int type);
    void sameGroupOthers(int group, int leftOutNum, QList<QSharedPointer<TOrnament>> &result) const;
    void otherGroups(int group, QList<QSharedPointer<TOrnament>> &result) const;
    QSharedPointer<TOrnament> firstOfType(int type) const;
    void ornamentsByNumbers(const QList<int> &numbers, QList<QSharedPointer<TOrnament>> &result) const;
    static QList<int> numbers(const QList<QSharedPointer<TOrnament>> &ornaments);
};
