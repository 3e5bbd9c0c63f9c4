#include <QtTest>

#include "model/frameoverlaps.h"

namespace {

using Warnings = QMap<int, QSet<QString>>;
const QString StartWarning = QStringLiteral("Start byte can't share byte with other data.");
const QString RequiredWarning = QStringLiteral("Required byte can't share byte with other data.");

FrameNode Node(FrameNode::ProtocolNode type, int start, int length)
{
    FrameNode node;
    node.type = type;
    node.start = start;
    node.length = length;
    return node;
}

} // namespace

class TestFrameOverlaps : public QObject
{
    Q_OBJECT

private slots:
    void overlapWarnings_data();
    void overlapWarnings();
};

void TestFrameOverlaps::overlapWarnings_data()
{
    QTest::addColumn<QVector<FrameNode>>("nodes");
    QTest::addColumn<Warnings>("expected");

    using N = FrameNode;
    QTest::newRow("no nodes") << QVector<FrameNode>() << Warnings();
    QTest::newRow("start overlapping result, filed under its first byte")
        << QVector<FrameNode>{Node(N::Start, 0, 2), Node(N::Result, 1, 6)}
        << Warnings{{0, {StartWarning}}};
    QTest::newRow("nodes that only touch")
        << QVector<FrameNode>{Node(N::Start, 0, 2), Node(N::Result, 2, 6)} << Warnings();
    QTest::newRow("both required bytes on one byte: once")
        << QVector<FrameNode>{Node(N::Required, 4, 1), Node(N::Required, 4, 1)}
        << Warnings{{4, {RequiredWarning}}};
    QTest::newRow("start and required on the same byte")
        << QVector<FrameNode>{Node(N::Start, 0, 1), Node(N::Required, 0, 1)}
        << Warnings{{0, {StartWarning, RequiredWarning}}};
    QTest::newRow("status marker inside the result")
        << QVector<FrameNode>{Node(N::Result, 2, 6), Node(N::Motion, 3, 1)} << Warnings();
    QTest::newRow("huge lengths do not wrap")
        << QVector<FrameNode>{Node(N::Start, 0x7FFFFFF0, 0x7FFFFFFF), Node(N::Result, 0, 1)}
        << Warnings();
}

void TestFrameOverlaps::overlapWarnings()
{
    QFETCH(QVector<FrameNode>, nodes);
    QFETCH(Warnings, expected);
    QCOMPARE(FrameOverlapWarnings(nodes), expected);
}

QTEST_GUILESS_MAIN(TestFrameOverlaps)
#include "tst_frameoverlaps.moc"
