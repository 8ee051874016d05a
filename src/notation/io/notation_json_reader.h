#pragma once

#include "notation/io/notation_reader.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QStringList>

// Reads the JSON form of a notation document: every element an object with its name in
// "$", its attributes as members, its children in the array "zzz" and its texts in
// "characters" and "CDATA". Attributes come in name order.
class TNotationJsonReader : public INotationReader
{
    Q_DECLARE_TR_FUNCTIONS(TNotationJsonReader)

public:
    explicit TNotationJsonReader(const QJsonObject &root);

    int AttributeCount() override;
    // Strings as they are, booleans as "yes" and "no", numbers as decimal text (whole
    // numbers without exponent); another type gives a text that no value check accepts.
    void Attribute(int index, QString &name, QString &value) override;
    QString ElementEndRead(const QString &name) override;
    QString CDataRead() override;
    QString ElementText() override;
    bool NextStartElement(QString &name) override;
    QString TopElementRead(const QString &expectedName) override;
    void SkipElement() override;

private:
    // One open element whose children are being delivered.
    struct Level
    {
        // The element's name, handed out again at its end.
        QString name;
        QJsonArray children;
        int next = 0;
    };

    // Makes element the current one; opens a level when it has children.
    QString Enter(const QJsonObject &element);
    // Closes the level that entering the current element opened, if it is still open.
    void LevelOfCurrentClose();
    QString TextMember(const QString &member);

    QJsonObject mRoot;
    QJsonObject mCurrent;
    // The positions of the current element's attributes among its members, with their
    // names (taken once, while the members are walked).
    QList<int> mAttributes;
    QStringList mAttributeNames;
    QList<Level> mLevels;
    // The top level belongs to the current element and none of its children was entered.
    bool mCurrentOwnsTopLevel = false;
    // The current element has no children member and has not ended yet: the next
    // NextStartElement ends it, as in XML, instead of handing out its parent's next child.
    bool mCurrentChildless = false;
    QString mCurrentName;
};
