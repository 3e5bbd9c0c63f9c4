#pragma once

#include <functional>

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include "communication/networkcarddata.h"
#include "dialogs/connectionlisters.h"
#include "ui/widgetoverlay.h"
#include "ui/widgetoverlaycontent.h"

#include "support/overlayhost.h"

// The host the dialog tests show their dialogs in.
class DialogHost : public OverlayHost
{
public:
    DialogHost()
        : OverlayHost(QSize(1000, 700))
    {}
};

namespace DialogTest {

// A card and a port, so that every field of the connection has something to show.
inline ConnectionListers OneOfEach()
{
    return {[] {
                NetworkCardData card;
                card.name = QStringLiteral("eth0");
                card.ip = QHostAddress(QHostAddress::LocalHost);
                card.netmask = QHostAddress(QStringLiteral("255.0.0.0"));
                return QList<NetworkCardData>{card};
            },
            [] { return QStringList{QStringLiteral("ttyS7")}; }};
}

using State = WidgetOverlayContent::DialogState;

// Runs step once the event loop is back, i.e. inside the modal wait begun next.
inline void Later(QObject *context, std::function<void()> step)
{
    QTimer::singleShot(0, context, std::move(step));
}

// Runs step as soon as ready holds, checking again from the event loop meanwhile: a
// dialog replacing another one is installed only after the old one's fade-out.
inline void WhenReady(QObject *context, std::function<bool()> ready, std::function<void()> step)
{
    if (ready()) {
        step();
        return;
    }
    QTimer::singleShot(5, context, [context, ready = std::move(ready), step = std::move(step)] {
        WhenReady(context, ready, step);
    });
}

template<typename T>
T *Child(QObject *root, const char *name)
{
    T *child = root->findChild<T *>(QString::fromLatin1(name));
    if (!child)
        qWarning("no child %s", name);
    return child;
}

// The innermost overlay in which dialog is shown.
inline WidgetOverlay *OverlayOf(QWidget *dialog)
{
    for (QWidget *widget = dialog; widget; widget = widget->parentWidget()) {
        if (auto *overlay = qobject_cast<WidgetOverlay *>(widget))
            return overlay;
    }
    return nullptr;
}

// How a test ends a dialog through its overlay.
enum class OverlayClose { Enter, Escape, CloseButton };

inline void CloseThroughOverlay(QWidget *dialog, OverlayClose close)
{
    WidgetOverlay *overlay = OverlayOf(dialog);
    QVERIFY(overlay);
    switch (close) {
    case OverlayClose::Enter:
        QTest::keyClick(overlay, Qt::Key_Return);
        break;
    case OverlayClose::Escape:
        QTest::keyClick(overlay, Qt::Key_Escape);
        break;
    case OverlayClose::CloseButton:
        QTest::mouseClick(overlay->findChild<QToolButton *>(QStringLiteral("btnClose")),
                          Qt::LeftButton);
        break;
    }
}

// A user's click on a row of a table (view shown).
inline void ClickRow(QAbstractItemView *view, int row, Qt::KeyboardModifiers modifiers = {})
{
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, rect.center());
}

inline void DoubleClickRow(QAbstractItemView *view, int row)
{
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    // A double click comes after the press and release of a first click.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

inline void DeleteDeferred()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace DialogTest
