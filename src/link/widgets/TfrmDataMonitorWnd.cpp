/*
 * Mirrors the lines of a DataMonitor into a read-only text view. The monitor is a child object of
 * the window; its changed signal leads to refresh, which appends what the view lacks and keeps the
 * newest line in sight. A count of the lines already shown links one refresh to the next.
 */
#include "link/widgets/TfrmDataMonitorWnd.h"

#include "link/upgrade/DataMonitor.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

TfrmDataMonitorWnd::TfrmDataMonitorWnd(QWidget* parent)
    : QDialog(parent)
    , m_monitor(new DataMonitor(this))
{
    setObjectName(QStringLiteral("frmDataMonitorWnd"));
    setWindowTitle(QStringLiteral("Moniteur"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    RichEdit1 = new QPlainTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    RichEdit1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #101010; color: lime; }"));
    // "Fixedsys", as the program names its fixed-pitch face: a generic name such as "Monospace"
    // would be answered by the desktop's preferences.
    QFont mono(QStringLiteral("Fixedsys"));
    mono.setStyleHint(QFont::TypeWriter);
    RichEdit1->setFont(mono);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(RichEdit1);
    resize(560, 220);
    connect(m_monitor, &DataMonitor::changed, this, &TfrmDataMonitorWnd::refresh);
}

TfrmDataMonitorWnd::~TfrmDataMonitorWnd() = default;

void TfrmDataMonitorWnd::refresh()
{
    const QStringList lines = m_monitor->lines();
    if (lines.size() < m_shown) { // the monitor was cleared
        RichEdit1->clear();
        m_shown = 0;
    }
    // With 3 lines shown and 5 in the monitor, only indexes 3 and 4 are appended; after a clear
    // the count is 0 and the view fills from the start.
    for (int i = m_shown; i < lines.size(); ++i)
        RichEdit1->appendPlainText(lines[i]);
    m_shown = int(lines.size());
    RichEdit1->verticalScrollBar()->setValue(RichEdit1->verticalScrollBar()->maximum());
}

void TfrmDataMonitorWnd::placeUnder(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    // resize() takes the width without the window frame, so the frame's share is subtracted to
    // make the outer widths match.
    resize(frame.width() - (frameGeometry().width() - width()), height());
    // QRect::bottom() is top + height - 1, hence the + 1: a frame at top 100 with height 400 has
    // bottom 499, and this window goes to y = 505.
    move(frame.left(), frame.bottom() + 1 + 5);
}
