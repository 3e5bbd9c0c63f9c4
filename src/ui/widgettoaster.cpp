#include "widgettoaster.h"
#include "ui_widgettoaster.h"

#include <algorithm>
#include <array>

#include <QLayout>
#include <QPixmap>

#include "ui/toast.h"

namespace {

// Index = ToastIcon.
const std::array<const char *, 3> IconPaths = {
    ":/icons/resources/icons/success.png",
    ":/icons/resources/icons/info.png",
    ":/icons/resources/icons/warning.png",
};

QString IconPath(ToastIcon icon)
{
    const bool known = icon >= 0 && static_cast<size_t>(icon) < IconPaths.size();
    return QString::fromLatin1(IconPaths.at(known ? static_cast<size_t>(icon) : 0));
}

// The program's one toaster, for callers without a reference to the main window.
WidgetToaster *s_toaster = nullptr;

} // namespace

WidgetToaster::WidgetToaster(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::WidgetToaster>())
{
    m_ui->setupUi(this);
    m_maskTimer.setSingleShot(true);
    m_maskTimer.setInterval(1);
    connect(&m_maskTimer, &QTimer::timeout, this, &WidgetToaster::onUpdateMask);
    s_toaster = this;
}

WidgetToaster::~WidgetToaster()
{
    if (s_toaster == this)
        s_toaster = nullptr;
    m_maskTimer.stop();
}

void WidgetToaster::SetMaxToasts(int max)
{
    m_maxToasts = max;
}

int WidgetToaster::MaxToasts() const
{
    return m_maxToasts;
}

void WidgetToaster::SetTopOffset(int offset)
{
    m_topOffset = offset;
}

int WidgetToaster::TopOffset() const
{
    return m_topOffset;
}

QList<Toast *> WidgetToaster::Toasts() const
{
    return m_toasts;
}

void WidgetToaster::UpdateGeometry(const QSize &parentSize)
{
    setGeometry(parentSize.width() - Width, m_topOffset, Width, parentSize.height() - m_topOffset);
}

void WidgetToaster::ShowToast(const QString &text, ToastIcon icon)
{
    AddToast(text, icon);
}

Toast *WidgetToaster::AddToast(const QString &text, ToastIcon icon)
{
    QLayout *column = m_ui->wdtMain->layout();
    if (!column)
        return nullptr;
    auto *toast = new Toast(m_ui->wdtMain);
    toast->SetText(text);
    toast->SetIcon(QPixmap(IconPath(icon)));
    column->addWidget(toast);
    toast->FadeIn();
    m_toasts.append(toast);
    if (m_maxToasts > 0 && m_toasts.size() > m_maxToasts)
        m_toasts.takeFirst()->Close();
    connect(toast, &Toast::Disappeared, this, &WidgetToaster::onToastDisappeared);
    m_maskTimer.start();
    return toast;
}

void WidgetToaster::Show(const QString &text, ToastIcon icon)
{
    if (s_toaster)
        s_toaster->ShowToast(text, icon);
}

void WidgetToaster::ReplaceToast(const QString &text, ToastIcon icon)
{
    // Replacing a toast's text is a layout and one rendering; a new toast is a form, a style,
    // a tinted icon and a column laid out anew.
    if (m_replaceable && m_replaceableIcon == icon && m_toasts.contains(m_replaceable)
        && m_replaceable->Replace(text)) {
        m_maskTimer.start();
        return;
    }
    m_replaceable = AddToast(text, icon);
    m_replaceableIcon = icon;
}

void WidgetToaster::Replace(const QString &text, ToastIcon icon)
{
    if (s_toaster)
        s_toaster->ReplaceToast(text, icon);
}

void WidgetToaster::onUpdateMask()
{
    // Toasts that have faded out may stay, hidden, for a screen reader: they take no room.
    const QList<Toast *> toasts =
        m_ui->wdtMain->findChildren<Toast *>(QString(), Qt::FindDirectChildrenOnly);
    if (std::any_of(toasts.cbegin(), toasts.cend(), [](const Toast *t) { return !t->isHidden(); }))
        setMask(childrenRegion());
    else
        // Not empty (an empty region would remove the mask), yet outside the
        // toaster's own area for any window at least twice its width.
        setMask(QRegion(frameGeometry()));
}

void WidgetToaster::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_maskTimer.start();
}

void WidgetToaster::onToastDisappeared(Toast *toast)
{
    m_toasts.removeOne(toast);
    m_maskTimer.start();
}
