#pragma once

#include "notation/model/notation_score.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_image.h"

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <optional>

// One answer choice: a caption, a score, a picture or a sound.
class TDrill::Choice
{
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QSharedPointer<TNotationScore> notation MEMBER notation)
    Q_PROPERTY(std::optional<QString> notationXml MEMBER notationXml)
    Q_PROPERTY(std::optional<TDrill::Image> image MEMBER image)
    Q_PROPERTY(int audioExtractNum MEMBER audioExtractNum)
    Q_PROPERTY(QString audio MEMBER audio)
    Q_PROPERTY(int midiExtractNum MEMBER midiExtractNum)
    Q_PROPERTY(QString midi MEMBER midi)
    Q_PROPERTY(QSharedPointer<TSMF> smf MEMBER smf)
    Q_PROPERTY(double spacingBelow MEMBER spacingBelow)

public:
    Choice() = default;
    explicit Choice(const QString &text);

    friend bool operator==(const Choice &a, const Choice &b) = default;

    QString text;
    QSharedPointer<TNotationScore> notation;
    std::optional<QString> notationXml; // Base64 of the MusicXML form of notation
    std::optional<Image> image;
    int audioExtractNum = 0;
    QString audio;
    int midiExtractNum = 0;
    QString midi;
    QSharedPointer<TSMF> smf;
    double spacingBelow = 0.0;
};

Q_DECLARE_METATYPE(TDrill::Choice)
