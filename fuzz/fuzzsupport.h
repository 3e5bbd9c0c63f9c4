#pragma once

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QString>

class Protocol;

// Shared by the libFuzzer targets and the seed maker: a Qt application object, a private
// scratch folder, and the input forms the targets understand.
namespace FuzzSupport {

// An input that starts with this tag is the plain XML of a ".zepdx3" document; the target
// wraps and scrambles it, so mutations reach the XML instead of dying in the scrambling.
inline const QByteArray ContainerTag = QByteArrayLiteral("XML:");

// Creates the application object once, points HOME and the XDG folders into a private
// scratch folder first, and makes the built-in profiles available.
void Initialize(const char *programName);

// The private scratch folder (exists until the process ends).
QString ScratchPath(const QString &fileName);

// Replaces the file whole; aborts when it cannot, since every later result would lie.
void WriteFile(const QString &path, const QByteArray &data);
QByteArray ReadFile(const QString &path);

// The file to hand to the loader: ContainerTag inputs become a container, the rest stays.
QByteArray ProfileFileFromInput(const QByteArray &input);
// The reverse for a container file: ContainerTag and the unscrambled document.
QByteArray InputFromContainer(const QByteArray &file);

// Loads the input as Protocol::Load loads a file of those bytes (ContainerTag inputs made a
// container first); true when it loaded.
bool LoadInput(const QByteArray &input, Protocol &protocol);

// One input of a profile target: loads it and, when it loads, hands the profile to use.
void UseInputProfile(const uint8_t *data, size_t size, void (*use)(const Protocol &));

// Stops the run with a crash report when an invariant does not hold.
void Check(bool condition, const char *what);

inline QByteArray Bytes(const uint8_t *data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
}

} // namespace FuzzSupport
