#pragma once

#include "../../../../content/topics/support/library_fixture.h"

#include "application/session/app_session.h"
#include "content/library/question_extract.h"
#include "content/music/clef_type.h"
#include "forms/admin/question_extract/question_extract_options.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/controls/part_label_buttons.h"
#include "notation/options/notation_content_options.h"
#include "notation/symbols/notation_note.h"
#include "notation/widget/notation_widget.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <functional>
#include <memory>

// The notation a test extract holds: parts of four 4/4 bars of quarter notes (voice 1) and
// half notes (voice 2), with the rows and widgets asked for.
struct TExtractScoreSpec
{
    int parts = 1;
    int bars = 4;
    bool secondVoice = false;
    // Part 0, bar 1: the second quarter note is tied to the third.
    bool tiedPair = false;
    bool chordAbove = false;
    bool chordBelow = false;
    // Two chord-symbol rows below the staff, outside a label row.
    bool twoChordRowsBelow = false;
    bool figuredBass = false;
    bool labelAbove = false;
    bool labelBelow = false;
    // A library text widget type (3 combo, 4 edit, 5 radio, 6 check box) placed below the
    // staff on the first beat of every bar, with a chord-symbol widget beside it.
    int textWidgetType = 0;
    // Part 0 treble and part 1 bass, braced, both named.
    bool trebleBass = false;
};

// The bars of one voice, as voice_text.h writes them.
inline QStringList extractVoiceBars(int bars, bool secondVoice)
{
    QStringList list;
    for (int b = 0; b < bars; ++b)
        list.append(secondVoice ? QStringLiteral("2=G 2=A") : QStringLiteral("4=C 4=D 4=D 4=F"));
    return list;
}

inline void extractScoreBuild(TNotationScore &score, const TExtractScoreSpec &spec)
{
    using namespace TNotationBarWidgetTypeNS;
    for (int p = 0; p < spec.parts; ++p) {
        scoreBarsFill(score, extractVoiceBars(spec.bars, false));
        TNotationPart *part = score.Part(p);
        if (spec.secondVoice) {
            const QStringList second = extractVoiceBars(spec.bars, true);
            for (int b = 0; b < spec.bars; ++b)
                voiceFromText(*part->Measure(b)->Voice(1), second.at(b));
        }
    }
    if (spec.tiedPair && spec.bars > 1)
        score.Part(0)->MeasureAt(1)->VoiceAt(0)->Event(1)->NoteAt(0)->tieState = 1;
    if (spec.trebleBass && spec.parts >= 2) {
        score.Part(0)->partName = QStringLiteral("Right hand");
        score.Part(0)->hasBrace = true;
        score.Part(1)->partName = QStringLiteral("Left hand");
        score.Part(1)->ClefSetAt(TClefTypeNS::ctBass, 0, 0);
    }
    score.PartsMeasuresEqualize();

    const auto row = [&score, &spec](bool above, int type, int offset, const QString &text) {
        const int n = score.RowCount(above);
        score.RowInsert(above, n, type, 0, 20, TNotationAlignNS::AlignCenter);
        for (int b = 0; b < spec.bars; ++b) {
            TNotationBarWidget *widget = widgetAdd(score, b, offset, above, n, type);
            widget->text = text.contains(QLatin1String("%1")) ? text.arg(b + 1) : text;
            if (type == bwtChordSymbol)
                static_cast<TNotationBarChord *>(widget)->chordNum = above ? 0 : 1;
        }
    };
    if (spec.chordAbove)
        row(true, bwtChordSymbol, 0, QString());
    if (spec.labelAbove)
        row(true, bwtLabel, 0, QStringLiteral("above %1"));
    if (spec.figuredBass)
        row(false, bwtLabelFiguredBass, 0, QStringLiteral("6"));
    if (spec.labelBelow)
        row(false, bwtLabel, 2400, QStringLiteral("below %1"));
    if (spec.chordBelow || spec.twoChordRowsBelow)
        row(false, bwtChordSymbol, 0, QString());
    if (spec.twoChordRowsBelow)
        row(false, bwtChordSymbol, 4800, QString());
    if (spec.textWidgetType > 0)
        row(false, spec.textWidgetType, 0, QStringLiteral("item %1"));
}

inline QByteArray extractNative(const TExtractScoreSpec &spec)
{
    TNotationScore score;
    extractScoreBuild(score, spec);
    return score.SaveData(false);
}

inline QByteArray extractMusicXml(const TExtractScoreSpec &spec)
{
    TNotationScore score;
    extractScoreBuild(score, spec);
    return score.MusicXmlData();
}

// The content library of the dialog tests: the library fixture's database and store, and a
// session whose chord-name map comes from the default syllabus of that database.
class TExtractOptionsFixture
{
public:
    bool open(QString &error)
    {
        if (!library.open(error))
            return false;
        session = std::make_unique<TAppSession>();
        session->setDatabase(library.database());
        if (!session->reloadSyllabi(true, true)) {
            error = QStringLiteral("the syllabi do not load");
            return false;
        }
        session->chordsUpdated();
        if (session->chordSymbolMap().isEmpty()) {
            error = QStringLiteral("the default syllabus gives no chord names");
            return false;
        }
        return true;
    }

    // An extract holding the notation bytes.
    TContentExtractPtr addNotation(const QByteArray &bytes, const QString &fileName = QStringLiteral("extract.kdml"))
    {
        const int number = library.addFile(cmtNotation, bytes, fileName);
        return TContentFileData::instance()->findExtract(number);
    }

    // A question of the type whose link of the usage names the extract, with the options text.
    TContentQuestionPtr addQuestion(int questionType, TQuestionExtract::TExtractUsage usage,
                                    const TContentExtractPtr &extract, const QString &optionsText = QString())
    {
        const TContentQuestionPtr question = library.addQuestion(++mLastQuestion, questionType, {{usage, extract->extractNum}});
        question->questionExtract(usage)->optionsText = optionsText;
        question->questionExtract(usage)->setModified(false);
        question->setModified(false);
        return question;
    }

    TLibraryFixture library;
    std::unique_ptr<TAppSession> session;

private:
    int mLastQuestion = 700;
};

// The dialog's own widgets, found by object name.
inline TNotation *dialogNotation(TQuestionExtractOptions &dialog)
{
    return dialog.findChild<TNotation *>(QStringLiteral("notation"));
}

inline TPartLabelButtons *dialogPartStrip(TQuestionExtractOptions &dialog, int part)
{
    TNotation *notation = dialogNotation(dialog);
    return part < notation->PartCount() ? qobject_cast<TPartLabelButtons *>(notation->Part(part)->labelButton.data())
                                        : nullptr;
}

inline TPartLabelButtons *dialogRowStrip(TQuestionExtractOptions &dialog, bool above, int widgetType)
{
    return qobject_cast<TPartLabelButtons *>(dialogNotation(dialog)->RowEditorFind(above, widgetType));
}

// The options of a text as the drill reads them, for comparing parsed values.
inline TNotationContentOptions parsedOptions(const QString &text, int partCount)
{
    TNotationContentOptions options;
    options.fromString(text, partCount);
    return options;
}

// Answers the message boxes that open while it lives by the button of the given text, and
// keeps for each what it showed and which button was its default.
class TQuestionBoxAnswer : public QObject
{
public:
    explicit TQuestionBoxAnswer(const QString &answer)
        : mAnswer(answer)
    {
        connect(&mPoll, &QTimer::timeout, this, &TQuestionBoxAnswer::poll);
        mPoll.start(0);
    }

    QStringList titles;
    QStringList texts;
    // The informative and the detailed text.
    QStringList details;
    QList<QStringList> buttons;
    QStringList defaults;
    QList<QMessageBox::Icon> icons;

private:
    void poll()
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(window);
            if (!box || !box->isVisible() || box->property("answered").toBool())
                continue;
            box->setProperty("answered", true);
            titles.append(box->windowTitle());
            texts.append(box->text());
            details.append(box->informativeText() + QLatin1Char('\n') + box->detailedText());
            icons.append(box->icon());
            defaults.append(box->defaultButton() ? box->defaultButton()->text() : QString());
            QStringList names;
            QAbstractButton *chosen = nullptr;
            for (QAbstractButton *button : box->buttons()) {
                names.append(button->text());
                if (button->text() == mAnswer)
                    chosen = button;
            }
            buttons.append(names);
            (chosen ? chosen : box->buttons().constFirst())->click();
        }
    }

    QString mAnswer;
    QTimer mPoll;
};
