/*
 * Checks which notation file kind a file name is given. A table pairs names with the kind expected
 * for each, and the test body compares that kind with the function's answer, so the names are
 * plain strings and stand for no real files.
 */
#include "notation/io/notation_file_kind.h"

#include <QtTest/QtTest>

// The data table carries cells by their meta-type, so the enum must be declared to that system for
// addColumn and QFETCH to handle it.
Q_DECLARE_METATYPE(TNotationFileKind)

class tst_NotationFileKind : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void kindOfName_data();
    void kindOfName();
};

void tst_NotationFileKind::kindOfName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<TNotationFileKind>("kind");

    QTest::newRow("native") << "/scores/tune.kolml" << TNotationFileKind::Native;
    QTest::newRow("native, capitals") << "TUNE.KOLML" << TNotationFileKind::Native;
    QTest::newRow("xml") << "tune.Xml" << TNotationFileKind::Xml;
    QTest::newRow("compressed musicxml, capitals") << "tune.MXL" << TNotationFileKind::CompressedMusicXml;
    QTest::newRow("midi") << "song.mid" << TNotationFileKind::Midi;
    QTest::newRow("karaoke midi") << "song.KAR" << TNotationFileKind::Midi;
    // The uncompressed suffix falls under Other, although its compressed form above has a kind of
    // its own.
    QTest::newRow("musicxml") << "tune.musicxml" << TNotationFileKind::Other;
    // Only the last suffix of the file's own name counts.
    QTest::newRow("copy of a compressed file") << "tune.mxl.bak" << TNotationFileKind::Other;
    QTest::newRow("folder with a suffix") << "/scores.mxl/tune" << TNotationFileKind::Other;
    QTest::newRow("suffix without a dot") << "kolml" << TNotationFileKind::Other;
    QTest::newRow("no name") << "" << TNotationFileKind::Other;
}

void tst_NotationFileKind::kindOfName()
{
    QFETCH(QString, name);
    QFETCH(TNotationFileKind, kind);
    QCOMPARE(notationFileKind(name), kind);
}

QTEST_APPLESS_MAIN(tst_NotationFileKind)
#include "tst_notation_file_kind.moc"
