/*
 * Checks how a symbol list stores, owns, finds, sorts, measures and draws its items, by filling
 * lists with probe items and comparing what the calls return or leave behind. Probes report
 * deletions and draws through variables that live in the test function. The position tests share
 * one row of evenly spaced items, and their data slots supply the coordinates with the expected
 * index and flag. Each test builds its own lists, so none relies on another having run.
 */
#include "notation/symbols/notation_symbol_list.h"

#include <QtTest/QtTest>

Q_DECLARE_METATYPE(TNotationRect)

namespace {

// Counts destructions and records draws.
class Probe : public TNotationSymbol
{
public:
    // Both pointers are optional, and null turns that record off. The probe doesn't own the
    // targets, so they must outlive it: tests declare them before the list that holds the probe.
    explicit Probe(int *destroyed = nullptr, QList<QPoint> *draws = nullptr)
        : mDestroyed(destroyed)
        , mDraws(draws)
    {
    }
    ~Probe() override
    {
        if (mDestroyed)
            ++*mDestroyed;
    }
    // The fixed top of -5 differs from the -2 that fillRow sets, so a test can tell recomputed
    // bounds from stored ones.
    void BoundsUpdate(bool) override
    {
        ++updates;
        bounds = TNotationRect(-2, -5, 8, 5);
    }
    void Draw(TCanvas *, int dx, int dy) override
    {
        if (mDraws)
            mDraws->append(QPoint(dx, dy));
    }

    int updates = 0;

private:
    int *mDestroyed;
    QList<QPoint> *mDraws;
};

// Three symbols 20 apart: left edges -2, 18, 38; right edges 8, 28, 48 (and the same
// along y).
void fillRow(TNotationSymbolList &list, int count = 3)
{
    // A count of 0 leaves the list empty, which the "empty" data rows use.
    for (int i = 0; i < count; ++i) {
        auto *probe = new Probe;
        probe->x = 20 * i;
        probe->y = 20 * i;
        probe->bounds = TNotationRect(-2, -2, 8, 8);
        list.Append(probe);
    }
}

} // namespace

// QtTest runs the private slots as tests in the order declared; a slot ending in _data only
// supplies rows to its namesake. Since the class is defined in a .cpp file, the .moc include at
// the end is needed for Q_OBJECT.
class tst_NotationSymbolList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void appendAndInsert();
    void ownership();
    void assignmentShares();
    void hitTestX_data();
    void hitTestX();
    void hitTestY();
    void insertPosition_data();
    void insertPosition();
    void nearest_data();
    void nearest();
    void sort();
    void colourAndBounds();
    void drawItems();
};

void tst_NotationSymbolList::appendAndInsert()
{
    TNotationSymbolList list;
    auto *a = new Probe;
    // Moved by this position, the item would reach x 105; the expected right edge of 12 below
    // shows that Append ignores it.
    a->x = 100;
    a->bounds = TNotationRect(0, 0, 5, 5);
    auto *b = new Probe;
    b->bounds = TNotationRect(10, -5, 12, 0);
    QCOMPARE(list.Append(a), 0);
    QCOMPARE(list.Append(b), 1);
    QCOMPARE(list.Append(new Probe), 2);
    // The items' own bounds, not moved by their positions; the empty one adds (0, 0).
    QCOMPARE(list.bounds, TNotationRect(0, -5, 12, 5));
    QCOMPARE(list.IndexOf(b), 1);
    QCOMPARE(list.IndexOf(nullptr), -1);

    TNotationSymbolList inserted;
    auto *first = new Probe;
    first->bounds = TNotationRect(0, 0, 5, 5);
    inserted.Insert(0, first);
    // An index equal to the count is valid and adds at the end. Unlike Append, Insert leaves the
    // list's bounds untouched, as the last check here shows.
    inserted.Insert(1, new Probe);
    QCOMPARE(inserted.At(0), first);
    QCOMPARE(inserted.bounds, TNotationRect());

    list.Swap(0, 2);
    QCOMPARE(list.At(2), a);
    list.Swap(1, 1);
    QCOMPARE(list.At(1), b);
}

void tst_NotationSymbolList::ownership()
{
    int destroyed = 0;
    // Lives on the stack, so a list that deleted it would be an error in itself, not just a wrong
    // count.
    Probe kept(&destroyed);
    {
        TNotationSymbolRefList refs;
        refs.Append(&kept);
        refs.Append(&kept);
        // Removes one entry by index; the second entry for the same symbol stays.
        refs.Delete(0);
        QCOMPARE(refs.Count(), 1);
        QCOMPARE(destroyed, 0);
        refs.Clear();
        QVERIFY(refs.IsEmpty());
    }
    QCOMPARE(destroyed, 0);

    TNotationSymbolList owned;
    QVERIFY(owned.IsOwning());
    owned.Append(new Probe(&destroyed));
    owned.Append(new Probe(&destroyed));
    owned.Append(new Probe(&destroyed));
    owned.Delete(1);
    QCOMPARE(destroyed, 1);
    // TakeAt hands the symbol to the caller: the list shrinks to one, but the counter only moves
    // from 1 to 2 at the explicit delete.
    TNotationSymbol *taken = owned.TakeAt(0);
    QCOMPARE(owned.Count(), 1);
    delete taken;
    QCOMPARE(destroyed, 2);
    owned.Clear();
    QCOMPARE(destroyed, 3);

    {
        TNotationSymbolList scoped;
        scoped.Append(new Probe(&destroyed));
    }
    QCOMPARE(destroyed, 4);
}

void tst_NotationSymbolList::assignmentShares()
{
    int destroyed = 0;
    TNotationSymbolList owner;
    owner.Append(new Probe(&destroyed));
    owner.Append(new Probe(&destroyed));

    TNotationSymbolList view;
    // Gives the view an item of its own, so the assignment has something to release.
    view.Append(new Probe(&destroyed));
    // Afterwards both lists hold the same pointers and only the owner deletes them, so the view's
    // entries are valid only while the owner keeps its items.
    view = owner;
    QCOMPARE(destroyed, 1); // its own item went
    QVERIFY(!view.IsOwning());
    QCOMPARE(view.Count(), 2);
    QCOMPARE(view.At(1), owner.At(1));
    view.Clear();
    QCOMPARE(destroyed, 1);
    QCOMPARE(owner.Count(), 2);
}

void tst_NotationSymbolList::hitTestX_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<bool>("checkEnd");
    QTest::addColumn<bool>("hit");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("after");

    // A miss still sets the outputs: the index becomes the count, here 0, and after is true.
    QTest::newRow("empty") << 0 << 10 << 0 << false << false << 0 << true;
    QTest::newRow("left of the only item") << 1 << -50 << 0 << false << true << 0 << false;
    QTest::newRow("left of all") << 3 << -10 << 0 << false << true << 0 << false;
    // The hit is the last item whose left edge, less the tolerance, is at or before x. At 18 that
    // is item 1, at 17 still item 0; with tolerance 2, 16 reaches item 1. Left of everything also
    // gives item 0.
    QTest::newRow("on a left edge") << 3 << 18 << 0 << false << true << 1 << false;
    QTest::newRow("just before it") << 3 << 17 << 0 << false << true << 0 << false;
    QTest::newRow("within the tolerance") << 3 << 16 << 2 << false << true << 1 << false;
    QTest::newRow("far right, unchecked") << 3 << 100 << 0 << false << true << 2 << false;
    QTest::newRow("far right, checked") << 3 << 100 << 0 << true << false << 3 << true;
    // With the end checked, the right edge is exclusive: 48 misses and 47 hits. A tolerance of 2
    // moves the limit to 50, so 49 hits.
    QTest::newRow("on the right edge, checked") << 3 << 48 << 0 << true << false << 3 << true;
    QTest::newRow("inside the last, checked") << 3 << 47 << 0 << true << true << 2 << false;
    QTest::newRow("end tolerance") << 3 << 49 << 2 << true << true << 2 << false;
}

void tst_NotationSymbolList::hitTestX()
{
    QFETCH(int, count);
    QFETCH(int, x);
    QFETCH(int, tolerance);
    QFETCH(bool, checkEnd);
    QFETCH(bool, hit);
    QFETCH(int, index);
    QFETCH(bool, after);

    TNotationSymbolList list;
    fillRow(list, count);
    // Both outputs start at values no row expects, so a call that fails to set them is caught.
    int gotIndex = -1;
    bool gotAfter = !after;
    QCOMPARE(list.HitTestX(x, gotIndex, gotAfter, tolerance, checkEnd), hit);
    QCOMPARE(gotIndex, index);
    QCOMPARE(gotAfter, after);
}

void tst_NotationSymbolList::hitTestY()
{
    TNotationSymbolList list;
    fillRow(list);
    int index = -1;
    bool after = true;
    QVERIFY(list.HitTestY(20, index, after, 0));
    QCOMPARE(index, 1);
    QVERIFY(!after);
    // Always checks the end: below the last item's bottom plus the tolerance is nothing.
    QVERIFY(!list.HitTestY(50, index, after, 2));
    // The limit itself is outside: 48 + 2 = 50, so 50 misses.
    QCOMPARE(index, 3);
    QVERIFY(after);
    QVERIFY(list.HitTestY(-30, index, after, 0));
    QCOMPARE(index, 0);
}

void tst_NotationSymbolList::insertPosition_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("after");

    // Here after = true means x lies on no item and the index is where a new one would go; false
    // means x is on the item at that index. At 30, between 28 and 38, the result is slot 2, but a
    // tolerance of 3 stretches item 1 to 31 and claims the point.
    QTest::newRow("after the last") << 60 << 0 << 3 << true;
    QTest::newRow("on the last") << 40 << 0 << 2 << false;
    QTest::newRow("between items") << 30 << 0 << 2 << true;
    QTest::newRow("gap within tolerance") << 30 << 3 << 1 << false;
    QTest::newRow("before all") << -10 << 0 << 0 << true;
    QTest::newRow("on the first") << 0 << 0 << 0 << false;
}

void tst_NotationSymbolList::insertPosition()
{
    QFETCH(int, x);
    QFETCH(int, tolerance);
    QFETCH(int, index);
    QFETCH(bool, after);

    TNotationSymbolList list;
    fillRow(list);
    int gotIndex = -1;
    bool gotAfter = !after;
    list.InsertPositionX(x, gotIndex, gotAfter, tolerance);
    QCOMPARE(gotIndex, index);
    QCOMPARE(gotAfter, after);
}

void tst_NotationSymbolList::nearest_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("after");

    QTest::newRow("empty") << 0 << 5 << false << 0 << true;
    QTest::newRow("beyond the last") << 3 << 49 << false << 3 << true;
    // The right edge counts as found here, unlike in HitTestX with the end checked.
    QTest::newRow("on the last's right edge") << 3 << 48 << true << 2 << false;
    // 30 is halfway between the positions 20 and 40; the tie goes to the earlier item, and 31 goes
    // to the later one.
    QTest::newRow("at a midpoint") << 3 << 30 << true << 1 << false;
    QTest::newRow("past a midpoint") << 3 << 31 << true << 2 << false;
    QTest::newRow("near the first") << 3 << 5 << true << 0 << true;
}

void tst_NotationSymbolList::nearest()
{
    QFETCH(int, count);
    QFETCH(int, x);
    QFETCH(bool, found);
    QFETCH(int, index);
    QFETCH(bool, after);

    TNotationSymbolList list;
    fillRow(list, count);
    int gotIndex = -1;
    bool gotAfter = !after;
    QCOMPARE(list.NearestX(x, gotIndex, gotAfter), found);
    QCOMPARE(gotIndex, index);
    QCOMPARE(gotAfter, after);
}

void tst_NotationSymbolList::sort()
{
    int calls = 0;
    const auto byX = [&calls](const TNotationSymbol *a, const TNotationSymbol *b) {
        ++calls;
        // A negative, zero or positive result orders the pair. Subtracting is fine for these small
        // positions; values near the int limits could overflow.
        return a->x - b->x;
    };
    TNotationSymbolList list;
    // Lists with no item or one item must return without calling the comparison.
    list.Sort(byX);
    list.Append(new Probe);
    list.Sort(byX);
    QCOMPARE(calls, 0);

    list.Clear();
    // Includes negatives and a repeated 17. Only x values are compared afterwards, so the order of
    // equal items is not checked.
    const QList<int> positions = {50, -3, 17, 17, 200, 0, 9, -40, 33};
    for (int x : positions) {
        auto *probe = new Probe;
        probe->x = x;
        list.Append(probe);
    }
    list.Sort(byX);
    QList<int> sorted;
    for (int i = 0; i < list.Count(); ++i)
        sorted.append(list.At(i)->x);
    QList<int> expected = positions;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(sorted, expected);
}

void tst_NotationSymbolList::colourAndBounds()
{
    TNotationSymbolList list;
    fillRow(list);
    // One item starts with a different colour, so ColorSet has to overwrite it; normalColor must
    // stay as it was.
    list.At(1)->color = Qt::green;
    list.ColorSet(Qt::red);
    QCOMPARE(list.color, QColor(Qt::red));
    for (int i = 0; i < list.Count(); ++i)
        QCOMPARE(list.At(i)->color, QColor(Qt::red));
    QCOMPARE(list.At(1)->normalColor, QColor(Qt::black));

    // The union of the items moved by their positions.
    list.BoundsUpdate(false);
    // The first item spans -2 to 8 and the third, moved by 40, spans 38 to 48, which gives -2 to
    // 48 on both axes.
    QCOMPARE(list.bounds, TNotationRect(-2, -2, 48, 48));
    QCOMPARE(static_cast<Probe *>(list.At(0))->updates, 0);
    // Recomputing asks every item for its own bounds first.
    list.BoundsUpdate(true);
    QCOMPARE(static_cast<Probe *>(list.At(2))->updates, 1);
    // Each item is now -5 to 5 high, so the union runs from -5 to 40 + 5 = 45.
    QCOMPARE(list.bounds, TNotationRect(-2, -5, 48, 45));

    TNotationSymbolList empty;
    // A stale rectangle, to show that updating an empty list resets it.
    empty.bounds = TNotationRect(1, 1, 2, 2);
    empty.BoundsUpdate(true);
    QCOMPARE(empty.bounds, TNotationRect());
}

void tst_NotationSymbolList::drawItems()
{
    QList<QPoint> draws;
    TNotationSymbolList list;
    // The list's own position must not reach the items: DrawItems passes on 7 and 9 unchanged.
    list.x = 500;
    list.Append(new Probe(nullptr, &draws));
    list.Append(new Probe(nullptr, &draws));
    // Draw on the list leaves the items undrawn; only DrawItems reaches them. The null canvas
    // works because Probe never uses it.
    list.Draw(nullptr, 1, 2);
    QVERIFY(draws.isEmpty());
    list.DrawItems(nullptr, 7, 9);
    QCOMPARE(draws, (QList<QPoint>{QPoint(7, 9), QPoint(7, 9)}));
}

QTEST_APPLESS_MAIN(tst_NotationSymbolList)
#include "tst_notation_symbol_list.moc"
