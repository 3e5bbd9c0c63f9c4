#pragma once

#include <QByteArray>
#include <QString>

class QTextCodec;

namespace Platform {

// The single-byte code page of the profile's short status texts: the system
// ANSI code page on Windows, Windows-1250 elsewhere (English and Polish), so a
// character never takes more than one byte and a cut never splits one.
QTextCodec *localCodec();
QByteArray encodeLocal(const QString &text);
QString decodeLocal(const QByteArray &bytes);

} // namespace Platform
