// The main window's frame view: its boxes and overlap warnings for each node list the editor
// publishes, and the height of its pane.

#include "ui_windowmain.h"
#include "windowmain.h"

#include <utility>

#include "app/windowtext.h"
#include "model/frameoverlaps.h"

namespace {

constexpr int FramePaneExtra = 16;

} // namespace

void WindowMain::onUpdateProtocolFrame(QVector<FrameNode> markers)
{
    FillProtocolFrame(markers);
    CheckFrameOverlaps(markers);
}

void WindowMain::FillProtocolFrame(QVector<FrameNode> nodes)
{
    // The view changes its height with each lane it drops and adds back; each splitter resize
    // would lay out the whole editor again for a height the user never sees.
    const bool nested = std::exchange(m_fillingFrame, true);
    ui->wdProtocolFrame->ClearNodes();
    for (const FrameNode &node : qAsConst(nodes))
        ui->wdProtocolFrame->AddNode(node);
    m_fillingFrame = nested;
}

void WindowMain::CheckFrameOverlaps(QVector<FrameNode> nodes)
{
    ui->wdProtocolFrame->SetWarnings(FrameOverlapWarnings(nodes, WindowText));
}

void WindowMain::on_wdProtocolFrame_Click(FrameNode::ProtocolNode index)
{
    ui->wdtMarkerEdit->SelectMarker(static_cast<Marker>(index));
}

void WindowMain::on_wdProtocolFrame_HeightChanged(int height)
{
    m_framePaneHeight = height;
    if (!m_fillingFrame) {
        ApplyFramePaneHeight();
        return;
    }
    // Before the frame is painted: queued calls run ahead of the low-priority update request.
    if (!std::exchange(m_framePaneQueued, true)) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_framePaneQueued = false;
                ApplyFramePaneHeight();
            },
            Qt::QueuedConnection);
    }
}

void WindowMain::ApplyFramePaneHeight()
{
    const int height = std::exchange(m_framePaneHeight, -1);
    if (height >= 0)
        ui->splitterTop->setSizes({height + FramePaneExtra});
}
