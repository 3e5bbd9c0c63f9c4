/*
 * Checks an installation as a user meets it: the files in place, their first bytes, what the
 * desktop or Explorer reads from them, and a start of the program from an unrelated folder.
 * initTestCase settles m_prefix, either by running cmake's install step or by taking a prefix
 * prepared beforehand, and the other tests reach files through Installed(). The last test saves a
 * profile, passes it to the installed program and judges by the program's log which translation
 * and profile it loaded.
 */
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "model/protocol.h"
#include "support/programlog.h"

#ifdef Q_OS_WIN
#include <QtEndian>

#include <windows.h>

#include "dialogs/dialogabout.h"
#include "platform/appnames.h"
#include "support/versionrecord.h"
#endif

namespace {
constexpr int InstallWaitMs = 120000;
// Where an installation keeps the program and its data: one folder of its own on Windows.
#ifdef Q_OS_WIN
const QString ProgramFile = QStringLiteral("dalmix3.exe");
// Empty because the data lies right beside the program; names are appended to it directly, so the
// other variant has to end in a slash.
const QString DataFolder = QString();
#else
const QString ProgramFile = QStringLiteral("bin/dalmix3");
const QString DataFolder = QStringLiteral("share/dalmix3/");
#endif
constexpr int StartWaitMs = 60000;

// Gives an empty array when the file cannot be opened, so a missing file fails the content checks
// of the callers.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
#ifdef Q_OS_WIN
    void programFileIsAWindowsProgram();
#else
    void desktopEntryOpensProfiles();
#endif
    void startedElsewhereFindsItsDataAndOpensTheProfile_data();
    void startedElsewhereFindsItsDataAndOpensTheProfile();

private:
    QString Installed(const QString &relative) const;

    // Holds the folders for the profiles and the start, and the prefix when the test installs it
    // itself; removed with the test object.
    QTemporaryDir m_dir;
    QString m_prefix;
};

// Runs before the other tests, and a failure here keeps them from running, so they can rely on
// m_prefix.
void TestInstall::initTestCase()
{
    QVERIFY(m_dir.isValid());
#ifdef DALMIX_INSTALL_PREFIX
    // Installed beforehand by the build machine's cmake, which a Windows test cannot start.
    m_prefix = QStringLiteral(DALMIX_INSTALL_PREFIX);
    QVERIFY(QFileInfo(m_prefix).isDir());
    return;
#endif
    m_prefix = m_dir.filePath(QStringLiteral("prefix"));
    QProcess install;
    // Merged, so that the failure message below carries cmake's errors as well as its normal
    // output.
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(DALMIX_CMAKE_COMMAND),
                  {QStringLiteral("--install"), QStringLiteral(DALMIX_BUILD_DIR),
                   QStringLiteral("--prefix"), m_prefix});
    // Also false when cmake could not be started at all.
    QVERIFY(install.waitForFinished(InstallWaitMs));
    // The exit code means something only after a normal exit, so a crash is ruled out first.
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
#ifdef Q_OS_WIN
    QTest::newRow("program") << ProgramFile << QByteArray("MZ");
#else
    // The literal is split because E is a hexadecimal digit: unsplit, the escape would read on as
    // \x7FE. The PNG signature below needs no split, since P is not one.
    QTest::newRow("program") << ProgramFile
                             << QByteArray("\x7F"
                                           "ELF");
#endif
    QTest::newRow("English translation")
        << DataFolder + "translation/DXT_en.qm" << QByteArray::fromHex("3CB86418CA");
    QTest::newRow("Polish translation")
        << DataFolder + "translation/DXT_pl.qm" << QByteArray::fromHex("3CB86418CA");
#ifndef Q_OS_WIN
    // Both %1 take the same size: 16 gives share/icons/hicolor/16x16/apps/dalmix3.png.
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
#endif
}

void TestInstall::installedFiles()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, starts);
    // Checked before the content, so that a missing file is reported by its path.
    QVERIFY2(QFileInfo(Installed(path)).isFile(), qPrintable(path));
    QVERIFY(ReadAll(Installed(path)).startsWith(starts));
    if (path == ProgramFile)
        QVERIFY(QFileInfo(Installed(path)).isExecutable());
    // Help finds the manuals in a folder beside the translations.
    QVERIFY(QFileInfo(Installed(DataFolder + QStringLiteral("manuals"))).isDir());
}

#ifdef Q_OS_WIN
namespace {

// The sizes of the icon group that Explorer shows for the program file.
QList<int> IconSizes(const QString &program)
{
    // Loaded as data only: the resources can be read without running any of the program's code. A
    // file that cannot be loaded gives an empty list.
    const HMODULE module =
        ::LoadLibraryExW(reinterpret_cast<const wchar_t *>(program.utf16()), nullptr,
                         LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    QList<int> sizes;
    if (!module)
        return sizes;
    // Stays null when the file has no icon group. The callback is a plain function pointer and can
    // capture nothing, so the address of this variable travels through the LONG_PTR argument.
    HRSRC group = nullptr;
    const auto *groupIcon = MAKEINTRESOURCEW(14); // RT_GROUP_ICON
    ::EnumResourceNamesW(
        module, groupIcon,
        [](HMODULE from, LPCWSTR type, LPWSTR name, LONG_PTR found) -> BOOL {
            *reinterpret_cast<HRSRC *>(found) = ::FindResourceW(from, name, type);
            // Ends the enumeration after the first group.
            return FALSE;
        },
        reinterpret_cast<LONG_PTR>(&group));
    // The bytes belong to the loaded module, so they have to be read before FreeLibrary.
    const HGLOBAL data = group ? ::LoadResource(module, group) : nullptr;
    const auto *bytes = data ? static_cast<const uchar *>(::LockResource(data)) : nullptr;
    if (bytes) {
        // GRPICONDIR: reserved, type, count; then 14-byte entries starting with the width.
        const int count = qFromLittleEndian<quint16>(bytes + 4);
        for (int i = 0; i < count; ++i) {
            // Entry i starts at byte 6 + 14 * i, the second one at 20. The width is a single byte
            // and cannot hold 256, which is written as 0.
            const int width = bytes[6 + 14 * i];
            sizes.append(width == 0 ? 256 : width);
        }
    }
    ::FreeLibrary(module);
    return sizes;
}

} // namespace

void TestInstall::programFileIsAWindowsProgram()
{
    const QString program = Installed(ProgramFile);
    const QByteArray image = ReadAll(program);
    // A GUI program: Explorer opens no console window beside it.
    QVERIFY(image.size() > 0x40);
    // The four bytes at 0x3C hold the offset of the PE header; the size check above makes sure
    // that they exist.
    const int header = qFromLittleEndian<qint32>(image.constData() + 0x3C);
    // The length is given because the signature contains null bytes. An offset outside the file
    // yields an empty or short piece, which does not match.
    QVERIFY(image.mid(header, 4) == QByteArray("PE\0\0", 4));
    // The subsystem lies 92 bytes past the signature's start: 4 for the signature, 20 for the file
    // header, then 68 into the optional header, the same for 32-bit and 64-bit programs.
    QCOMPARE(qFromLittleEndian<quint16>(image.constData() + header + 24 + 68),
             quint16(IMAGE_SUBSYSTEM_WINDOWS_GUI));

    QCOMPARE(VersionRecordText(program, "ProductName"), ApplicationName);
    QCOMPARE(VersionRecordText(program, "CompanyName"), OrganizationName);
    // The About dialog shows the version that the record gives the program.
    const QString version = VersionRecordText(program, "ProductVersion");
    // Written out here, so a new program version has to change this text too.
    QCOMPARE(DialogAbout::VersionText(version), QStringLiteral("3.02"));

    const QList<int> sizes = IconSizes(program);
    for (const int size : {16, 24, 32, 48, 256})
        QVERIFY2(sizes.contains(size), qPrintable(QString::number(size)));
}
#else
void TestInstall::desktopEntryOpensProfiles()
{
    const QString entry =
        QString::fromUtf8(ReadAll(Installed(QStringLiteral("share/applications/dalmix3.desktop"))));
    // With a line break on both sides only the complete line matches, not one that merely contains
    // the text. The %f hands the program a single file.
    QVERIFY(entry.contains(QLatin1String("\nExec=dalmix3 %f\n")));
    QVERIFY(entry.contains(QLatin1String("\nIcon=dalmix3\n")));
    QVERIFY(entry.contains(QLatin1String("\nMimeType=application/x-zepdx3;\n")));

    QDomDocument mime;
    QVERIFY(mime.setContent(ReadAll(Installed(QStringLiteral("share/mime/packages/dalmix3.xml")))));
    // A missing element gives a null one whose attributes are empty, so a changed structure shows
    // up in the comparisons below.
    const QDomElement type = mime.documentElement().firstChildElement(QStringLiteral("mime-type"));
    QCOMPARE(type.attribute(QStringLiteral("type")), QStringLiteral("application/x-zepdx3"));
    QCOMPARE(type.firstChildElement(QStringLiteral("glob")).attribute(QStringLiteral("pattern")),
             QStringLiteral("*.zepdx3"));
    const QDomElement match =
        type.firstChildElement(QStringLiteral("magic")).firstChildElement(QStringLiteral("match"));
    QCOMPARE(match.attribute(QStringLiteral("value")), QStringLiteral("ZEPT-DX-3"));
}
#endif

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
    // A folder of its own, kept apart from the profiles, because it must still be empty at the
    // end.
    QVERIFY(QDir().mkpath(elsewhere));
    const QString profile = m_dir.filePath(QStringLiteral("profiles/") + name);
    QVERIFY(QDir().mkpath(QFileInfo(profile).path()));
    // Saved by the program's own model, so the file has the format that the started program reads.
    QVERIFY(Protocol(0, false).Save(profile, nullptr));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The log is the test's only view into the program, so its debug messages are switched on.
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
    // Filled while the wait below runs the event loop; both channels arrive here, merged.
    connect(&program, &QProcess::readyRead, this,
            [&] { output += QString::fromLocal8Bit(program.readAll()); });
    program.start(Installed(ProgramFile), {profile});
    QVERIFY(program.waitForStarted());

    const QString profileLine = QStringLiteral("Profile loaded from ");
    // A program that ends early ends the wait too; the checks below then fail with its output
    // instead of running into the timeout.
    QTRY_VERIFY2_WITH_TIMEOUT(!LineAfter(output, profileLine).isNull()
                                  || program.state() == QProcess::NotRunning,
                              qPrintable(output), StartWaitMs);
    program.kill();
    // The process has to be gone before its working folder is examined.
    program.waitForFinished();

    const QString translation = LineAfter(output, QStringLiteral("Translation loaded from "));
    QVERIFY2(!translation.isNull(), qPrintable(output));
    // Canonical paths, so that a symbolic link or a ".." on the way to the prefix makes no
    // difference.
    QCOMPARE(QFileInfo(translation).canonicalFilePath(),
             QFileInfo(Installed(DataFolder + QStringLiteral("translation/DXT_en.qm")))
                 .canonicalFilePath());
    // The log prints the path in quotation marks, so the expected text carries them too.
    QCOMPARE(LineAfter(output, profileLine), QLatin1Char('"') + profile + QLatin1Char('"'));
    // Nothing was looked for or left in the folder it was started from.
    QVERIFY(QDir(elsewhere).isEmpty());
}

// The test shows no window itself; only the program it starts needs a display.
QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
