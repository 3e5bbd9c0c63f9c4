#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// A Windows icon file holding each image as one PNG-compressed entry (Windows Vista and later,
// windres and Qt's icon reader all take those), largest entries last. An image may be at most
// 256 pixels wide and high. Empty when an image does not fit or cannot be encoded.
QByteArray IcoFile(const QList<QImage> &images);
