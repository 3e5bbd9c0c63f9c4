#include "dialogprogress.h"
#include "ui_dialogprogress.h"

#include <cmath>
#include <limits>

#include "dialogs/taskbarprogress.h"

namespace {

constexpr int ProgressRange = 10000;

} // namespace

DialogProgress::DialogProgress(QWidget *parent, const QString &text)
    : WidgetOverlayContent(parent)
    , m_ui(std::make_unique<Ui::DialogProgress>())
    , m_taskbar(TaskbarProgress::ForWindow(parent ? parent->window() : this))
{
    m_ui->setupUi(this);
    m_taskbar->Claim(this);
    m_ui->lblInfo->setText(text);
    SetProgress(0.0);
    m_taskbar->SetMaximum(ProgressRange);
    // A sliver on the taskbar from the start, while the dialog's own bar shows 0.
    m_taskbar->SetValue(1);
    m_taskbar->SetVisible(true);
    m_ui->pbrSearching->setMaximum(ProgressRange);
    m_ui->lblProgressState->hide();
}

DialogProgress::~DialogProgress() = default;

void DialogProgress::SetProgress(double fraction)
{
    m_progress = fraction;
    const double scaled = std::trunc(m_ui->pbrSearching->maximum() * fraction);
    // NaN or a value beyond int would be undefined to convert; both bars ignore it anyway.
    if (!(scaled >= std::numeric_limits<int>::min() && scaled <= std::numeric_limits<int>::max()))
        return;
    const int value = static_cast<int>(scaled);
    m_ui->pbrSearching->setValue(value);
    if (m_taskbar->IsOwner(this))
        m_taskbar->SetValue(value);
}

double DialogProgress::Progress() const
{
    return m_progress;
}

TaskbarProgress *DialogProgress::Taskbar() const
{
    return m_taskbar;
}

void DialogProgress::Positive()
{
    WidgetOverlayContent::Positive();
}

void DialogProgress::Negative()
{
    WidgetOverlayContent::Negative();
}

void DialogProgress::OnClosing()
{
    m_taskbar->Release(this);
}

void DialogProgress::SlotCommunicationCanceled()
{
    emit SigOnCancel();
    on_btnCancel_clicked();
}

void DialogProgress::on_btnCancel_clicked()
{
    Negative();
}
