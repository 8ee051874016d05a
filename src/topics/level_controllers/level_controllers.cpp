/*
 * Loads and saves a level's answer controllers and narrows them down to what one question may
 * offer. readChildren and writeChildren move the flags between the controllers array and one
 * L_CONTROLLER row, packing two of them into the bits of one column. prepareQuestion works on a
 * copy, so the level keeps its own flags, and then calls count and defaultController on that copy.
 * Both answer from the array, so the restrictions have to be applied first.
 */
#include "topics/level_controllers/level_controllers.h"

#include "core/drill_settings.h"
#include "core/task_result.h"
#include "core/text/text_helpers.h"
#include "database/sql/sql_query.h"
#include "database/topic_levels/topic_level_batch.h"

#include <QtCore/QStringList>

#include <algorithm>

#include <memory>

namespace {

const QString ControllerTable = QStringLiteral("L_CONTROLLER");
const QString PianoColumn = QStringLiteral("PIANO_CONTROLLER");
const QString GuitarColumn = QStringLiteral("GUITAR_CONTROLLER");
const QString SolfegeColumn = QStringLiteral("SOLFEGE_CONTROLLER");
const QString MidiInColumn = QStringLiteral("MIDI_IN_CONTROLLER");
const QString DefaultColumn = QStringLiteral("DEFAULT_CONTROLLER");
const QString DisableOtherColumn = QStringLiteral("DISABLE_OTHER_ENTRY");

// The keyboard and the piano roll share one column.
constexpr int KeyboardBit = 1;
// With both on, the column holds 1 + 2 = 3; a stored 2 reads back as the piano roll without the
// keyboard.
constexpr int PianoRollBit = 2;

} // namespace

bool TLevelControllers::readChildren(TTaskResult &result, TTopicLevelBatch &batch, int levelNum)
{
    std::unique_ptr<TSqlQuery> query;
    if (!batch.tableQuery(result, query, levelNum, ControllerTable))
        return false;

    // A level without a row offers no controllers.
    controllers.fill(false);
    defaultIndex = -1;
    disableOtherEntry = false;
    if (query->next()) {
        const int piano = query->valueInt(PianoColumn);
        controllers[Keyboard] = (piano & KeyboardBit) != 0;
        controllers[Guitar] = query->valueInt(GuitarColumn) != 0;
        controllers[SolfegeLadder] = query->valueInt(SolfegeColumn) != 0;
        controllers[MidiDevice] = query->valueInt(MidiInColumn) != 0;
        controllers[PianoRoll] = (piano & PianoRollBit) != 0;
        defaultIndex = query->valueInt(DefaultColumn);
        disableOtherEntry = query->valueInt(DisableOtherColumn) != 0;
    }
    // next() returns false for a failed fetch as well as for a missing row, so this test is what
    // tells a level without controllers from a broken read.
    if (query->hasError()) {
        result.setDatabaseError(query->lastError().text(), query->lastQuery(), 0);
        return false;
    }
    return true;
}

bool TLevelControllers::writeChildren(TTaskResult &result, const QSqlDatabase &database, int levelNum) const
{
    TSqlQuery query(database);
    if (!query.prepareInsert(result, ControllerTable, TSqlQuery::uoiUpdateOrInsert))
        return false;
    query.bindInt(QStringLiteral(":LEVEL_DEF_NUM"), levelNum);
    query.bindInt(DefaultColumn, defaultIndex);
    query.bindInt(DisableOtherColumn, disableOtherEntry ? 1 : 0);
    query.bindInt(GuitarColumn, controllers[Guitar] ? 1 : 0);
    query.bindInt(SolfegeColumn, controllers[SolfegeLadder] ? 1 : 0);
    query.bindInt(MidiInColumn, controllers[MidiDevice] ? 1 : 0);
    query.bindInt(PianoColumn,
                  (controllers[Keyboard] ? KeyboardBit : 0) + (controllers[PianoRoll] ? PianoRollBit : 0));
    return query.exec(result);
}

int TLevelControllers::count() const
{
    return int(std::count(controllers.cbegin(), controllers.cend(), true));
}

int TLevelControllers::defaultController() const
{
    // The piano roll is tried before the MIDI device although its index is higher, so the loop
    // names the controllers instead of counting from 0 to 4.
    for (const Controller controller : {Keyboard, Guitar, SolfegeLadder, PianoRoll}) {
        if (controllers[controller])
            return controller;
    }
    return controllers[MidiDevice] ? MidiDevice : -1;
}

bool TLevelControllers::usesScreenControllers() const
{
    // prepareQuestion sets enabled. While it still has its initial false, the answer is false even
    // with the keyboard allowed.
    return enabled
        && (controllers[Keyboard] || controllers[Guitar] || controllers[SolfegeLadder] || controllers[PianoRoll]);
}

void TLevelControllers::prepareQuestion(TLevelControllers &questionCopy, QString &instruction,
                                        const ClassControllers *studentClass, const TLevelControllers &level,
                                        bool ignoreClass)
{
    questionCopy = level;
    questionCopy.entryEnabled = false;
    auto &allowed = questionCopy.controllers;
    // Each test below can only switch a controller off: one the level does not allow stays off
    // whatever the class permits.
    if (!ignoreClass && studentClass) {
        allowed[Keyboard] = allowed[Keyboard] && (studentClass->keyboardFlags & KeyboardBit) != 0;
        allowed[Guitar] = allowed[Guitar] && studentClass->guitar;
        allowed[SolfegeLadder] = allowed[SolfegeLadder] && studentClass->solfegeLadder;
        allowed[PianoRoll] = allowed[PianoRoll] && (studentClass->keyboardFlags & PianoRollBit) != 0;
        allowed[MidiDevice] = allowed[MidiDevice] && studentClass->midiDevice;
    }
    // The program may forbid MIDI input whatever the class allows.
    allowed[MidiDevice] = allowed[MidiDevice] && TDrillSettings::current().midiInput;

    // The stored index may be -1 or out of range, so the bounds are tested before it indexes the
    // array, which does no check of its own. Say a level allows guitar and MIDI and starts with
    // guitar (1): for a class without guitar allowed[1] is false, and the start moves to 3.
    const int start = questionCopy.defaultIndex;
    if (start < 0 || start >= ControllerCount || !allowed[start])
        questionCopy.defaultIndex = questionCopy.defaultController();
    // With nothing left, enabled turns false and the start index is already -1 by now.
    questionCopy.enabled = questionCopy.count() > 0;

    // Named in the order students meet them on the form, the external device last.
    QStringList names;
    if (allowed[Keyboard])
        names.append(tr("keyboard"));
    if (allowed[Guitar])
        names.append(tr("guitar"));
    if (allowed[SolfegeLadder])
        names.append(tr("solfege ladder"));
    if (allowed[PianoRoll])
        names.append(tr("piano roll"));
    if (allowed[MidiDevice])
        names.append(tr("your MIDI device"));
    instruction = joinWithOr(names);
}
