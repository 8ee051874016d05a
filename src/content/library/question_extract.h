#pragma once

#include "content/media/content_image_properties.h"
#include "core/object_counter.h"
#include "database/records/data_record.h"
#include "database/records/undo_life_token.h"
#include "topics/drill/drill_video.h"

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>

#include <memory>

class TContentExtract;

// A link from a library question (CHOICE_NUM 0) or one of its choices to a content
// extract, in one role (the usage). The link's options are kept in the form its usage's
// media kind needs: image display properties, video options or a text.
class TQuestionExtract : public TDataRecord, public TObjectCounter<TQuestionExtract>
{
    Q_GADGET

public:
    enum TExtractUsage {
        ChoiceDrillText = 0,
        SubTypeUnused = ChoiceDrillText,
        ChoiceDrillAudio = 1,
        ChoiceDrillImage = 2,
        ChoiceDrillNotation = 3,
        ChoiceDrillMidi = 4,
        ChoiceDrillExtendedText = 9,
        ChoiceResultAudio = 10,
        ChoiceResultImage = 11,
        ChoiceResultNotationShow = 12,
        ChoiceResultNotationPlay = 13,
        ChoiceResultMidi = 14,
        ChoiceResultImage2 = 15,
        ChoiceResultNotationShow2 = 16,
        DrillAudio = 20,
        DrillImage = 21,
        NotationShow = 22,
        NotationPlay = 23,
        NotationUpdate = 24,
        NotationBlank = 25,
        NotationCorrect = 26,
        NotationStarting = 27,
        AudioStarting = 28,
        DrillMidi = 29,
        MidiStarting = 30,
        DrillVideo = 31,
        DrillImage2 = 32,
        NotationShow2 = 33,
        NUM_EXTRACT_USAGES = 34
    };
    Q_ENUM(TExtractUsage)

    // The media kinds of the usages (those of the content files); they decide how a link's
    // options are stored.
    enum MediaKind { mkNone = 0, mkAudio = 1, mkImage = 2, mkNotation = 3, mkMidi = 4, mkVideo = 5 };

    TQuestionExtract() = default;
    TQuestionExtract(const TQuestionExtract &other) = default;
    TQuestionExtract &operator=(const TQuestionExtract &other) = default;

    static MediaKind mediaKind(int usage);

    // Record.
    void bindValues(TSqlQuery &query, bool keyOnly) const override;
    QString keyString() const override;
    QString tableName() const override;

    // The options in their stored form (compact JSON for image and video usages, else the
    // text), and the reverse, by the usage's media kind.
    QByteArray optionsBytes() const;
    void setOptionsBytes(const QByteArray &bytes);

    int questionNum = 0;
    int choiceNum = 0;
    TExtractUsage extractUsage = ChoiceDrillText;
    int extractNum = 0;
    QString optionsText;
    TContentImageProperties imageProperties;
    TDrill::Video videoOptions;
};

using TQuestionExtractPtr = QSharedPointer<TQuestionExtract>;
// The links of a question or a choice by usage, one per usage.
using TQuestionExtractMap = QMap<TQuestionExtract::TExtractUsage, TQuestionExtractPtr>;

// The content extract that the link of a usage names: null without a link, with an
// extract number of 0 or less, or when the content-file data does not hold it.
QSharedPointer<TContentExtract> extractForUsage(const TQuestionExtractMap &links, TQuestionExtract::TExtractUsage usage);

// Points the link of the usage in a question's or a choice's map at the extract: an
// existing link is kept (its deleted mark cleared; the options replaced when the extract
// changes, or by a non-empty text that differs), else a new link marked inserted is added.
// Extract number 0 marks an existing link deleted, except for a blank notation, whose link
// names no extract.
void setExtractLink(TQuestionExtractMap &links, int questionNum, TQuestionExtract::TExtractUsage usage, int extractNum,
                    int choiceNum, const QString &options);

// Whether any link of the map needs writing.
bool anyLinkModified(const TQuestionExtractMap &links);

// Writes every link that needs writing in usage order and takes the deleted ones out of
// the map once written (back at rollback of the transaction); false at the first failure.
// life is the token of the record that holds the map.
bool writeLinks(TQuestionExtractMap &links, const TUndoLifeToken &life, TTaskResult &result, TSqlQuery &query);
