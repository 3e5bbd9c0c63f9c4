#include <algorithm>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "support/xsession.h"

#ifndef Q_OS_WIN
namespace {
constexpr int StartWaitMs = 60000;
const char GlIntegration[] = "QT_XCB_GL_INTEGRATION";

// Returns what xdotool printed, without the trailing newline. A failed call gives an empty string
// too, which the window search below takes as "not there yet" and tries again.
QString Xdo(const QStringList &arguments)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    xdotool.waitForFinished();
    return QString::fromLocal8Bit(xdotool.readAllStandardOutput()).trimmed();
}
} // namespace
#endif

// The built program on X11 under a window manager, its Help pressed with Alt+H: the opener it
// starts for the manual finds the environment the program was started with, none of the
// settings the program's own start made for itself.
class TestHelpOpener : public QObject
{
    Q_OBJECT

private slots:
    void openerGetsTheStartersEnvironment_data();
    void openerGetsTheStartersEnvironment();
};

void TestHelpOpener::openerGetsTheStartersEnvironment_data()
{
    // "set" is a column of its own because an empty value could not tell an absent variable from
    // one set to nothing.
    QTest::addColumn<bool>("set");
    QTest::addColumn<QByteArray>("integration");
    QTest::newRow("no choice of the user's") << false << QByteArray();
    QTest::newRow("the user's choice") << true << QByteArray("xcb_egl");
}

void TestHelpOpener::openerGetsTheStartersEnvironment()
{
#ifdef Q_OS_WIN
    QSKIP("the setting is the X11 platform's, and the program makes none on Windows");
#else
    QFETCH(bool, set);
    QFETCH(QByteArray, integration);

    // An opener that keeps the environment it was given.
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QString seen = bin.filePath(QStringLiteral("opener.env"));
    QFile opener(bin.filePath(QStringLiteral("xdg-open")));
    QVERIFY(opener.open(QIODevice::WriteOnly));
    // The script writes to a .part file and renames it when env has finished. The test waits only
    // for the final name to exist, so it cannot read a half-written list.
    opener.write(
        QStringLiteral("#!/bin/sh\nenv >'%1.part' && mv '%1.part' '%1'\n").arg(seen).toLocal8Bit());
    opener.close();
    QVERIFY(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The script's folder comes first, so that it is found before an installed xdg-open; the old
    // PATH stays behind it because the script itself needs env and mv.
    environment.insert(QStringLiteral("PATH"),
                       bin.path() + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Removed in both rows, so that a value in the test's own environment cannot reach the row
    // that expects none.
    environment.remove(QLatin1String(GlIntegration));
    if (set)
        environment.insert(QLatin1String(GlIntegration), QString::fromLatin1(integration));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(DALMIX_PROGRAM), QStringList());
    QVERIFY(program.waitForStarted());

    QString window;
    QVERIFY(QTest::qWaitFor(
        [&] {
            // The search prints one window id per line; the first is enough.
            window = Xdo({"search", "--onlyvisible", "--pid", QString::number(program.processId())})
                         .section(QLatin1Char('\n'), 0, 0);
            return !window.isEmpty();
        },
        StartWaitMs));
    // The key press names no window and goes to the one with the focus, so the program's window
    // has to be active before it.
    Xdo({"windowactivate", "--sync", window});
    Xdo({"key", "--clearmodifiers", "alt+h"});
    QVERIFY(QTest::qWaitFor([&] { return QFile::exists(seen); }, StartWaitMs));
    program.terminate();
    QVERIFY(program.waitForFinished(StartWaitMs));

    QFile file(seen);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArrayList lines = file.readAll().split('\n');
    // The equals sign belongs to the prefix, so that a variable whose name is merely longer does
    // not match.
    const QByteArray prefix = QByteArray(GlIntegration) + '=';
    const auto entry = std::find_if(lines.cbegin(), lines.cend(), [&](const QByteArray &line) {
        return line.startsWith(prefix);
    });
    // A mismatch leaves the function here, so entry is dereferenced below only when it was found.
    QCOMPARE(entry != lines.cend(), set);
    if (set)
        QCOMPARE(entry->mid(prefix.size()), integration);
#endif
}

#ifdef Q_OS_WIN
QTEST_GUILESS_MAIN(TestHelpOpener)
#else
int main(int argc, char *argv[])
{
    if (!XSession::IsInside())
        return XSession::Start(argc, argv, QStringLiteral("1280x800x24"));
    QCoreApplication application(argc, argv);
    TestHelpOpener test;
    return QTest::qExec(&test, argc, argv);
}
#endif

#include "tst_helpopener.moc"
