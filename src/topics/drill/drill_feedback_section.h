/*
 * Declares the data that feedback is made of: sections carrying text, images, notation and sound,
 * and groups that list sections under one heading. Both are nested in TDrill but defined here, so
 * drill.h has to come first. Their Q_PROPERTY entries let generic code read the data by name
 * through the meta-object.
 */
#pragma once

#include "notation/model/notation_score.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_image.h"

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <optional>

// A captioned block of feedback, and the groups in which feedback shows such blocks.
// Sections are always held through shared pointers.

class TDrill::FeedbackSection
{
    Q_GADGET
    Q_PROPERTY(QString caption MEMBER caption)
    Q_PROPERTY(QString feedbackText MEMBER feedbackText)
    Q_PROPERTY(std::optional<TDrill::Image> image MEMBER image)
    Q_PROPERTY(QSharedPointer<TNotationScore> notation MEMBER notation)
    Q_PROPERTY(std::optional<QString> notationXml MEMBER notationXml)
    Q_PROPERTY(QSharedPointer<TSMF> notationSMF MEMBER notationSMF)
    Q_PROPERTY(std::optional<TDrill::Image> image2 MEMBER image2)
    Q_PROPERTY(QSharedPointer<TNotationScore> notation2 MEMBER notation2)
    Q_PROPERTY(std::optional<QString> notation2Xml MEMBER notation2Xml)
    Q_PROPERTY(QSharedPointer<TSMF> notation2SMF MEMBER notation2SMF)
    Q_PROPERTY(QString playCaption MEMBER playCaption)
    Q_PROPERTY(int playAudioExtractNum MEMBER playAudioExtractNum)
    Q_PROPERTY(QString playAudioUrl MEMBER playAudioUrl)
    Q_PROPERTY(int playMidiExtractNum MEMBER playMidiExtractNum)
    Q_PROPERTY(QString playMidiUrl MEMBER playMidiUrl)
    Q_PROPERTY(QSharedPointer<TSMF> playSMF MEMBER playSMF)

public:
    QString caption;
    QString feedbackText;
    std::optional<Image> image;
    QSharedPointer<TNotationScore> notation;
    // An optional tells absent XML from XML that is present but empty, which a plain QString
    // compared by content would not.
    std::optional<QString> notationXml;
    QSharedPointer<TSMF> notationSMF;
    std::optional<Image> image2;
    QSharedPointer<TNotationScore> notation2;
    std::optional<QString> notation2Xml;
    QSharedPointer<TSMF> notation2SMF;
    QString playCaption;
    int playAudioExtractNum = 0;
    QString playAudioUrl;
    int playMidiExtractNum = 0;
    QString playMidiUrl;
    QSharedPointer<TSMF> playSMF;
};

// The kind of a group decides its heading and icon, which are sent but never read back.
class TDrill::FeedbackSectionGroup
{
    // The meta-object offers the computed heading and icon, which have no setter, while kind,
    // headingText and iconText are not properties at all. Code that copies a group by its
    // properties alone therefore carries over only the sections.
    Q_GADGET
    Q_PROPERTY(QString heading READ heading)
    Q_PROPERTY(QString icon READ icon)
    Q_PROPERTY(QList<QSharedPointer<TDrill::FeedbackSection>> sections MEMBER sections)

public:
    enum Kind {
        Custom = 0, // heading and icon as given
        QuestionKind,
        CorrectAnswer,
        IncorrectAnswer,
        YourAnswer,
        MissedAnswer,
        Original,
        Modified
    };

    // Sections compare by pointer: two groups holding separate sections with equal contents are
    // unequal.
    friend bool operator==(const FeedbackSectionGroup &a, const FeedbackSectionGroup &b) = default;

    // Empty for kind 0 and for kinds out of range.
    static QString iconName(int kind);

    QString heading() const;
    QString icon() const;

    // Held as int, so it may lie outside Kind; heading() and icon() then return empty strings.
    int kind = Custom;
    QString headingText;
    QString iconText;
    // Copying a group shares its sections, so a change to one shows in both copies.
    QList<QSharedPointer<FeedbackSection>> sections;
};

Q_DECLARE_METATYPE(TDrill::FeedbackSection)
Q_DECLARE_METATYPE(TDrill::FeedbackSectionGroup)
