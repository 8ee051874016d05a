#include "database/records/data_record.h"
#include "database/records/record_change_tracker.h"

#include <QtTest/QTest>

#include <memory>
#include <vector>

namespace {

// A row that holds rows of its own, as a question holds its choices.
class TNode : public TDataRecord
{
public:
    void bindValues(TSqlQuery &, bool) const override {}
    QString keyString() const override { return QString(); }
    QString tableName() const override { return QStringLiteral("NODE"); }
    bool modified() const override
    {
        if (TDataRecord::modified() || pending)
            return true;
        for (const auto &child : children) {
            if (child->modified())
                return true;
        }
        return false;
    }
    void shareChangeTracking(const TDataRecord &holder) override
    {
        TDataRecord::shareChangeTracking(holder);
        for (const auto &child : children)
            child->shareChangeTracking(holder);
        if (pending)
            queueTrackedRoot();
    }
    // A change that no flag shows, as a question's ratings.
    void setPending(bool value)
    {
        pending = value;
        if (value)
            noteChange();
    }

    std::vector<std::shared_ptr<TNode>> children;
    bool pending = false;
};

// A root with one child that holds a grandchild, tracked by a fresh tracker.
struct TTree
{
    std::shared_ptr<TRecordChangeTracker> tracker = std::make_shared<TRecordChangeTracker>();
    std::unique_ptr<TNode> root = std::make_unique<TNode>();
    TNode *child = nullptr;
    TNode *grandchild = nullptr;

    TTree()
    {
        root->children.push_back(std::make_shared<TNode>());
        child = root->children.back().get();
        child->children.push_back(std::make_shared<TNode>());
        grandchild = child->children.back().get();
        tracker->track(*root);
    }
};

} // namespace

class TstRecordChangeTracker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void markQueuesRoot_data();
    void markQueuesRoot();
    void unmarkedRootsLeaveQueue();
    void untrackedMarkMakesIncomplete_data();
    void untrackedMarkMakesIncomplete();
    void markedBeforeSharingQueues();
    void trackedAgainLeavesOldTracker();
    void goneRootOrTracker();
};

void TstRecordChangeTracker::markQueuesRoot_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("mark");

    for (const char *record : {"root", "child", "grandchild"}) {
        for (const char *mark : {"modified", "inserted", "deleted", "assigned"})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(record), QLatin1String(mark))))
                << QString::fromLatin1(record) << QString::fromLatin1(mark);
    }
    QTest::newRow("root change without a flag") << QStringLiteral("root") << QStringLiteral("pending");
}

// Any mark of the root or of a record it holds queues the root, and the tracker stays
// complete: the marks all came from records it tracks.
void TstRecordChangeTracker::markQueuesRoot()
{
    QFETCH(QString, record);
    QFETCH(QString, mark);

    TTree tree;
    QVERIFY(tree.tracker->isComplete());
    QVERIFY(!tree.tracker->anyQueuedModified());
    TNode *marked = record == QLatin1String("root") ? tree.root.get()
                    : record == QLatin1String("child") ? tree.child
                                                        : tree.grandchild;
    if (mark == QLatin1String("modified")) {
        marked->setModified();
    } else if (mark == QLatin1String("inserted")) {
        marked->setInserted();
    } else if (mark == QLatin1String("deleted")) {
        marked->setDeleted();
    } else if (mark == QLatin1String("assigned")) {
        TNode edited;
        edited.setModified();
        // The untracked record's own mark is not the one looked at.
        tree.tracker->restart();
        static_cast<TDataRecord &>(*marked) = edited;
    } else {
        marked->setPending(true);
    }
    QVERIFY(tree.tracker->isComplete());
    QVERIFY(tree.tracker->anyQueuedModified());
}

// A root whose marks were undone leaves the queue at the next look.
void TstRecordChangeTracker::unmarkedRootsLeaveQueue()
{
    TTree tree;
    tree.grandchild->setModified();
    QVERIFY(tree.tracker->anyQueuedModified());
    tree.grandchild->setModified(false);
    QVERIFY(!tree.tracker->anyQueuedModified());
    QVERIFY(tree.tracker->isComplete());
    // A new mark queues it again.
    tree.child->setInserted();
    QVERIFY(tree.tracker->anyQueuedModified());
}

void TstRecordChangeTracker::untrackedMarkMakesIncomplete_data()
{
    QTest::addColumn<QString>("record");

    QTest::newRow("a record of no tracker") << QStringLiteral("stranger");
    QTest::newRow("a record of another tracker") << QStringLiteral("other tracker");
    QTest::newRow("a copy of a marked record") << QStringLiteral("copy");
    QTest::newRow("a child added without the tracking") << QStringLiteral("unshared child");
}

// A mark of a record the tracker does not track makes it incomplete, so that its store
// looks at every record; a restart counts afresh.
void TstRecordChangeTracker::untrackedMarkMakesIncomplete()
{
    QFETCH(QString, record);

    TTree tree;
    TTree other;
    TNode stranger;
    if (record == QLatin1String("stranger")) {
        stranger.setModified();
    } else if (record == QLatin1String("other tracker")) {
        other.child->setModified();
    } else if (record == QLatin1String("copy")) {
        tree.child->setModified();
        const TNode copy(*tree.child);
        QVERIFY(copy.modifiedFlag());
    } else {
        tree.root->children.push_back(std::make_shared<TNode>());
        tree.root->children.back()->setInserted();
    }
    QVERIFY(!tree.tracker->isComplete());
    tree.tracker->restart();
    QVERIFY(tree.tracker->isComplete());
    QVERIFY(!tree.tracker->anyQueuedModified());
}

// A record marked before it is given the tracking queues the root when it gets it.
void TstRecordChangeTracker::markedBeforeSharingQueues()
{
    TTree tree;
    auto added = std::make_shared<TNode>();
    added->setInserted();
    tree.root->children.push_back(added);
    tree.tracker->restart();
    added->shareChangeTracking(*tree.root);
    QVERIFY(tree.tracker->isComplete());
    QVERIFY(tree.tracker->anyQueuedModified());
    // Its later marks count as tracked.
    added->setModified(false);
    added->setInserted(false);
    QVERIFY(!tree.tracker->anyQueuedModified());
    added->setModified();
    QVERIFY(tree.tracker->isComplete());
    QVERIFY(tree.tracker->anyQueuedModified());

    // So does a change without a flag, of a root tracked while it has one.
    TNode pendingRoot;
    pendingRoot.pending = true;
    const auto tracker = std::make_shared<TRecordChangeTracker>();
    tracker->track(pendingRoot);
    QVERIFY(tracker->anyQueuedModified());
}

// A root tracked by a second tracker reports there only.
void TstRecordChangeTracker::trackedAgainLeavesOldTracker()
{
    TTree tree;
    const auto second = std::make_shared<TRecordChangeTracker>();
    second->track(*tree.root);
    tree.grandchild->setModified();
    QVERIFY(second->isComplete());
    QVERIFY(second->anyQueuedModified());
    QVERIFY(!tree.tracker->isComplete());
    QVERIFY(!tree.tracker->anyQueuedModified());
}

// A queued root that is destroyed is dropped; the records of a tracker that is gone mark
// without it.
void TstRecordChangeTracker::goneRootOrTracker()
{
    TTree tree;
    tree.child->setModified();
    const std::shared_ptr<TNode> child = tree.root->children.front();
    tree.root.reset();
    QVERIFY(!tree.tracker->anyQueuedModified());
    child->setDeleted();
    QVERIFY(!tree.tracker->anyQueuedModified());

    TTree orphaned;
    orphaned.tracker.reset();
    orphaned.grandchild->setModified();
    QVERIFY(orphaned.root->modified());
}

QTEST_MAIN(TstRecordChangeTracker)
#include "tst_record_change_tracker.moc"
