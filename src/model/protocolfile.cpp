// The ".zepdx3" container and its two documents, and the entry that opens any
// profile file by the magic of its header.

#include "model/protocol.h"

#include <functional>
#include <vector>

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QTextStream>
#include <QtEndian>

#include "model/builtinbases.h"
#include "model/bytereader.h"
#include "model/domvalue.h"
#include "model/logging.h"
#include "model/predefinedprofiles.h"
#include "model/progressemiter.h"
#include "model/xmlguard.h"
#include "platform/durablefile.h"
#include "platform/regularfile.h"

namespace {

const QString MagicFull = QStringLiteral("ZEPT-DX-W");
const QString MagicBased = QStringLiteral("ZEPT-DX-P");
const QString MagicContainer = QStringLiteral("ZEPT-DX-3");
constexpr int MagicSize = 9;
constexpr int HeaderSize = 21;
constexpr int ContainerHeaderSize = HeaderSize + 4;
constexpr quint32 ContainerVersion = 300;

// Real profiles are a few kilobytes; anything far larger is not one, and its
// size must not decide how much memory a load takes.
constexpr qint64 MaxFileSize = 8 * 1024 * 1024;
// An outer file may load one built-in base; deeper nesting only comes from a
// file that names itself.
constexpr int MaxLoadNesting = 3;
thread_local int loadNesting = 0;

const QString RootName = QStringLiteral("ZEPDalmix");
const QString ProtocolName = QStringLiteral("Protocol");
const QString ProfileName = QStringLiteral("Profile");
const QString CustomTextsName = QStringLiteral("CustomTexts");

constexpr double HeaderStep = 0.05;
constexpr double ElementStep = 0.05;
constexpr double ProfileStep = 0.1;

// Qt writes an element's attributes in the order of its attribute hash, seeded anew in each
// process, so that two saves of one profile would differ. While a document is built, the hashes
// take Qt's stable seed: its attributes come out in the one order the program's files have had
// when they were saved with it. Documents are built one at a time, since the seed is global.
class FixedAttributeOrder
{
public:
    FixedAttributeOrder()
        : m_lock(&Building())
    {
        qSetGlobalQHashSeed(0);
    }
    ~FixedAttributeOrder() { qSetGlobalQHashSeed(-1); }
    Q_DISABLE_COPY_MOVE(FixedAttributeOrder)

private:
    static QMutex &Building()
    {
        static QMutex mutex;
        return mutex;
    }

    QMutexLocker m_lock;
};

// The declaration first; the root follows once its one element is complete.
QDomElement StartDocument(QDomDocument &document, const QString &name)
{
    document.appendChild(document.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")));
    return document.createElement(name);
}

QByteArray FinishDocument(QDomDocument &document, const QDomElement &element)
{
    QDomElement root = document.createElement(RootName);
    root.setAttribute(QStringLiteral("version"), QStringLiteral("1.00"));
    root.appendChild(element);
    document.appendChild(root);
    QByteArray bytes;
    QTextStream stream(&bytes);
    stream.setCodec("UTF-8");
    document.save(stream, 1);
    stream.flush();
    return bytes;
}

// One sub-record element of the "Protocol" document and whether writing and
// reading it reports a progress step.
struct DocumentPart
{
    std::function<QDomElement(const Protocol &, QDomDocument)> write;
    std::function<void(Protocol &, const QDomElement &)> read;
    bool reportsWrite;
    bool reportsRead;
};

template<typename Record>
DocumentPart Part(Record Protocol::*member, bool reportsWrite, bool reportsRead)
{
    return {[member](const Protocol &p, QDomDocument d) { return (p.*member).Write(d); },
            [member](Protocol &p, const QDomElement &e) { (p.*member).Read(e); }, reportsWrite,
            reportsRead};
}

template<typename Record>
DocumentPart NamedPart(const QString &name, Record Protocol::*member, bool reportsWrite,
                       bool reportsRead)
{
    return {[=](const Protocol &p, QDomDocument d) { return (p.*member).Write(d, name); },
            [=](Protocol &p, const QDomElement &e) { (p.*member).Read(e, name); }, reportsWrite,
            reportsRead};
}

const std::vector<DocumentPart> &ProtocolParts()
{
    static const std::vector<DocumentPart> parts = {
        Part(&Protocol::commonData, false, true),
        Part(&Protocol::connectionData, true, true),
        Part(&Protocol::fontData, false, true),
        Part(&Protocol::resultData, true, true),
        Part(&Protocol::bidirectionalData, true, true),
        NamedPart(QStringLiteral("minWeight"), &Protocol::minWeight, true, false),
        NamedPart(QStringLiteral("maxWeight"), &Protocol::maxWeight, true, true),
        NamedPart(QStringLiteral("instability"), &Protocol::instability, false, false),
        NamedPart(QStringLiteral("error"), &Protocol::error, true, false),
        NamedPart(QStringLiteral("negative"), &Protocol::negative, false, true),
        NamedPart(QStringLiteral("fault"), &Protocol::fault, true, false),
        NamedPart(QStringLiteral("notready"), &Protocol::notready, false, true),
        NamedPart(QStringLiteral("commError"), &Protocol::commError, true, false),
        NamedPart(QStringLiteral("zero"), &Protocol::zero, true, true),
        NamedPart(QStringLiteral("minWeightSpec"), &Protocol::minWeightSpec, true, false),
        NamedPart(QStringLiteral("maxWeightSpec"), &Protocol::maxWeightSpec, true, false),
        NamedPart(QStringLiteral("errorSpec"), &Protocol::errorSpec, true, false),
        NamedPart(QStringLiteral("notreadySpec"), &Protocol::notreadySpec, true, false),
        NamedPart(QStringLiteral("faultSpec"), &Protocol::faultSpec, true, true),
        // Spelt so in every file ever written.
        NamedPart(QStringLiteral("traficLightData"), &Protocol::trafficLightData, true, true),
    };
    return parts;
}

// The status markers whose texts a "Profile" document overrides, in its order.
const std::vector<std::pair<QString, MarkerData Protocol::*>> &CustomTexts()
{
    static const std::vector<std::pair<QString, MarkerData Protocol::*>> texts = {
        {QStringLiteral("minWeight"), &Protocol::minWeight},
        {QStringLiteral("maxWeight"), &Protocol::maxWeight},
        {QStringLiteral("error"), &Protocol::error},
        {QStringLiteral("fault"), &Protocol::fault},
        {QStringLiteral("notready"), &Protocol::notready},
    };
    return texts;
}

// What the editor changes on a built-in-based profile besides the attributes and the four
// children above. Each is one more child of "Profile", written only where the profile differs
// from its base: the document of a profile that keeps the base's values stays what older
// programs wrote, and they pass over children they do not know.
struct ProfileExtra
{
    QString element;
    std::function<bool(const Protocol &, const Protocol &base)> differs;
    std::function<QDomElement(const Protocol &, QDomDocument)> write;
    std::function<void(Protocol &, const QDomElement &)> read;
};

ProfileExtra Reaction(const QString &name, ReactionData Protocol::*member)
{
    return {name,
            [=](const Protocol &p, const Protocol &base) { return p.*member != base.*member; },
            [=](const Protocol &p, QDomDocument d) { return (p.*member).Write(d, name); },
            [=](Protocol &p, const QDomElement &e) { (p.*member).Read(e, name); }};
}

const std::vector<ProfileExtra> &ProfileExtras()
{
    static const std::vector<ProfileExtra> extras = {
        Reaction(QStringLiteral("commError"), &Protocol::commError),
        Reaction(QStringLiteral("zero"), &Protocol::zero),
        // The device type is the user's answer, never the base's: kept once it is given.
        {QStringLiteral("CommonData"),
         [](const Protocol &p, const Protocol &base) {
             return p.commonData.zeroKeepZeros != base.commonData.zeroKeepZeros
                    || p.commonData.deviceType != DeviceType::Unset;
         },
         [](const Protocol &p, QDomDocument d) { return p.commonData.WriteShort(d); },
         [](Protocol &p, const QDomElement &e) { p.commonData.ReadShort(e); }},
        {QStringLiteral("BidirectionalData"),
         [](const Protocol &p, const Protocol &base) {
             return p.bidirectionalData.TerminalIp != base.bidirectionalData.TerminalIp;
         },
         [](const Protocol &p, QDomDocument d) { return p.bidirectionalData.WriteShort(d); },
         [](Protocol &p, const QDomElement &e) { p.bidirectionalData.ReadShort(e); }},
    };
    return extras;
}

} // namespace

QByteArray UInt32ToBytes(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray Protocol::Scramble(const QByteArray &data, quint32 seed)
{
    const auto rotateRight = [](quint8 v) { return quint8((v >> 1) | (v << 7)); };
    quint8 key = quint8((seed & 0xFF) + ((seed >> 8) & 0xFF) + ((seed >> 16) & 0xFF) + (seed >> 24)
                        + ScrambleAddend);
    QByteArray result(data.size(), Qt::Uninitialized);
    const auto *in = reinterpret_cast<const quint8 *>(data.constData());
    auto *out = reinterpret_cast<quint8 *>(result.data());
    for (int i = 0; i < data.size(); ++i) {
        if (i % 8 == 0)
            key = quint8(key + ScrambleAddend);
        key = rotateRight(key);
        out[i] = in[i] ^ key;
    }
    return result;
}

const QString Protocol::FileSuffix = QStringLiteral("zepdx3");

bool Protocol::IsProfileFile(const QString &path)
{
    // The last suffix: the program's own Save As writes names with further dots.
    return QFileInfo(path).suffix() == FileSuffix;
}

bool Protocol::Load(const QString &path, ProgressEmiter *progress)
{
    // Only a regular file: a pipe or device in its place would block the loading thread.
    QFile file;
    QString why;
    if (!Platform::openRegularFile(file, path, QIODevice::ReadOnly, &why)) {
        qCWarning(lcModel).noquote() << "Cannot open profile" << path << ":" << why;
        return false;
    }
    const qint64 wanted = qMin(file.size(), MaxFileSize + 1);
    const QByteArray data = wanted > 0 ? file.read(wanted) : QByteArray();
    file.close();
    return LoadData(data, path, progress);
}

bool Protocol::LoadData(const QByteArray &data, const QString &path, ProgressEmiter *progress)
{
    if (loadNesting >= MaxLoadNesting)
        return false;
    struct Nesting
    {
        Nesting() { ++loadNesting; }
        ~Nesting() { --loadNesting; }
    } nesting;

    if (data.size() < ContainerHeaderSize || data.size() > MaxFileSize)
        return false;

    ByteReader reader(&data);
    const QString magic = reader.ReadString(MagicSize);
    const int version = static_cast<int>(reader.ReadU32());
    const qint32 size = static_cast<qint32>(reader.ReadU32());
    reader.ReadU32(); // reserved
    if (size > data.size())
        return false;
    ProgressEmiter::Step(progress, HeaderStep);

    bool result = false;
    if (magic == MagicFull) {
        result = ReadFormatW(reader, version, progress);
        ownProtocol = true;
    } else if (magic == MagicBased) {
        result = ReadFormatP(reader, version, progress);
        ownProtocol = false;
    } else if (magic == MagicContainer) {
        result = ReadFormat3(reader, version, progress);
        filePath = path;
    }
    ProgressEmiter::Done(progress);

    fontFromFrame = fontData.type == FontData::FromFrame;
    unitsFromFrame = resultData.units == ResultData::UnitsFromFrame;
    return result;
}

bool Protocol::LoadPredefined(const QString &path, int index, ProgressEmiter *progress)
{
    const bool result = Load(path, progress);
    commonData.profileIndex = static_cast<qint8>(index);
    ownProtocol = false;
    return result;
}

bool Protocol::Save(const QString &path, ProgressEmiter *progress) const
{
    const QByteArray bytes = ToContainer(progress);
    if (bytes.isEmpty())
        return false;
    // Written aside and renamed over the old file, which a failure leaves intact.
    QString error;
    if (!Platform::DurableFile::write(path, bytes, &error)) {
        qCWarning(lcModel).noquote() << "Cannot save profile" << path << ":" << error;
        return false;
    }
    ProgressEmiter::Done(progress);
    return true;
}

QByteArray Protocol::ToContainer(ProgressEmiter *progress) const
{
    const QByteArray document = commonData.profileIndex != -1 ? WriteProfileXml(progress)
                                                              : WriteProtocolXml(progress);
    if (document.isEmpty())
        return {};
    const quint32 length = static_cast<quint32>(document.size());
    QByteArray bytes = MagicContainer.toLatin1();
    bytes.reserve(ContainerHeaderSize + document.size());
    bytes += UInt32ToBytes(ContainerVersion);
    bytes += UInt32ToBytes(length + 4);
    bytes += UInt32ToBytes(0); // reserved
    bytes += UInt32ToBytes(length);
    bytes += Scramble(document, ContainerSeed);
    return bytes;
}

bool Protocol::ReadFormat3(ByteReader &reader, int version, ProgressEmiter *progress)
{
    Q_UNUSED(version)
    const quint32 length = reader.ReadU32();
    // A stored length beyond the data is a truncated or forged file, never a
    // reason to read or allocate more than the file holds.
    if (length > static_cast<quint32>(reader.remaining()))
        return false;
    const QByteArray scrambled = reader.Mid(static_cast<int>(length));
    const QByteArray plain = Scramble(scrambled, ContainerSeed);
    const int end = plain.indexOf('\0');
    const QString text = QString::fromUtf8(plain.constData(), end < 0 ? plain.size() : end);

    QDomDocument document;
    if (!XmlGuard::SetContent(document, text))
        return false;
    const QDomElement root = document.documentElement();
    const QDomElement own = root.firstChildElement(ProtocolName);
    if (!own.isNull()) {
        ownProtocol = true;
        return ReadProtocolXml(own, progress);
    }
    const QDomElement based = root.firstChildElement(ProfileName);
    if (based.isNull())
        return false;
    const bool result = ReadProfileXml(based, progress);
    ownProtocol = false;
    return result;
}

QByteArray Protocol::WriteProtocolXml(ProgressEmiter *progress) const
{
    const FixedAttributeOrder fixedOrder;
    QDomDocument document;
    QDomElement element = StartDocument(document, ProtocolName);
    for (const DocumentPart &part : ProtocolParts()) {
        element.appendChild(part.write(*this, document));
        if (part.reportsWrite)
            ProgressEmiter::Step(progress, ElementStep);
    }
    return FinishDocument(document, element);
}

bool Protocol::ReadProtocolXml(const QDomElement &element, ProgressEmiter *progress)
{
    for (const DocumentPart &part : ProtocolParts()) {
        part.read(*this, element);
        if (part.reportsRead)
            ProgressEmiter::Step(progress, ElementStep);
    }
    return true;
}

QByteArray Protocol::WriteProfileXml(ProgressEmiter *progress) const
{
    const FixedAttributeOrder fixedOrder;
    QDomDocument document;
    QDomElement element = StartDocument(document, ProfileName);
    const auto base = PredefinedProfiles::At(commonData.profileIndex);
    if (base.first.isEmpty() || base.second.isEmpty())
        return {};

    const CommonData &common = commonData;
    DomValue::SetText(element, QStringLiteral("profileName"), base.first);
    DomValue::SetText(element, QStringLiteral("name"), common.name);
    DomValue::SetNumber(element, QStringLiteral("brightness"), common.brightness);
    DomValue::SetNumber(element, QStringLiteral("brightnessProfile"), common.brightnessProfile);
    DomValue::SetNumber(element, QStringLiteral("brightnessAuto"), common.brightnessAuto);
    ProgressEmiter::Step(progress, ProfileStep);
    DomValue::SetText(element, QStringLiteral("userText"), common.userText);
    DomValue::SetNumber(element, QStringLiteral("userTextFont"), common.userTextFont);
    DomValue::SetNumber(element, QStringLiteral("userTextSpeed"), common.userTextSpeed);
    ProgressEmiter::Step(progress, ProfileStep);
    element.appendChild(connectionData.Write(document));
    ProgressEmiter::Step(progress, ProfileStep);
    element.appendChild(fontData.WriteShort(document));
    ProgressEmiter::Step(progress, ProfileStep);
    element.appendChild(trafficLightData.WriteShort(document));
    ProgressEmiter::Step(progress, ProfileStep);
    DomValue::SetNumber(element, QStringLiteral("units"), resultData.units);
    DomValue::SetNumber(element, QStringLiteral("showAllCharacters"), resultData.showAllCharacters);
    DomValue::SetNumber(element, QStringLiteral("showLeadingZeroes"), resultData.showLeadingZeroes);
    ProgressEmiter::Step(progress, ProfileStep);
    QDomElement texts = document.createElement(CustomTextsName);
    for (const auto &text : CustomTexts())
        texts.appendChild((this->*text.second).WriteText(document, text.first));
    ProgressEmiter::Step(progress, ProfileStep);
    element.appendChild(texts);

    // The base as the reader starts from it. Without it every further child is written, so
    // that nothing is lost.
    const Protocol *builtIn = BuiltInBases::At(commonData.profileIndex);
    for (const ProfileExtra &extra : ProfileExtras()) {
        if (!builtIn || extra.differs(*this, *builtIn))
            element.appendChild(extra.write(*this, document));
    }
    return FinishDocument(document, element);
}

bool Protocol::ReadProfileXml(const QDomElement &element, ProgressEmiter *progress)
{
    // A base this program does not carry is refused: applying the overrides to
    // a default profile would turn it into an own profile at the next save.
    const int row = PredefinedProfiles::IndexOf(element.attribute(QStringLiteral("profileName")));
    if (row < 0)
        return false;
    if (!LoadPredefined(PredefinedProfiles::At(row).second, row, progress))
        return false;

    CommonData &common = commonData;
    common.trafficLights = true;
    common.name = DomValue::Text(element, QStringLiteral("name"));
    common.brightness = DomValue::Byte(element, QStringLiteral("brightness"));
    common.brightnessProfile = DomValue::Byte(element, QStringLiteral("brightnessProfile"));
    common.brightnessAuto = DomValue::IsOne(element, QStringLiteral("brightnessAuto"));
    common.userText = DomValue::Text(element, QStringLiteral("userText"));
    common.userTextFont = DomValue::Byte(element, QStringLiteral("userTextFont"));
    common.userTextSpeed = DomValue::Byte(element, QStringLiteral("userTextSpeed"));
    connectionData.Read(element);
    fontData.ReadShort(element);
    trafficLightData.ReadShort(element);
    resultData.units = DomValue::Byte(element, QStringLiteral("units"));
    resultData.showAllCharacters = DomValue::NonZero(element, QStringLiteral("showAllCharacters"));
    resultData.showLeadingZeroes = DomValue::NonZero(element, QStringLiteral("showLeadingZeroes"));
    const QDomElement texts = element.firstChildElement(CustomTextsName);
    for (const auto &text : CustomTexts())
        (this->*text.second).ReadText(texts, text.first);
    // Only what the document holds: a missing child keeps the base's value.
    for (const ProfileExtra &extra : ProfileExtras()) {
        if (!element.firstChildElement(extra.element).isNull())
            extra.read(*this, element);
    }
    return true;
}
