#pragma once

// What the main window's tests of the instrument topics share: an instrument included in a
// level from the level editor's instrument page, as a user picks it.

#include "content/reference/instrument_data.h"
#include "topics/level_editor/level_editor_instrument.h"
#include "widget/value/list_widget.h"

#include <QtTest/QtTest>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QToolButton>

namespace TInstrumentLevel {

// Includes the instrument from its family's available list on the editor's instrument page.
inline void includeInstrument(TLevelEditorInstrument *page, int number)
{
    auto *groups = page->findChild<TListWidget *>(QStringLiteral("groupList"));
    auto *available = page->findChild<TListWidget *>(QStringLiteral("availableList"));
    QVERIFY(groups && available);
    const auto instrument = TInstrumentData::instance().instruments.findByNum(number);
    QVERIFY(instrument);
    const int groupRow = groups->rowOfValue(instrument->groups.constFirst());
    QVERIFY(groupRow >= 0);
    QTest::mouseClick(groups->viewport(), Qt::LeftButton, Qt::NoModifier,
                      groups->visualItemRect(groups->item(groupRow)).center());
    const int row = available->rowOfValue(number);
    QVERIFY(row >= 0);
    QListWidgetItem *item = available->item(row);
    available->scrollToItem(item);
    QTest::mouseClick(available->viewport(), Qt::LeftButton, Qt::NoModifier, available->visualItemRect(item).center());
    QTest::mouseClick(page->findChild<QToolButton *>(QStringLiteral("btnInclude")), Qt::LeftButton);
}

} // namespace TInstrumentLevel
