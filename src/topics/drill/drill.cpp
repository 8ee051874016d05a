#include "topics/drill/drill.h"

#include "topics/drill/drill_question.h"

#include <QtCore/QCoreApplication>

TDrill::TDrill(TTopic *topic, QObject *parent)
    : QObject(parent)
    , topic(topic)
{
}

TDrill::~TDrill() = default;

TIntTextList TDrill::questionTypeNames(int appNum, bool notationOnly)
{
    // The single-product application 1 records answers but has no written harmony.
    constexpr int recordingApp = 1;
    TIntTextList list;
    if (!notationOnly) {
        list.add(Question::MultipleChoice, QCoreApplication::translate("Question", "Multiple Choice"));
        list.add(Question::ExtendedChoices, QCoreApplication::translate("Question", "Extended Choices"));
        list.add(Question::EnterText, QCoreApplication::translate("Question", "Free Text"));
        list.add(Question::Tap, QCoreApplication::translate("Question", "Tapping"));
        if (appNum == recordingApp)
            list.add(Question::Record, QCoreApplication::translate("Question", "Record"));
        list.add(Question::Presentation, QCoreApplication::translate("Question", "Presentation"));
    }
    list.add(Question::UpdateNotation, QCoreApplication::translate("Question", "Notate"));
    list.add(Question::HighlightNotation, QCoreApplication::translate("Question", "Highlight"));
    list.add(Question::EnterChordSymbols, QCoreApplication::translate("Question", "Chord Symbols"));
    if (appNum != recordingApp) {
        list.add(Question::FourPartWriting, QCoreApplication::translate("Question", "Four-Part Writing"));
        list.add(Question::Counterpoint, QCoreApplication::translate("Question", "Counterpoint"));
        list.add(Question::EnterBarLines, QCoreApplication::translate("Question", "Bar Lines"));
        list.add(Question::EnterBeaming, QCoreApplication::translate("Question", "Beaming"));
        list.add(Question::EnterKeySig, QCoreApplication::translate("Question", "Key Signature"));
    }
    list.add(Question::EnterNotationText, notationOnly ? QCoreApplication::translate("Question", "Text") : QCoreApplication::translate("Question", "Notation Text"));
    list.add(Question::Creative, QCoreApplication::translate("Question", "Creative"));
    return list;
}
