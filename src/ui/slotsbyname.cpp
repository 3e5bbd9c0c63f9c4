#include "slotsbyname.h"

#include <QHash>
#include <QMetaMethod>
#include <QObject>
#include <QVector>

#include "ui/logging.h"

namespace {

// The signal of sender that the slot's signature names, exactly or with the slot taking the
// first of the signal's arguments; an invalid method when there is none.
QMetaMethod MatchingSignal(const QObject *sender, const QByteArray &signature)
{
    const QMetaObject *meta = sender->metaObject();
    const int exact = meta->indexOfSignal(signature.constData());
    if (exact >= 0)
        return meta->method(exact);
    const QByteArray name = signature.left(signature.indexOf('('));
    for (int i = meta->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal && method.name() == name
            && QMetaObject::checkConnectArgs(method.methodSignature().constData(),
                                             signature.constData()))
            return method;
    }
    return QMetaMethod();
}

} // namespace

void ConnectSlotsByName(QObject *receiver)
{
    if (!receiver)
        return;
    // In the order Qt tries them: the children depth first, then the receiver itself.
    QList<QObject *> objects = receiver->findChildren<QObject *>(QString());
    objects.append(receiver);
    QHash<QByteArray, QVector<QObject *>> byName;
    for (QObject *object : qAsConst(objects)) {
        const QByteArray name = object->objectName().toLatin1();
        if (!name.isEmpty())
            byName[name].append(object);
    }

    const QMetaObject *meta = receiver->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod slot = meta->method(i);
        const QByteArray signature = slot.methodSignature();
        if (!signature.startsWith("on_"))
            continue;
        bool connected = false;
        for (int split = signature.indexOf('_', 3); split > 0 && !connected;
             split = signature.indexOf('_', split + 1)) {
            const auto candidates = byName.constFind(signature.mid(3, split - 3));
            if (candidates == byName.constEnd())
                continue;
            const QByteArray signal = signature.mid(split + 1);
            for (QObject *sender : *candidates) {
                const QMetaMethod match = MatchingSignal(sender, signal);
                if (match.isValid() && QObject::connect(sender, match, receiver, slot)) {
                    connected = true;
                    break;
                }
            }
        }
        if (connected) {
            // The slot's overloads with default arguments are taken with it.
            while (i + 1 < meta->methodCount()
                   && (meta->method(i + 1).attributes() & QMetaMethod::Cloned))
                ++i;
        } else if (!(slot.attributes() & QMetaMethod::Cloned)) {
            qCWarning(lcUi) << "No matching signal for" << signature;
        }
    }
}
