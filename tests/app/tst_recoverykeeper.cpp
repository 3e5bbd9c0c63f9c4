#include "recoveryfixture.h"

#include "app/keepclock.h"
#include "app/recoverykeeper.h"
#include "app/unsavedchanges.h"

namespace {

// A clock that moves only when the test says: its timers fire in Advance, in the order due.
class TestClock : public KeepClock
{
public:
    class Timer : public KeepTimer
    {
    public:
        Timer(const TestClock &clock, int intervalMs, QObject *parent)
            : KeepTimer(parent)
            , m_clock(clock)
            , m_interval(intervalMs)
        {}
        bool isActive() const override { return m_due >= 0; }
        void start() override { m_due = m_clock.m_now + m_interval; }
        void stop() override { m_due = -1; }

        const TestClock &m_clock;
        const int m_interval;
        qint64 m_due = -1;
    };

    KeepTimer *NewTimer(int intervalMs, QObject *parent) override
    {
        auto *timer = new Timer(*this, intervalMs, parent);
        m_timers.append(timer);
        return timer;
    }

    void Advance(int ms)
    {
        const qint64 end = m_now + ms;
        for (;;) {
            Timer *next = nullptr;
            for (Timer *timer : qAsConst(m_timers)) {
                if (timer && timer->m_due >= 0 && timer->m_due <= end
                    && (!next || timer->m_due < next->m_due))
                    next = timer;
            }
            if (!next)
                break;
            m_now = next->m_due;
            next->m_due = -1;
            emit next->timeout();
        }
        m_now = end;
    }

private:
    qint64 m_now = 0;
    QList<QPointer<Timer>> m_timers;
};

} // namespace

// When the copy of the unsaved changes is written while the user types: a moment after the
// last key, and at the latest a few seconds after the first change not yet kept, however the
// typing goes on. The window's editor is typed into; the keeper under test runs on a clock of
// the test's own.
class TestRecoveryKeeper : public QObject, private RecoveryFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { InitFixture(); }
    void init();
    void cleanup();
    void keptAMomentAfterTheLastKey();
    void steadyTypingIsKeptWithinTheCeiling();

private:
    // The name in the keeper's copy; null when there is none.
    QString Kept();
    void Type(const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); }

    std::unique_ptr<WindowMain> m_window;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<UnsavedChanges> m_unsaved;
    std::unique_ptr<RecoveryStore> m_store;
    std::unique_ptr<TestClock> m_clock;
    std::unique_ptr<RecoveryKeeper> m_keeper;
};

void TestRecoveryKeeper::init()
{
    m_window = std::make_unique<WindowMain>(TestStore());
    m_window->show();
    LoadOwnProfile(*m_window, ProfilePath(QStringLiteral("typed.zepdx3")));
    QVERIFY(Activate(*m_window));
    m_folder = std::make_unique<QTemporaryDir>();
    m_unsaved = std::make_unique<UnsavedChanges>(*Editor(*m_window));
    m_store = std::make_unique<RecoveryStore>(m_folder->path());
    m_clock = std::make_unique<TestClock>();
    m_keeper = std::make_unique<RecoveryKeeper>(*m_unsaved, Editor(*m_window)->protocol, *m_store,
                                                *m_clock);
    Editor(*m_window)->SelectMarker(MarkerProtocolData);
    auto *name = Child<QLineEdit>(Editor(*m_window), "ledName");
    name->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), name);
    name->selectAll();
}

void TestRecoveryKeeper::cleanup()
{
    m_keeper.reset();
    m_store.reset();
    m_unsaved.reset();
    m_window.reset();
}

QString TestRecoveryKeeper::Kept()
{
    m_store->WaitForWrites();
    if (!QFile::exists(m_store->FilePath()))
        return QString();
    Protocol profile(DeviceType::Unset, false);
    if (!ReadRecord(m_store->FilePath()).Restore(profile))
        return QStringLiteral("(unreadable)");
    return profile.commonData.name;
}

void TestRecoveryKeeper::keptAMomentAfterTheLastKey()
{
    Type(QStringLiteral("a"));
    m_clock->Advance(RecoveryKeeper::QuietMs - 100);
    QCOMPARE(Kept(), QString());
    // Each key puts the copy off again.
    Type(QStringLiteral("b"));
    m_clock->Advance(RecoveryKeeper::QuietMs - 100);
    QCOMPARE(Kept(), QString());
    m_clock->Advance(100);
    QCOMPARE(Kept(), QStringLiteral("ab"));

    // A later edit, the changes still unsaved, is kept too, with what it typed.
    Type(QStringLiteral("c"));
    m_clock->Advance(RecoveryKeeper::QuietMs - 100);
    QCOMPARE(Kept(), QStringLiteral("ab"));
    m_clock->Advance(100);
    QCOMPARE(Kept(), QStringLiteral("abc"));
}

void TestRecoveryKeeper::steadyTypingIsKeptWithinTheCeiling()
{
    // A key a second: never quiet long enough.
    QString typed;
    for (int key = 0; key < 5; ++key) {
        typed += QLatin1Char(char('a' + key));
        Type(typed.right(1));
        m_clock->Advance(1000 - (key == 4 ? 1 : 0));
    }
    QCOMPARE(Kept(), QString());
    m_clock->Advance(1);
    QCOMPARE(Kept(), typed);

    // The ceiling counts from the first change that is not kept yet.
    for (int key = 0; key < 6; ++key) {
        typed += QLatin1Char(char('f' + key));
        Type(typed.right(1));
        if (key < 5)
            QCOMPARE(Kept(), typed.left(5));
        m_clock->Advance(1000);
    }
    QCOMPARE(Kept(), typed.left(10));
}

QTEST_MAIN(TestRecoveryKeeper)
#include "tst_recoverykeeper.moc"
