/*
 * Drives AMLevelsDelegate by hand, without a view, through the calls a view would make:
 * createEditor(), setEditorData(), updateEditorGeometry() and setModelData(). A one-row model in
 * memory stands behind it and records what the delegate writes under each role. The columns depend
 * on each other in one place: the edit value in column 2 is the mode, and it decides whether
 * column 1 is edited as a note name or as a multiplier. Tests therefore store the mode before they
 * ask for an editor.
 */
#include "widget/sound/am_levels_delegate.h"

#include <QtCore/QAbstractTableModel>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyleOptionViewItem>

#include <memory>

namespace {

// One row of partials that keeps the display and edit roles apart, as the delegate's
// combo boxes write both.
class TPartialsModel : public QAbstractTableModel
{
public:
    // A valid parent has no rows or columns, which keeps the table flat.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 1; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 5; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The row is left out of the key because there is only one. A role that was never written
        // gives an invalid QVariant, with no fallback from edit to display.
        return mValues.value({index.column(), role});
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        // insert() replaces an earlier value under the same column and role, so the tests read
        // back the last write.
        mValues.insert({index.column(), role}, value);
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex &) const override
    {
        return Qt::ItemIsEnabled | Qt::ItemIsEditable;
    }

private:
    // Keyed by column and role, so a write to one role can't disturb the other.
    QMap<QPair<int, int>, QVariant> mValues;
};

QStringList comboItems(QWidget *editor)
{
    QStringList items;
    // An editor that isn't a combo box gives an empty list.
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
    }
    return items;
}

} // namespace

class tst_AMLevelsDelegate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void editorOfEachColumn_data();
    void editorOfEachColumn();
    void editorAndModelRoundTrip_data();
    void editorAndModelRoundTrip();
    void editorTakesTheCellRectangle();
};

void tst_AMLevelsDelegate::editorOfEachColumn_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("editorClass");
    // Checked for the spin boxes only; combo box rows carry 0.0 as a filler.
    QTest::addColumn<double>("maximum");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("level") << 0 << 0 << "QSpinBox" << 100.0 << QStringList();
    // The item list stays empty here because the test checks the note names itself.
    QTest::newRow("pitch as a note") << 1 << 0 << "QComboBox" << 0.0 << QStringList();
    QTest::newRow("pitch as a multiplier") << 1 << 1 << "QDoubleSpinBox" << 100.0 << QStringList();
    QTest::newRow("mode") << 2 << 0 << "QComboBox" << 0.0 << QStringList{"Note number", "Multiplier"};
    QTest::newRow("shape") << 3 << 1 << "QComboBox" << 0.0
                           << QStringList{"Sine", "Square", "Triangle", "Sawtooth", "Noise"};
}

void tst_AMLevelsDelegate::editorOfEachColumn()
{
    QFETCH(int, column);
    QFETCH(int, mode);
    QFETCH(QString, editorClass);
    QFETCH(double, maximum);
    QFETCH(QStringList, items);
    TPartialsModel model;
    // The mode must be in the model before createEditor(), since the same column 1 yields a
    // QComboBox with mode 0 and a QDoubleSpinBox with mode 1.
    model.setData(model.index(0, 2), mode, Qt::EditRole);
    AMLevelsDelegate delegate;
    QWidget parent;
    // Declared after parent, so the editor is destroyed first and takes itself off the parent's
    // child list; in the other order it would be deleted twice.
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(0, column)));
    QVERIFY(editor);
    QCOMPARE(editor->metaObject()->className(), editorClass);
    if (auto *spin = qobject_cast<QSpinBox *>(editor.get())) {
        QCOMPARE(spin->minimum(), 0);
        QCOMPARE(spin->maximum(), int(maximum));
    } else if (auto *spin = qobject_cast<QDoubleSpinBox *>(editor.get())) {
        QCOMPARE(spin->minimum(), 0.0);
        QCOMPARE(spin->maximum(), maximum);
    } else if (column == 1) {
        // The 121 notes of MIDI numbers 0 to 120.
        const QStringList notes = comboItems(editor.get());
        // Twelve notes to an octave, counted from C0: index 69 is 5 * 12 + 9, so A5, and index 120
        // is 10 * 12, so C10.
        QCOMPARE(notes.size(), 121);
        QCOMPARE(notes.at(0), QStringLiteral("C0"));
        QCOMPARE(notes.at(69), QStringLiteral("A5"));
        QCOMPARE(notes.at(120), QStringLiteral("C10"));
    } else {
        QCOMPARE(comboItems(editor.get()), items);
    }
}

// The editor shows the cell's value and gives back what was chosen or typed; combo boxes
// store their index for editing and their text for display.
void tst_AMLevelsDelegate::editorAndModelRoundTrip_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QVariant>("displayed");
    QTest::addColumn<QVariant>("edited");
    QTest::addColumn<QString>("editorShows");
    QTest::addColumn<QString>("typedOrChosen");
    QTest::addColumn<QVariant>("storedEdit");
    QTest::addColumn<QVariant>("storedDisplay");
    // A spin box writes the edit role only: 77 is stored there while the display role keeps 55.
    // The invalid edited value means that the editor has just the display role to start from.
    QTest::newRow("level typed") << 0 << 0 << QVariant(55) << QVariant() << "55" << "77" << QVariant(77)
                                 << QVariant(55);
    QTest::newRow("multiplier typed") << 1 << 1 << QVariant(2.5) << QVariant() << "2.50" << "3.25"
                                      << QVariant(3.25) << QVariant(2.5);
    // C5 is note 60, 5 * 12, which is also its index in the combo box.
    QTest::newRow("note chosen") << 1 << 0 << QVariant("A5") << QVariant(69) << "A5" << "C5" << QVariant(60)
                                 << QVariant("C5");
    QTest::newRow("mode chosen") << 2 << 1 << QVariant("Multiplier") << QVariant(1) << "Multiplier"
                                 << "Note number" << QVariant(0) << QVariant("Note number");
    QTest::newRow("shape chosen") << 3 << 0 << QVariant("Sine") << QVariant(0) << "Sine" << "Sawtooth"
                                  << QVariant(3) << QVariant("Sawtooth");
    // No item has an empty text, so findText() gives -1 and the box ends up with no selection. The
    // edit value is still expected to be 0, and the display text becomes empty.
    QTest::newRow("nothing chosen") << 3 << 0 << QVariant("Sine") << QVariant(0) << "Sine" << "" << QVariant(0)
                                    << QVariant("");
}

void tst_AMLevelsDelegate::editorAndModelRoundTrip()
{
    QFETCH(int, column);
    QFETCH(int, mode);
    QFETCH(QVariant, displayed);
    QFETCH(QVariant, edited);
    QFETCH(QString, editorShows);
    QFETCH(QString, typedOrChosen);
    QFETCH(QVariant, storedEdit);
    QFETCH(QVariant, storedDisplay);

    TPartialsModel model;
    // Column 2 is itself the cell under test in the mode row, where its edit value comes from the
    // edited column of the data instead.
    if (column != 2)
        model.setData(model.index(0, 2), mode, Qt::EditRole);
    const QModelIndex cell = model.index(0, column);
    model.setData(cell, displayed, Qt::DisplayRole);
    if (edited.isValid())
        model.setData(cell, edited, Qt::EditRole);

    AMLevelsDelegate delegate;
    QWidget parent;
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), cell));
    delegate.setEditorData(editor.get(), cell);
    // QAbstractSpinBox is the common base of both spin box kinds, so the level and multiplier rows
    // share this branch.
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(editor.get())) {
        QCOMPARE(spin->text(), editorShows);
        // Typed but not yet taken in: the delegate must interpret it.
        spin->findChild<QLineEdit *>()->setText(typedOrChosen);
    } else {
        auto *combo = qobject_cast<QComboBox *>(editor.get());
        QVERIFY(combo);
        QCOMPARE(combo->currentText(), editorShows);
        combo->setCurrentIndex(combo->findText(typedOrChosen));
    }
    delegate.setModelData(editor.get(), &model, cell);
    // For a combo box both roles change together, such as 3 and "Sawtooth"; for a spin box the
    // second check proves that the display role was left alone.
    QCOMPARE(model.data(cell, Qt::EditRole), storedEdit);
    QCOMPARE(model.data(cell, Qt::DisplayRole), storedDisplay);
}

void tst_AMLevelsDelegate::editorTakesTheCellRectangle()
{
    TPartialsModel model;
    AMLevelsDelegate delegate;
    QWidget parent;
    QStyleOptionViewItem option;
    option.rect = QRect(12, 30, 140, 22);
    // Goes through columns 0 to 3 with no mode stored, so column 1 must get an editor even when
    // column 2 is empty.
    for (int column = 0; column < 4; ++column) {
        std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, option, model.index(0, column)));
        delegate.updateEditorGeometry(editor.get(), option, model.index(0, column));
        QCOMPARE(editor->geometry(), option.rect);
    }
}

QTEST_MAIN(tst_AMLevelsDelegate)
#include "tst_am_levels_delegate.moc"
