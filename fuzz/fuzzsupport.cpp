#include "fuzzsupport.h"

#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include "model/devicetype.h"
#include "model/protocol.h"

// Outside any namespace, where the resource initialiser is declared.
static void InitResources()
{
    Q_INIT_RESOURCE(model_protocols);
}

namespace FuzzSupport {

namespace {

constexpr int HeaderSize = 21;
constexpr quint32 ContainerVersion = 300;

QTemporaryDir &Scratch()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/dalmix-fuzz-XXXXXX"));
    return dir;
}

} // namespace

void Initialize(const char *programName)
{
    if (QCoreApplication::instance())
        return;
    Check(Scratch().isValid(), "scratch folder");
    // The recent-connections file and the settings live below these folders.
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        const QString path = Scratch().filePath(QString::fromLatin1(name).toLower());
        QDir().mkpath(path);
        qputenv(name, QFile::encodeName(path));
    }
    // libFuzzer keeps its own arguments; Qt gets a copy of the name alone.
    static int argc = 1;
    static char *argv[] = {const_cast<char *>(programName), nullptr};
    // Lives until the process ends: destroying it among the exit handlers, after Qt's own
    // globals are gone, crashes.
    new QCoreApplication(argc, argv);
    InitResources();
}

QString ScratchPath(const QString &fileName)
{
    return Scratch().filePath(fileName);
}

void WriteFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "open scratch file");
    Check(file.write(data) == data.size(), "write scratch file");
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray ProfileFileFromInput(const QByteArray &input)
{
    if (!input.startsWith(ContainerTag))
        return input;
    const QByteArray document = input.mid(ContainerTag.size());
    const quint32 length = quint32(document.size());
    QByteArray file = QByteArrayLiteral("ZEPT-DX-3");
    file += UInt32ToBytes(ContainerVersion);
    file += UInt32ToBytes(length + 4);
    file += UInt32ToBytes(0);
    file += UInt32ToBytes(length);
    file += Protocol::Scramble(document, Protocol::ContainerSeed);
    return file;
}

QByteArray InputFromContainer(const QByteArray &file)
{
    const QByteArray document = file.mid(HeaderSize + 4);
    return ContainerTag + Protocol::Scramble(document, Protocol::ContainerSeed);
}

bool LoadInput(const QByteArray &input, Protocol &protocol)
{
    static const QString inputPath = ScratchPath(QStringLiteral("input.profile"));
    return protocol.LoadData(ProfileFileFromInput(input), inputPath, nullptr);
}

void UseInputProfile(const uint8_t *data, size_t size, void (*use)(const Protocol &))
{
    Protocol protocol(DeviceType::Unset, false);
    if (LoadInput(Bytes(data, size), protocol))
        use(protocol);
}

void Check(bool condition, const char *what)
{
    if (condition)
        return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

} // namespace FuzzSupport
