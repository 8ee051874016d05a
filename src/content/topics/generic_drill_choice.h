#pragma once

#include "content/media/content_image_properties.h"
#include "notation/model/notation_score.h"

#include <QtCore/QByteArray>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

class TContentExtract;
class TQuestionChoice;

// One choice of a library question as the drill shows it. The properties are what the
// assessor stores; the other members are found again from the question after a stored
// choice is read back. Copies share the pointed-to objects.
class TGenericDrillChoice
{
    Q_GADGET
    Q_PROPERTY(int questionChoiceIndex MEMBER questionChoiceIndex)
    Q_PROPERTY(QString drillLabel MEMBER drillLabel)
    Q_PROPERTY(QSharedPointer<TNotationScore> drillNotation MEMBER drillNotation)
    Q_PROPERTY(int playExtractNum MEMBER playExtractNum)
    Q_PROPERTY(int imageExtractNum MEMBER imageExtractNum)

public:
    int questionChoiceIndex = -1; // in the question's choice list
    QString drillLabel;
    QSharedPointer<TNotationScore> drillNotation; // as shown, for notation choices
    int playExtractNum = -1;  // 0 or less: none
    int imageExtractNum = -1; // 0 or less: none

    // Not stored.
    QSharedPointer<TQuestionChoice> libraryChoice;
    QByteArray imageData;
    TContentImageProperties imageProperties;
    QSharedPointer<TContentExtract> imageExtract;
    QSharedPointer<TContentExtract> playExtract;
};

using TGenericDrillChoicePtr = QSharedPointer<TGenericDrillChoice>;
using TGenericDrillChoiceList = QList<TGenericDrillChoicePtr>;

Q_DECLARE_METATYPE(TGenericDrillChoice)
