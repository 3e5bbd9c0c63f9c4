#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "model/protocol.h"

namespace {
constexpr int InstallWaitMs = 120000;
constexpr int StartWaitMs = 60000;

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The rest of the first output line that starts with `prefix`, or a null string.
QString LineAfter(const QString &output, const QString &prefix)
{
    const QStringList lines = output.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const int at = line.indexOf(prefix);
        if (at >= 0)
            return line.mid(at + prefix.size()).trimmed();
    }
    return QString();
}
} // namespace

// Installs the build into a temporary prefix and starts the installed program from a folder
// of its own, as a file manager does when the user opens a profile.
class TestInstall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void installedFiles_data();
    void installedFiles();
    void desktopEntryOpensProfiles();
    void startedElsewhereFindsItsDataAndOpensTheProfile_data();
    void startedElsewhereFindsItsDataAndOpensTheProfile();

private:
    QString Installed(const QString &relative) const;

    QTemporaryDir m_dir;
    QString m_prefix;
};

void TestInstall::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_prefix = m_dir.filePath(QStringLiteral("prefix"));
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(DALMIX_CMAKE_COMMAND),
                  {QStringLiteral("--install"), QStringLiteral(DALMIX_BUILD_DIR),
                   QStringLiteral("--prefix"), m_prefix});
    QVERIFY(install.waitForFinished(InstallWaitMs));
    QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
             install.readAll().constData());
}

QString TestInstall::Installed(const QString &relative) const
{
    return m_prefix + QLatin1Char('/') + relative;
}

void TestInstall::installedFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("starts");
    QTest::newRow("program") << "bin/dalmix3"
                             << QByteArray("\x7F"
                                           "ELF");
    QTest::newRow("English translation")
        << "share/dalmix3/translation/DXT_en.qm" << QByteArray::fromHex("3CB86418CA");
    QTest::newRow("Polish translation")
        << "share/dalmix3/translation/DXT_pl.qm" << QByteArray::fromHex("3CB86418CA");
    for (const char *size : {"16", "32", "48", "64", "128", "256"}) {
        QTest::addRow("icon %s px", size)
            << QStringLiteral("share/icons/hicolor/%1x%1/apps/dalmix3.png").arg(size)
            << QByteArray("\x89PNG");
    }
    QTest::newRow("scalable icon")
        << "share/icons/hicolor/scalable/apps/dalmix3.svg" << QByteArray("<?xml");
    QTest::newRow("desktop entry")
        << "share/applications/dalmix3.desktop" << QByteArray("[Desktop Entry]");
    QTest::newRow("MIME type") << "share/mime/packages/dalmix3.xml" << QByteArray("<?xml");
}

void TestInstall::installedFiles()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, starts);
    QVERIFY2(QFileInfo(Installed(path)).isFile(), qPrintable(path));
    QVERIFY(ReadAll(Installed(path)).startsWith(starts));
    if (path.startsWith(QLatin1String("bin/")))
        QVERIFY(QFileInfo(Installed(path)).isExecutable());
    // Help finds the manuals in a folder beside the translations.
    QVERIFY(QFileInfo(Installed(QStringLiteral("share/dalmix3/manuals"))).isDir());
}

void TestInstall::desktopEntryOpensProfiles()
{
    const QString entry =
        QString::fromUtf8(ReadAll(Installed(QStringLiteral("share/applications/dalmix3.desktop"))));
    QVERIFY(entry.contains(QLatin1String("\nExec=dalmix3 %f\n")));
    QVERIFY(entry.contains(QLatin1String("\nIcon=dalmix3\n")));
    QVERIFY(entry.contains(QLatin1String("\nMimeType=application/x-zepdx3;\n")));

    QDomDocument mime;
    QVERIFY(mime.setContent(ReadAll(Installed(QStringLiteral("share/mime/packages/dalmix3.xml")))));
    const QDomElement type = mime.documentElement().firstChildElement(QStringLiteral("mime-type"));
    QCOMPARE(type.attribute(QStringLiteral("type")), QStringLiteral("application/x-zepdx3"));
    QCOMPARE(type.firstChildElement(QStringLiteral("glob")).attribute(QStringLiteral("pattern")),
             QStringLiteral("*.zepdx3"));
    const QDomElement match =
        type.firstChildElement(QStringLiteral("magic")).firstChildElement(QStringLiteral("match"));
    QCOMPARE(match.attribute(QStringLiteral("value")), QStringLiteral("ZEPT-DX-3"));
}

void TestInstall::startedElsewhereFindsItsDataAndOpensTheProfile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain name") << "scale.zepdx3";
    // As the program's own Save As names a profile called "Scale 1.5".
    QTest::newRow("dotted name") << "Scale 1.5 - profile.zepdx3";
}

void TestInstall::startedElsewhereFindsItsDataAndOpensTheProfile()
{
    QFETCH(QString, name);
    const QString elsewhere = m_dir.filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere));
    const QString profile = m_dir.filePath(QStringLiteral("profiles/") + name);
    QVERIFY(QDir().mkpath(QFileInfo(profile).path()));
    QVERIFY(Protocol(0, false).Save(profile, nullptr));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("dalmix.*.debug=true"));
    // Killed below: nothing to report about memory still held then.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    // Under xvfb-run the program gets a real X display; without one it runs offscreen.
    if (environment.value(QStringLiteral("DISPLAY")).isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    else
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(elsewhere);
    program.setProcessChannelMode(QProcess::MergedChannels);
    QString output;
    connect(&program, &QProcess::readyRead, this,
            [&] { output += QString::fromLocal8Bit(program.readAll()); });
    program.start(Installed(QStringLiteral("bin/dalmix3")), {profile});
    QVERIFY(program.waitForStarted());

    const QString profileLine = QStringLiteral("Profile loaded from ");
    QTRY_VERIFY2_WITH_TIMEOUT(!LineAfter(output, profileLine).isNull()
                                  || program.state() == QProcess::NotRunning,
                              qPrintable(output), StartWaitMs);
    program.kill();
    program.waitForFinished();

    const QString translation = LineAfter(output, QStringLiteral("Translation loaded from "));
    QVERIFY2(!translation.isNull(), qPrintable(output));
    QCOMPARE(QFileInfo(translation).canonicalFilePath(),
             QFileInfo(Installed(QStringLiteral("share/dalmix3/translation/DXT_en.qm")))
                 .canonicalFilePath());
    QCOMPARE(LineAfter(output, profileLine), QLatin1Char('"') + profile + QLatin1Char('"'));
    // Nothing was looked for or left in the folder it was started from.
    QVERIFY(QDir(elsewhere).isEmpty());
}

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
