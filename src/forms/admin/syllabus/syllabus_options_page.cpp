/*
 * Keeps three editors in a stack and lets the kind number decide which one is in front and which
 * one is copied back. titleFor has to run first: it loads the editor, brings it forward and stores
 * the syllabus number and kind that helpUrl and scrapePage read later. titleFor and scrapePage
 * each look the syllabus up by number, so no record pointer is held between them and a save goes
 * to the record the session's list holds at that moment.
 */
#include "forms/admin/syllabus/syllabus_options_page.h"

#include "application/session/app_session.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "widget/editors/syllabus_options_chord_widget.h"
#include "widget/editors/syllabus_options_time_sig_widget.h"
#include "widget/editors/syllabus_options_widget.h"

#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

TSyllabusOptionsPage::TSyllabusOptionsPage(int formId, TAdminSession *session, QWidget *parent)
    : TAdminPage(formId, session, parent)
{
    mDrillOptions = new TSyllabusOptionsWidget(this);
    mDrillOptions->fillChoices();
    mChordOptions = new TSyllabusOptionsChordWidget(this);
    mChordOptions->loadChords();
    mTimeSigOptions = new TSyllabusOptionsTimeSigWidget(this);
    mStack = new QStackedWidget(this);
    mStack->addWidget(mDrillOptions);
    mStack->addWidget(mChordOptions);
    mStack->addWidget(mTimeSigOptions);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mStack);
}

TSyllabusOptionsPage::~TSyllabusOptionsPage() = default;

// Null when the page's session is not a TAppSession, which is why callers test the result before
// asking for the syllabi.
TAppSession *TSyllabusOptionsPage::session() const
{
    return qobject_cast<TAppSession *>(appSession());
}

QString TSyllabusOptionsPage::titleFor(int syllabusNum, int kind)
{
    QString title;
    TSyllabusPtr syllabus;
    if (TAppSession *appSession = session(); appSession && appSession->syllabi())
        syllabus = appSession->syllabi()->findSyllabus(syllabusNum);
    // With no session, no list or an unknown number, a blank syllabus stands in so that the
    // editors still have options to show. It is not added to the list.
    if (!syllabus)
        syllabus = TSyllabusPtr::create();
    const QString name = syllabus->name.text();
    switch (kind) {
    case DrillOptions:
        mDrillOptions->showOptions(session(), syllabus->drillOptions, true);
        mStack->setCurrentWidget(mDrillOptions);
        title = tr("Drill Options - %1").arg(name);
        break;
    case ChordOptions:
        mChordOptions->showOptions(syllabus->drillOptions);
        mStack->setCurrentWidget(mChordOptions);
        title = tr("Chord Options - %1").arg(name);
        break;
    case BeamingOptions:
        mTimeSigOptions->showOptions(syllabus->drillOptions);
        mStack->setCurrentWidget(mTimeSigOptions);
        title = tr("Beaming - %1").arg(name);
        break;
    // Another kind leaves the front editor as it was and the title empty, but its number is still
    // stored below; helpUrl and scrapePage then take their own default branches.
    default:
        break;
    }
    mSyllabusNum = syllabusNum;
    mKind = kind;
    mStack->adjustSize();
    adjustSize();
    return title;
}

QString TSyllabusOptionsPage::helpUrl() const
{
    switch (mKind) {
    case DrillOptions:
        return QStringLiteral("/admin/syllabus_drill.html");
    case ChordOptions:
        return QStringLiteral("/admin/syllabus_chord.html");
    case BeamingOptions:
        return QStringLiteral("/admin/syllabus_beaming.html");
    default:
        return QString();
    }
}

void TSyllabusOptionsPage::refreshPage()
{
    mDrillOptions->refreshChoices();
    mChordOptions->retranslate();
    mTimeSigOptions->retranslate();
}

bool TSyllabusOptionsPage::scrapePage()
{
    // Both fields start at 0, so before the first titleFor there is nothing to copy, and that
    // counts as success.
    if (mSyllabusNum <= 0 || mKind <= 0)
        return true;
    TAppSession *appSession = session();
    const TSyllabusPtr syllabus =
        appSession && appSession->syllabi() ? appSession->syllabi()->findSyllabus(mSyllabusNum) : TSyllabusPtr();
    // The syllabus may have left the list or been flagged deleted since it was shown. Its values
    // then have nowhere to go, and true keeps that from looking like a refused entry.
    if (!syllabus || syllabus->deletedFlag())
        return true;
    switch (mKind) {
    case DrillOptions:
        mDrillOptions->scrapeOptions(syllabus->drillOptions);
        return true;
    case ChordOptions:
        return mChordOptions->scrapeOptions(syllabus->drillOptions);
    case BeamingOptions:
        return mTimeSigOptions->scrapeOptions(syllabus->drillOptions);
    default:
        return true;
    }
}
